#pragma once
// Pregunta de Cerrar todas para un documento: "¿ Guardar cambios en %s ?"
// con Sí (IDOK), No y Cancelar, y lo que cada respuesta hace. Cada programa
// da los identificadores de su diálogo y la extensión de sus documentos.

#include "plataforma/CDialogo.h"

#include <string>

class CDocumento;

struct PlantillaCerrarTodas {
    int idPlantilla;       // 138 en nodra y vetra, 139 en pelca
    int idNo;              // botón "No": cierra el diálogo con su propio identificador
    int idPregunta;        // texto de la pregunta
    std::string extension; // del diálogo de guardar ("vetra")
};

class CCerrarTodasDlg : public CDialogo {
public:
    CCerrarTodasDlg(const PlantillaCerrarTodas& plantilla, const std::string& tituloDocumento);

    int OnComando(int id) override { return id == m_idNo ? id : 0; }

    std::string m_pregunta;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;

private:
    int m_idNo;
    int m_idPregunta;
};

// true si el documento debe quedar abierto (Cancelar, guardado cancelado o
// fallido); false si puede cerrarse (No, o guardado con éxito).
bool PreguntarGuardarDocumento(CDocumento& doc, const PlantillaCerrarTodas& plantilla);

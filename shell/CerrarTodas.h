#pragma once
// Cerrar todas: recorre los documentos abiertos, detiene cada ejecución y
// pregunta si guardar cada uno con el diálogo de cerrar todas. La forma del
// diálogo es de la interfaz; aquí quedan sus campos y la lógica.

#include "shell/CDocumentoEntrenable.h"

#include "plataforma/CDialogo.h"

#include <functional>
#include <string>
#include <vector>

namespace redes {

// Identificadores y textos del diálogo de cada programa.
struct DescripcionCerrarTodas {
    int idDialogo;
    std::string titulo;       // "Cerrar Todas"
    std::string textoSi;      // botón OK
    std::string textoNo;
    std::string textoCancelar;
    int idNo;                 // el botón No cierra el diálogo con su propio identificador
    int idPregunta;           // texto estático con la pregunta
    std::string extension;    // del diálogo de guardar, sin punto
};

class CCerrarTodasDlg : public CDialogo {
public:
    explicit CCerrarTodasDlg(const DescripcionCerrarTodas& descripcion);

    const DescripcionCerrarTodas& Descripcion() const { return m_descripcion; }
    int OnComando(int id) override;

    std::string m_pregunta;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;

private:
    const DescripcionCerrarTodas& m_descripcion;
};

// Pregunta si guardar el documento. true: debe seguir abierto (Cancelar, o
// el guardado se canceló o falló); false: puede cerrarse.
bool PreguntarGuardar(CDocumento& documento, const DescripcionCerrarTodas& descripcion);

// Recorre los documentos en su orden: detiene cada uno, cierra sin preguntar
// el que ya entrenó y no cambió, y pregunta por los demás. Una cancelación
// deja abierto sólo ese documento y el recorrido sigue.
void OnCerrarTodas(const std::vector<CDocumentoEntrenable*>& documentos,
                   const DescripcionCerrarTodas& descripcion,
                   const std::function<void(CDocumentoEntrenable&)>& cerrar);

} // namespace redes

#pragma once
// Diálogo 130: ficheros y parámetros de una red nueva. Con "Guardar valores"
// marcado, al destruirse tras OK sus valores pasan a ser los iniciales del
// siguiente diálogo de esta ejecución del programa.

#include "plataforma/CDialogo.h"

#include <cstdint>
#include <string>

namespace redes::vetra {

class CDatosEntrenamientoDlg : public CDialogo {
public:
    CDatosEntrenamientoDlg();
    ~CDatosEntrenamientoDlg() override;

    bool OnOK() override;
    int OnComando(int id) override;

    // Vuelve a los valores con que empieza el programa (60, 120, 0.1, sin ficheros).
    static void OlvidarValoresRecordados();

    std::string m_ficheroEntrenamiento;
    std::uint32_t m_maxEpocas;
    std::uint32_t m_nOcultas;
    double m_factorAprendizaje;
    std::string m_ficheroVerificacion;
    bool m_guardarValores = false;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;

private:
    bool m_aceptado = false;
};

} // namespace redes::vetra

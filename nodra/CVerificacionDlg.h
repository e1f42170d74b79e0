#pragma once
// Resultados de la verificación (132, "Verificación"): cinco textos y OK.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::nodra {

class CVerificacionDlg : public CDialogo {
public:
    CVerificacionDlg();

    std::string m_ficheroEntrenamiento;
    std::string m_ficheroVerificacion;
    std::string m_ficheroEtiquetado;
    std::string m_muestras;
    std::string m_aciertos;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::nodra

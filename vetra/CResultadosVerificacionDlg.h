#pragma once
// Diálogo 136: resultados de una verificación, sólo para leer; OK es su único botón.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::vetra {

class CResultadosVerificacionDlg : public CDialogo {
public:
    CResultadosVerificacionDlg();

    std::string m_fichero;
    std::string m_muestras;
    std::string m_errorMaximo;
    std::string m_errorTotal;
    std::string m_tasaAciertos;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::vetra

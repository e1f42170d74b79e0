#pragma once
// Diálogo 131, "Resultados de Verificación": textos ya formateados por quien
// verifica.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::pelca {

class CResultadosVerificacionDlg : public CDialogo {
public:
    enum : int {
        IDD = 131,
        IDC_ERROR_TOTAL = 1009,
        IDC_TASA_ACIERTOS = 1012,
        IDC_FICHERO = 1022,
        IDC_MUESTRAS = 1023,
    };

    CResultadosVerificacionDlg() : CDialogo(IDD) {}

    std::string m_fichero;
    std::string m_muestras;
    std::string m_tasaAciertos;
    std::string m_errorTotal;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::pelca

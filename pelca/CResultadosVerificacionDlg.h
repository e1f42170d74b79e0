#pragma once
// Diálogo 131, "Resultados de Verificación": textos ya formateados por quien
// verifica. Además lleva la matriz de confusión, que la forma enseña con su
// botón «Detalles» y el modo por lotes escribe con --matriz.

#include "plataforma/CDialogo.h"
#include "shell/MatrizConfusion.h"
#include "shell/TextoMatrizConfusion.h"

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
    CMatrizConfusion m_matriz;

    // "Tasa Aciertos: " y el porcentaje como m_tasaAciertos.
    static LineaAciertos LineaDeAciertos();

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::pelca

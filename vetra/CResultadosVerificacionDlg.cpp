/*
 * Exchanges five result strings, already formatted, with the dialog fields, and supplies the label
 * and formatter for the hits line.
 */
#include "CResultadosVerificacionDlg.h"

#include "RecursosVetra.h"

#include "plataforma/FormatoC.h"

namespace redes::vetra {

CResultadosVerificacionDlg::CResultadosVerificacionDlg() : CDialogo(IDD_RESULTADOS_VERIFICACION) {}

LineaAciertos CResultadosVerificacionDlg::LineaDeAciertos()
{
    return {"Aciertos: ", [](std::uint64_t aciertos, std::uint64_t muestras) {
                // Both counts become doubles before the division, which would otherwise drop the
                // fraction: 45 hits in 60 samples give 75.0000%.
                return FormatoC("%7.4f%%", 100.0 * static_cast<double>(aciertos) / static_cast<double>(muestras));
            }};
}

void CResultadosVerificacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_RESULTADO_FICHERO, m_fichero);
    DDX_Text(dx, IDC_RESULTADO_MUESTRAS, m_muestras);
    DDX_Text(dx, IDC_RESULTADO_ERROR_MAXIMO, m_errorMaximo);
    DDX_Text(dx, IDC_RESULTADO_ERROR_TOTAL, m_errorTotal);
    DDX_Text(dx, IDC_RESULTADO_ACIERTOS, m_tasaAciertos);
}

} // namespace redes::vetra

/*
 * Exchanges the verification texts with the dialog and supplies the label and formatter of the
 * hit-rate line.
 */
#include "CResultadosVerificacionDlg.h"

#include "RedPerceptron.h"
#include "plataforma/FormatoC.h"

namespace redes::pelca {

LineaAciertos CResultadosVerificacionDlg::LineaDeAciertos()
{
    return {"Tasa Aciertos: ", [](std::uint64_t aciertos, std::uint64_t muestras) {
                // The errors are filled with 0 because only the rate is asked for; a rate of 93.5
                // is written "93.5000 %".
                const ResultadoEvaluacion resultado{0.0, 0.0, static_cast<std::uint32_t>(aciertos)};
                return FormatoC("%7.4f %%", resultado.TasaAciertos(static_cast<std::uint32_t>(muestras)));
            }};
}

void CResultadosVerificacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO, m_fichero);
    DDX_Text(dx, IDC_MUESTRAS, m_muestras);
    DDX_Text(dx, IDC_TASA_ACIERTOS, m_tasaAciertos);
    DDX_Text(dx, IDC_ERROR_TOTAL, m_errorTotal);
}

} // namespace redes::pelca

#include "CResultadosVerificacionDlg.h"

namespace redes::pelca {

void CResultadosVerificacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO, m_fichero);
    DDX_Text(dx, IDC_MUESTRAS, m_muestras);
    DDX_Text(dx, IDC_TASA_ACIERTOS, m_tasaAciertos);
    DDX_Text(dx, IDC_ERROR_TOTAL, m_errorTotal);
}

} // namespace redes::pelca

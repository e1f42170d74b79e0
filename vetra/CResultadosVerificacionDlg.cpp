#include "CResultadosVerificacionDlg.h"

#include "RecursosVetra.h"

namespace redes::vetra {

CResultadosVerificacionDlg::CResultadosVerificacionDlg() : CDialogo(IDD_RESULTADOS_VERIFICACION) {}

void CResultadosVerificacionDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_RESULTADO_FICHERO, m_fichero);
    DDX_Text(dx, IDC_RESULTADO_MUESTRAS, m_muestras);
    DDX_Text(dx, IDC_RESULTADO_ERROR_MAXIMO, m_errorMaximo);
    DDX_Text(dx, IDC_RESULTADO_ERROR_TOTAL, m_errorTotal);
    DDX_Text(dx, IDC_RESULTADO_ACIERTOS, m_tasaAciertos);
}

} // namespace redes::vetra

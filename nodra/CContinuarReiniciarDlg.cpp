/*
 * Asks whether to restart or continue a map and up to which epoch, keeping the two option buttons
 * exclusive; the limit is not range-checked here but by the caller.
 */
#include "CContinuarReiniciarDlg.h"

#include "IdentificadoresNodra.h"

namespace redes::nodra {

CContinuarReiniciarDlg::CContinuarReiniciarDlg() : CDialogo(IDD_CONTINUAR_REINICIAR) {}

void CContinuarReiniciarDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Check(dx, IDC_REINICIAR, m_reiniciar);
    DDX_Check(dx, IDC_CONTINUAR, m_continuar);
    DDX_Text(dx, IDC_NUEVO_LIMITE, m_nuevoLimite);
}

int CContinuarReiniciarDlg::OnComando(int id)
{
    if (id != IDC_REINICIAR && id != IDC_CONTINUAR)
        return 0;
    // Members and button marks change together, so a later exchange reads the same choice.
    m_reiniciar = id == IDC_REINICIAR;
    m_continuar = id == IDC_CONTINUAR;
    m_controles[IDC_REINICIAR].marca = m_reiniciar ? 1 : 0;
    m_controles[IDC_CONTINUAR].marca = m_continuar ? 1 : 0;
    return 0;
}

} // namespace redes::nodra

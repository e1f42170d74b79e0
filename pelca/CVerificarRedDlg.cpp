#include "CVerificarRedDlg.h"

#include "shell/ComprobacionesFichero.h"
#include "shell/FiltrosFicheros.h"

namespace redes::pelca {

void CVerificarRedDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO, m_fichero);
    DDV_Fichero(dx, m_fichero, true);
}

int CVerificarRedDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR) {
        OnExaminar(AbrirDatos(), m_fichero);
        // Acepte o cancele, el campo vuelve a mostrar el miembro: una ruta
        // escrita y aún no aceptada se pierde.
        UpdateData(false);
    }
    return 0;
}

} // namespace redes::pelca

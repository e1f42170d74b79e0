#include "CPeticionFicheroDlg.h"

#include "IdentificadoresNodra.h"

#include "shell/ComprobacionesFichero.h"
#include "shell/FiltrosFicheros.h"

namespace redes::nodra {

CPeticionFicheroDlg::CPeticionFicheroDlg() : CDialogo(IDD_PETICION_FICHERO) {}

void CPeticionFicheroDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO_PETICION, m_fichero);
    DDV_Fichero(dx, m_fichero, true);
    // El rótulo sólo se muestra: al aceptar no se lee del control.
    if (!dx.m_bSaveAndValidate)
        dx.m_controles[IDC_ROTULO_PETICION].texto = m_rotulo;
}

int CPeticionFicheroDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR_PETICION && OnExaminar(AbrirDatos(), m_fichero))
        UpdateData(false);
    return 0;
}

} // namespace redes::nodra

/*
 * Asks for one file path, typed or picked by browsing; both ways use m_fichero, which
 * DoDataExchange exchanges with the edit field.
 */
#include "CPeticionFicheroDlg.h"

#include "RecursosVetra.h"
#include "shell/FiltrosFicheros.h"

namespace redes::vetra {

CPeticionFicheroDlg::CPeticionFicheroDlg() : CDialogo(IDD_PETICION_FICHERO) {}

int CPeticionFicheroDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR_PETICION)
        OnExaminar(*this, AbrirDatos(), m_fichero, IDC_FICHERO_PETICION);
    return 0;
}

void CPeticionFicheroDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_FICHERO_PETICION, m_fichero);
}

} // namespace redes::vetra

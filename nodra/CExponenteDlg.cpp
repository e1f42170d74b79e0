/*
 * Asks for the exponent and the data file of a filter, with a browse button for the file.
 */
#include "CExponenteDlg.h"

#include "IdentificadoresNodra.h"

#include "shell/FiltrosFicheros.h"

namespace redes::nodra {

CExponenteDlg::CExponenteDlg() : CDialogo(IDD_EXPONENTE) {}

void CExponenteDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_EXPONENTE, m_exponente);
    // The initial 0 is outside this range, so an exponent has to be entered.
    DDV_MinMaxUInt(dx, m_exponente, 1, 100);
    DDX_Text(dx, IDC_FICHERO_DATOS, m_fichero);
}

int CExponenteDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR_EXPONENTE)
        OnExaminar(*this, AbrirDatos(), m_fichero, IDC_FICHERO_DATOS);
    return 0;
}

} // namespace redes::nodra

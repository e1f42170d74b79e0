/*
 * Collects the data path and the output path for the hidden layer, each typed or chosen with its
 * own browse button.
 */
#include "CSalidaOcultaDlg.h"

#include "RecursosVetra.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FiltrosFicheros.h"

namespace redes::vetra {

CSalidaOcultaDlg::CSalidaOcultaDlg() : CDialogo(IDD_SALIDA_OCULTA) {}

int CSalidaOcultaDlg::OnComando(int id)
{
    if (id == IDC_EXAMINAR_DATOS)
        OnExaminar(*this, AbrirDatos(), m_ficheroDatos, IDC_FICHERO_DATOS);
    else if (id == IDC_EXAMINAR_SALIDA)
        OnExaminar(*this, GuardarTxt(FiltroDatos(), "Examinar Archivos"), m_ficheroSalida, IDC_FICHERO_SALIDA);
    return 0;
}

void CSalidaOcultaDlg::DoDataExchange(CIntercambioDatos& dx)
{
    // Each path is exchanged before its check, so the check sees the value just taken from the
    // field.
    DDX_Text(dx, IDC_FICHERO_DATOS, m_ficheroDatos);
    DDV_Fichero(dx, m_ficheroDatos, true);
    DDX_Text(dx, IDC_FICHERO_SALIDA, m_ficheroSalida);
    DDV_Fichero(dx, m_ficheroSalida, false);
}

} // namespace redes::vetra

#include "Preferencias.h"

namespace redes {

void CPreferenciasDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_MINUTOS_RECUPERACION, m_minutosRecuperacion);
    DDV_MinMaxUInt(dx, m_minutosRecuperacion, kMinutosRecuperacionMinimo, kMinutosRecuperacionMaximo);
    // La carpeta y el aviso no se editan: sólo se muestran.
    if (!dx.m_bSaveAndValidate) {
        DDX_Text(dx, IDC_CARPETA_RECUPERACION, m_carpetaRecuperacion);
        DDX_Text(dx, IDC_COPIAS_DESACTIVADAS, m_copiasDesactivadas);
    }
}

} // namespace redes

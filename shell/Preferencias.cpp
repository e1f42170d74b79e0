#include "Preferencias.h"

namespace redes {

void CPreferenciasDlg::DoDataExchange(CIntercambioDatos& dx)
{
    DDX_Text(dx, IDC_MINUTOS_RECUPERACION, m_minutosRecuperacion);
    DDV_MinMaxUInt(dx, m_minutosRecuperacion, kMinutosRecuperacionMinimo, kMinutosRecuperacionMaximo);
    // La carpeta no se edita: sólo se muestra.
    if (!dx.m_bSaveAndValidate)
        DDX_Text(dx, IDC_CARPETA_RECUPERACION, m_carpetaRecuperacion);
}

} // namespace redes

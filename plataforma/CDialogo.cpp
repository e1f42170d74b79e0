/*
 * Opens a dialog through the current interface and runs its field exchange in either direction,
 * turning a thrown field failure into false plus the control's id.
 */
#include "CDialogo.h"

#include "Interfaz.h"

namespace redes {

int CDialogo::DoModal()
{
    return InterfazActual().MostrarDialogo(*this);
}

bool CDialogo::UpdateData(bool guardar)
{
    CIntercambioDatos dx(m_controles, guardar);
    try {
        DoDataExchange(dx);
    } catch (const CFalloIntercambio& fallo) {
        m_idControlFallido = fallo.idControl;
        return false;
    }
    m_idControlFallido = 0;
    return true;
}

} // namespace redes

/*
 * Implements an event whose signal is a single flag under a mutex: Set raises it, and a successful
 * poll or wait lowers it. Several Set calls before a wait therefore count as one.
 */
#include "CEventoAutomatico.h"

namespace redes {

void CEventoAutomatico::Set()
{
    {
        std::lock_guard bloqueo(m_mutex);
        m_senalado = true;
    }
    m_cond.notify_one();
}

void CEventoAutomatico::Reset()
{
    std::lock_guard bloqueo(m_mutex);
    m_senalado = false;
}

bool CEventoAutomatico::Comprobar()
{
    std::lock_guard bloqueo(m_mutex);
    const bool estaba = m_senalado;
    m_senalado = false;
    return estaba;
}

bool CEventoAutomatico::Esperar(std::chrono::milliseconds limite)
{
    std::unique_lock bloqueo(m_mutex);
    // The predicate absorbs spurious wakeups and lets the wait return at once if Set came first.
    if (!m_cond.wait_for(bloqueo, limite, [this] { return m_senalado; }))
        return false;
    m_senalado = false;
    return true;
}

void CEventoAutomatico::Esperar()
{
    std::unique_lock bloqueo(m_mutex);
    m_cond.wait(bloqueo, [this] { return m_senalado; });
    m_senalado = false;
}

} // namespace redes

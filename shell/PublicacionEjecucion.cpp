#include "PublicacionEjecucion.h"

namespace redes {

InstantaneaEjecucion CPublicacionEjecucion::Leer() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea;
}

CifrasEjecucion CPublicacionEjecucion::Cifras() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea.cifras;
}

std::uint32_t CPublicacionEjecucion::Epoca() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea.epoca;
}

std::uint32_t CPublicacionEjecucion::LongitudHistorial() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea.longitudHistorial;
}

bool CPublicacionEjecucion::Finalizado() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea.finalizado;
}

std::string CPublicacionEjecucion::Estado() const
{
    std::lock_guard bloqueo(m_mutex);
    return m_instantanea.estado;
}

} // namespace redes

/*
 * Gives readers copies of the published state of a run. Each method takes the mutex that Publicar
 * holds while it changes the snapshot. Two separate calls may fall on either side of a
 * publication, so values that must match have to come from one Leer.
 */
#include "PublicacionEjecucion.h"

#include "CurvasHistorial.h"

namespace redes {

void CifrasDeLaUltimaEpoca(const HistorialesCurvas& historiales, std::uint32_t longitud, CifrasEjecucion& cifras)
{
    // The test for 0 avoids both the wrap of longitud - 1 and reading a history that may have no
    // memory.
    const auto ultima = [longitud](const double* historial) { return longitud > 0 ? historial[longitud - 1] : 0.0; };
    cifras.errorMaximo = ultima(historiales.errorMaximo);
    cifras.errorTotal = ultima(historiales.errorTotal);
    cifras.aciertos = ultima(historiales.aciertos);
}

InstantaneaEjecucion CPublicacionEjecucion::Leer() const
{
    // The returned copy is made before the lock is released.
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

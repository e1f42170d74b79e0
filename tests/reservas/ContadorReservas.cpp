/*
 * Sends the replaced global new operators through one function that can count, and gives blocks
 * back with free. The throwing forms pass through ReservarOLanzar; the nothrow ones call Reservar
 * directly and may return null. CContarReservas keeps no state of its own: it works on two atomics
 * shared by the whole process, so with two alive at once the second would restart the count and
 * the first one destroyed would stop it.
 */
#include "ContadorReservas.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace redes {

namespace {

std::atomic<bool> g_contando{false};
std::atomic<std::uint64_t> g_reservas{0};

void* Reservar(std::size_t bytes, std::size_t alineacion)
{
    // The request is counted before it is tried, so one that fails counts too.
    if (g_contando.load(std::memory_order_relaxed))
        g_reservas.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which ReservarOLanzar would take for lack of memory.
    if (bytes == 0)
        bytes = 1;
    void* p = nullptr;
    // The plain forms pass 0 and land in malloc; where max_align_t needs 16, a request for 64 goes
    // to posix_memalign. free accepts blocks from both, so the delete operators can ignore size
    // and alignment.
    if (alineacion <= alignof(std::max_align_t))
        p = std::malloc(bytes);
    else if (posix_memalign(&p, alineacion, bytes) != 0)
        p = nullptr;
    return p;
}

void* ReservarOLanzar(std::size_t bytes, std::size_t alineacion)
{
    if (void* p = Reservar(bytes, alineacion))
        return p;
    throw std::bad_alloc();
}

} // namespace

CContarReservas::CContarReservas()
{
    // Zeroed before the flag goes up: in the reverse order, a reservation made in between would be
    // wiped.
    g_reservas.store(0);
    g_contando.store(true);
}

CContarReservas::~CContarReservas()
{
    g_contando.store(false);
}

std::uint64_t CContarReservas::Contadas() const
{
    return g_reservas.load();
}

} // namespace redes

// Los operadores globales de reserva se sustituyen fuera de todo espacio de nombres.
using redes::Reservar;
using redes::ReservarOLanzar;

void* operator new(std::size_t bytes)
{
    return ReservarOLanzar(bytes, 0);
}

void* operator new[](std::size_t bytes)
{
    return ReservarOLanzar(bytes, 0);
}

void* operator new(std::size_t bytes, std::align_val_t alineacion)
{
    return ReservarOLanzar(bytes, static_cast<std::size_t>(alineacion));
}

void* operator new[](std::size_t bytes, std::align_val_t alineacion)
{
    return ReservarOLanzar(bytes, static_cast<std::size_t>(alineacion));
}

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Reservar(bytes, 0);
}

void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept
{
    return Reservar(bytes, 0);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

/*
 * Holds the process-wide pointer to the current interface without owning it; the release store
 * pairs with the acquire load, so a thread that sees the pointer also sees the object built.
 */
#include "Interfaz.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace redes {

namespace {

std::atomic<Interfaz*> g_interfaz{nullptr};

} // namespace

Interfaz& InterfazActual()
{
    Interfaz* interfaz = g_interfaz.load(std::memory_order_acquire);
    if (interfaz == nullptr) {
        // Error de programación: nadie instaló una interfaz.
        std::fputs("Interfaz no instalada\n", stderr);
        std::abort();
    }
    return *interfaz;
}

void InstalarInterfaz(Interfaz* interfaz)
{
    g_interfaz.store(interfaz, std::memory_order_release);
}

} // namespace redes

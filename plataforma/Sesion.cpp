/*
 * Open sessions form a stack linked through m_anterior, with its top in g_actual: the constructor
 * pushes, the destructor pops, and InterfazActual asks the top one.
 */
#include "Sesion.h"

#include "BucleMensajes.h"
#include "Interfaz.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace redes {

namespace {

// Los hilos de trabajo la leen al mostrar un mensaje.
std::atomic<CSesion*> g_actual{nullptr};

[[noreturn]] void ErrorDeProgramacion(const char* texto)
{
    std::fputs(texto, stderr);
    std::abort();
}

} // namespace

CSesion::CSesion(Interfaz& interfaz) : m_interfaz(interfaz), m_anterior(g_actual.load(std::memory_order_acquire))
{
    BucleMensajes::Instancia().FijarHiloInterfaz(std::this_thread::get_id());
    // The release pairs with the acquire in Actual: a thread that sees this pointer also sees the
    // members already initialised.
    g_actual.store(this, std::memory_order_release);
}

CSesion::~CSesion()
{
    // Checked before restoring, since storing m_anterior here would drop a newer session that is
    // still open.
    if (g_actual.load(std::memory_order_acquire) != this)
        ErrorDeProgramacion("Sesión cerrada antes que otra abierta después\n");
    g_actual.store(m_anterior, std::memory_order_release);
    // An inner session leaves the queue alone because the outer one is still using it.
    if (m_anterior == nullptr)
        BucleMensajes::Instancia().DescartarPostados();
}

CSesion& CSesion::Actual()
{
    CSesion* sesion = g_actual.load(std::memory_order_acquire);
    if (sesion == nullptr)
        ErrorDeProgramacion("Ninguna sesión abierta\n");
    return *sesion;
}

Interfaz& InterfazActual()
{
    return CSesion::Actual().InterfazDeUsuario();
}

} // namespace redes

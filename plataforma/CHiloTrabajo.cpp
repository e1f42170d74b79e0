#include "CHiloTrabajo.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace redes {

namespace {

// En Linux la prioridad de un hilo es su valor nice; un fallo al bajarla
// no impide entrenar, sólo deja el hilo a la prioridad normal.
void AplicarPrioridad(PrioridadHilo prioridad)
{
    int nice = 0;
    switch (prioridad) {
    case PrioridadHilo::Normal: return;
    case PrioridadHilo::BajoNormal: nice = 5; break;
    case PrioridadHilo::Minima: nice = 15; break;
    }
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, tid, nice);
}

} // namespace

CHiloTrabajo::CHiloTrabajo(std::function<void()> funcion, PrioridadHilo prioridad)
{
    m_hilo = std::thread([this, funcion = std::move(funcion), prioridad] {
        // Con nombre, para verlo en top -H, en el depurador y en las pruebas.
        pthread_setname_np(pthread_self(), kNombreHiloTrabajo);
        AplicarPrioridad(prioridad);
        funcion();
        m_activo.store(false, std::memory_order_release);
    });
}

CHiloTrabajo::~CHiloTrabajo()
{
    Unir();
}

void CHiloTrabajo::Unir()
{
    if (m_hilo.joinable())
        m_hilo.join();
}

} // namespace redes

/*
 * Chooses a processor for a thread and applies the choice through the affinity mask of the calling
 * thread. ProcesadoresPermitidos and ProcesadorActual supply the inputs of ElegirProcesador, whose
 * result goes to FijarEnProcesador or CFijacionTemporal. Its -1 for no free processor can be
 * passed on as it is, since Fijar turns it into a plain false.
 */
#include "ProcesadoresEquipo.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace redes {

int ElegirProcesador(const std::vector<int>& permitidos, int actual, int anterior, const std::vector<int>& tomados)
{
    auto libre = [&](int cpu) {
        return std::find(permitidos.begin(), permitidos.end(), cpu) != permitidos.end() &&
               std::find(tomados.begin(), tomados.end(), cpu) == tomados.end();
    };
    // With permitidos {0,1,2,3}, actual 1, anterior 3 and tomados {1}, the result is 3; with
    // tomados {1,3} it is 0.
    if (libre(actual))
        return actual;
    if (libre(anterior))
        return anterior;
    const auto primero = std::find_if(permitidos.begin(), permitidos.end(), libre);
    return primero != permitidos.end() ? *primero : -1;
}

void ProcesadoresPermitidos(std::vector<int>& procesadores)
{
    procesadores.clear();
    cpu_set_t mascara;
    CPU_ZERO(&mascara);
    if (pthread_getaffinity_np(pthread_self(), sizeof mascara, &mascara) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &mascara))
            procesadores.push_back(cpu);
}

int ProcesadorActual()
{
    return sched_getcpu();
}

namespace {

// A template so that a one-element array works as well as a vector, with no heap allocation for a
// single processor.
template <class Procesadores>
bool Fijar(const Procesadores& procesadores)
{
    cpu_set_t mascara;
    CPU_ZERO(&mascara);
    for (int cpu : procesadores)
        if (cpu >= 0 && cpu < CPU_SETSIZE)
            CPU_SET(cpu, &mascara);
    // An empty mask returns false before reaching the system, so the thread's affinity stays
    // unchanged.
    return CPU_COUNT(&mascara) > 0 && pthread_setaffinity_np(pthread_self(), sizeof mascara, &mascara) == 0;
}

} // namespace

bool FijarEnProcesadores(const std::vector<int>& procesadores)
{
    return Fijar(procesadores);
}

bool FijarEnProcesador(int procesador)
{
    const int uno[] = {procesador};
    return Fijar(uno);
}

CFijacionTemporal::CFijacionTemporal(int procesador, const std::vector<int>& previos)
    : m_previos(previos), m_fijado(FijarEnProcesador(procesador))
{
}

CFijacionTemporal::~CFijacionTemporal()
{
    // If pinning failed the mask was not changed, so there is nothing to restore.
    if (m_fijado)
        FijarEnProcesadores(m_previos);
}

} // namespace redes

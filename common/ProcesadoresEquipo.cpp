#include "ProcesadoresEquipo.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

void ElegirProcesadores(const std::vector<int>& permitidos, int actual, unsigned partes,
                        std::vector<int>& procesadores)
{
    auto permitido = [&](int cpu) { return std::find(permitidos.begin(), permitidos.end(), cpu) != permitidos.end(); };
    if (partes < 2 || permitidos.size() < partes || !permitido(actual)) {
        procesadores.clear();
        return;
    }
    const bool hayAnteriores = procesadores.size() == partes;
    procesadores.resize(partes, -1);
    procesadores[0] = actual;
    auto tomado = [&](int cpu, unsigned hasta) {
        return std::find(procesadores.begin(), procesadores.begin() + hasta, cpu) != procesadores.begin() + hasta;
    };
    // Primero los que repiten, para que ningún otro les quite el suyo.
    for (unsigned parte = 1; parte < partes; ++parte) {
        const int anterior = hayAnteriores ? procesadores[parte] : -1;
        procesadores[parte] = permitido(anterior) && !tomado(anterior, parte) ? anterior : -1;
    }
    for (unsigned parte = 1; parte < partes; ++parte)
        if (procesadores[parte] < 0)
            procesadores[parte] = *std::find_if(permitidos.begin(), permitidos.end(),
                                                [&](int cpu) { return !tomado(cpu, partes); });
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

template <class Procesadores>
bool Fijar(const Procesadores& procesadores)
{
    cpu_set_t mascara;
    CPU_ZERO(&mascara);
    for (int cpu : procesadores)
        if (cpu >= 0 && cpu < CPU_SETSIZE)
            CPU_SET(cpu, &mascara);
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
    if (m_fijado)
        FijarEnProcesadores(m_previos);
}

#include "ProcesadoresEquipo.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

void ElegirProcesadores(const std::vector<int>& permitidos, int actual, unsigned partes,
                        std::vector<int>& procesadores)
{
    const auto donde = std::find(permitidos.begin(), permitidos.end(), actual);
    if (partes < 2 || permitidos.size() < partes || donde == permitidos.end()) {
        procesadores.clear();
        return;
    }
    auto permitido = [&](int cpu) { return std::find(permitidos.begin(), permitidos.end(), cpu) != permitidos.end(); };
    auto tomado = [&](int cpu, unsigned hasta) {
        return std::find(procesadores.begin(), procesadores.begin() + hasta, cpu) != procesadores.begin() + hasta;
    };
    const bool hayAnteriores = procesadores.size() == partes;
    procesadores.resize(partes, -1);
    procesadores[0] = actual;
    // Primero los que repiten, para que ningún otro les quite el suyo.
    for (unsigned parte = 1; parte < partes; ++parte) {
        const int anterior = hayAnteriores ? procesadores[parte] : -1;
        procesadores[parte] = permitido(anterior) && !tomado(anterior, parte) ? anterior : -1;
    }
    // Los demás, en los que siguen al del que llama: con la numeración
    // habitual, núcleos cercanos que comparten caché.
    const std::size_t inicio = static_cast<std::size_t>(donde - permitidos.begin());
    std::size_t siguiente = 1;
    for (unsigned parte = 1; parte < partes; ++parte) {
        if (procesadores[parte] >= 0)
            continue;
        while (tomado(permitidos[(inicio + siguiente) % permitidos.size()], partes))
            ++siguiente;
        procesadores[parte] = permitidos[(inicio + siguiente) % permitidos.size()];
    }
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

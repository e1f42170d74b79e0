#pragma once
// Lo que comparten las medidas de bench/: la mediana de las repeticiones y
// el tiempo de CPU de un reloj del sistema.

#include <time.h>

#include <algorithm>
#include <vector>

namespace redes {

inline double Mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const std::size_t n = valores.size();
    return n % 2 == 1 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

// Milisegundos de CPU del hilo que llama (CLOCK_THREAD_CPUTIME_ID) o del
// proceso entero (CLOCK_PROCESS_CPUTIME_ID).
inline double CpuMs(clockid_t reloj)
{
    timespec t{};
    clock_gettime(reloj, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

} // namespace redes

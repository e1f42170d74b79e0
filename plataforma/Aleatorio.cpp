/*
 * Advances a per-thread state and returns its bits 16 to 30; the first result is 2745024 >> 16 =
 * 41.
 */
#include "Aleatorio.h"

#include <cstdint>

namespace redes {

int Aleatorio()
{
    thread_local std::uint32_t estado = 1;
    estado = estado * 214013u + 2531011u;
    return static_cast<int>((estado >> 16) & kAleatorioMaximo);
}

} // namespace redes

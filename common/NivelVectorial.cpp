/*
 * Gives the vector width as the lower of two values: what the processor supports, detected once
 * and kept, and a cap that starts from the environment and can be replaced while running. The
 * comparison relies on NivelVectorial listing its values from narrowest to widest. Relaxed atomics
 * are enough because the cap guards no other data.
 */
#include "NivelVectorial.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace redes {

namespace {

NivelVectorial TopeDelEntorno()
{
    const char* valor = std::getenv("REDES_NIVEL_VECTORIAL");
    if (valor == nullptr)
        return NivelVectorial::Avx512;
    if (std::strcmp(valor, "basico") == 0)
        return NivelVectorial::Basico;
    if (std::strcmp(valor, "avx2") == 0)
        return NivelVectorial::Avx2;
    // Unrecognised text sets no cap, just like an unset variable.
    return NivelVectorial::Avx512;
}

std::atomic<NivelVectorial>& Tope()
{
    // The environment is read on the first call only.
    static std::atomic<NivelVectorial> tope{TopeDelEntorno()};
    return tope;
}

} // namespace

NivelVectorial NivelDelProcesador()
{
    // __builtin_cpu_supports ya comprueba que el sistema guarda los registros anchos.
    static const NivelVectorial nivel = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f"))
            return NivelVectorial::Avx512;
        if (__builtin_cpu_supports("avx2"))
            return NivelVectorial::Avx2;
        return NivelVectorial::Basico;
    }();
    return nivel;
}

NivelVectorial NivelVectorialActivo()
{
    const NivelVectorial procesador = NivelDelProcesador();
    const NivelVectorial tope = Tope().load(std::memory_order_relaxed);
    // The cap can narrow but not widen: Avx512 on an Avx2 processor still gives Avx2.
    return tope < procesador ? tope : procesador;
}

void LimitarNivelVectorial(NivelVectorial tope)
{
    Tope().store(tope, std::memory_order_relaxed);
}

const char* NombreNivel(NivelVectorial nivel)
{
    switch (nivel) {
    case NivelVectorial::Avx512:
        return "avx512";
    case NivelVectorial::Avx2:
        return "avx2";
    case NivelVectorial::Basico:
        break;
    }
    return "basico";
}

} // namespace redes

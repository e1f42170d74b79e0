#pragma once
// Espera a que una variable atómica cumpla una condición: gira un momento
// (lo normal es que otro hilo de cálculo la cambie enseguida) y después
// duerme en la variable; quien la cambia debe avisar con notify_all.

#include <immintrin.h>

#include <atomic>

namespace redes {

// Vueltas de espera activa antes de dormir: unas decenas de microsegundos,
// más que lo que tarda la otra parte de una muestra en acabar.
inline constexpr int kVueltasGirando = 4000;

template <class T, class Condicion>
void EsperarA(const std::atomic<T>& variable, Condicion hecho)
{
    for (int vuelta = 0; vuelta < kVueltasGirando; ++vuelta) {
        if (hecho(variable.load(std::memory_order_acquire)))
            return;
        _mm_pause();
    }
    for (T valor = variable.load(std::memory_order_acquire); !hecho(valor);
         valor = variable.load(std::memory_order_acquire))
        variable.wait(valor, std::memory_order_acquire);
}

} // namespace redes

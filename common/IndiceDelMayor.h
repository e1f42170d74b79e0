#pragma once
// Ganador por mayor valor: la clase de una salida o de una muestra, el
// ganador de una capa. Se recorre desde el índice 0 y sólo se cambia ante un
// valor estrictamente mayor, así que un empate es para el índice menor; un
// vector de longitud 0 o 1 tiene ganador 0.

#include <cstdint>

namespace redes {

inline std::uint32_t IndiceDelMayor(const double* valores, std::uint32_t n)
{
    std::uint32_t mayor = 0;
    for (std::uint32_t i = 1; i < n; ++i)
        if (valores[i] > valores[mayor])
            mayor = i;
    return mayor;
}

} // namespace redes

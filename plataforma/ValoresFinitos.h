#pragma once
// Un NaN o un infinito estropea en silencio todo lo que se calcula con él:
// los ficheros de datos, los documentos y las épocas de entrenamiento los
// buscan con esta misma comprobación.

#include <cmath>
#include <cstddef>

namespace redes {

inline bool ValoresFinitos(const double* valores, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(valores[i]))
            return false;
    return true;
}

} // namespace redes

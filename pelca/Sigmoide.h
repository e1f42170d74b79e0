#pragma once
// Función de activación de las neuronas: la logística buscada en una tabla
// de 2048 valores que cubre -8 <= x < 8 a pasos de 1/128.

#include <cstddef>

namespace redes::pelca {

constexpr std::size_t kEntradasTablaSigmoide = 2048;
extern const double TablaSigmoide[kEntradasTablaSigmoide];

// Fuera de [-8, 8] devuelve 0.999 o 0; dentro, la entrada más cercana de la
// tabla, con las mitades hacia abajo. Un NaN da la primera entrada.
double Sigmoide(double neto);

} // namespace redes::pelca

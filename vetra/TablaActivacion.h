#pragma once
// Gaussiana tabulada de las unidades ocultas: la entrada k vale e^(−k/204.8)
// con seis decimales para k = 0 … 2047; la última, 2048, es el valor de una
// unidad saturada (q = 10) o de anchura 0.

#include <cstdint>

namespace redes::vetra {

constexpr std::uint32_t kEntradasTablaActivacion = 2049;
constexpr double kPasosPorUnidad = 204.8;
constexpr double kExponenteMaximo = 10.0;

// Las 2049 entradas, calculadas una vez.
const double* TablaActivacion();

} // namespace redes::vetra

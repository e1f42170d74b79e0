#pragma once
// Función de activación de las neuronas: la logística buscada en una tabla
// de 2048 valores que cubre -8 <= x < 8 a pasos de 1/128.

#include <cstddef>

namespace redes::pelca {

constexpr std::size_t kEntradasTablaSigmoide = 2048;
extern const double TablaSigmoide[kEntradasTablaSigmoide];

// La tabla cubre -kLimiteSigmoide <= x < kLimiteSigmoide; la entrada de x
// es kCentroTablaSigmoide + kPasosSigmoide * x.
constexpr double kLimiteSigmoide = 8.0;
constexpr double kPasosSigmoide = 128.0;
constexpr double kCentroTablaSigmoide = 1024.0;
constexpr double kUltimaEntradaSigmoide = kEntradasTablaSigmoide - 1;
// Lo que vale por encima de kLimiteSigmoide (por debajo, 0).
constexpr double kSigmoideSaturada = 0.999;

// Fuera de [-8, 8] devuelve 0.999 o 0; dentro, la entrada más cercana de la
// tabla, con las mitades hacia abajo. Un NaN da la primera entrada.
double Sigmoide(double neto);

} // namespace redes::pelca

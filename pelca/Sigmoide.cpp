#include "Sigmoide.h"

#include <cmath>

namespace redes::pelca {

double Sigmoide(double neto)
{
    if (neto > kLimiteSigmoide)
        return kSigmoideSaturada;
    if (neto < -kLimiteSigmoide)
        return 0.0;
    const double x = kCentroTablaSigmoide + kPasosSigmoide * neto;
    // Redondeo con las mitades hacia abajo: 1024.5 da 1024.
    const double arriba = std::ceil(x);
    const double indice = arriba - x < 0.5 ? arriba : std::floor(x);
    // neto en (7.99609375, 8] da 2048, que es la última entrada.
    if (indice >= kUltimaEntradaSigmoide)
        return TablaSigmoide[kEntradasTablaSigmoide - 1];
    // Un neto NaN (pesos desbordados) no tiene índice: convertirlo a entero
    // no está definido. Toma la primera entrada, la que resultaba hasta ahora.
    if (!(indice >= 0.0))
        return TablaSigmoide[0];
    return TablaSigmoide[static_cast<std::size_t>(indice)];
}

} // namespace redes::pelca

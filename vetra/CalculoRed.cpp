/*
 * Measures rows against each other and turns a squared distance and a width into a position in the
 * activation table.
 */
#include "CalculoRed.h"

#include "TablaActivacion.h"

#include <cmath>

namespace redes::vetra {

std::uint32_t IndiceActivacion(double d, double anchura)
{
    double q = d / (2.0 * (anchura * anchura));
    // !(q <= 10) también satura un q que no es un número.
    if (!(q <= kExponenteMaximo) || anchura == 0.0)
        q = kExponenteMaximo;
    // With anchura 1, d = 2 gives q = 1 and index 204; a saturated q of 10 gives 2048, the highest
    // index.
    return static_cast<std::uint32_t>(std::floor(kPasosPorUnidad * q));
}

double DistanciaCuadrada(const double* a, const double* b, std::uint32_t n)
{
    double suma = 0.0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const double diferencia = a[k] - b[k];
        suma += diferencia * diferencia;
    }
    return suma;
}

double DistanciaEuclidea(const double* a, const double* b, std::uint32_t n)
{
    return std::sqrt(DistanciaCuadrada(a, b, n));
}

} // namespace redes::vetra

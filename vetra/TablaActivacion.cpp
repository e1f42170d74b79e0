#include "TablaActivacion.h"

#include <array>
#include <cmath>

namespace redes::vetra {

namespace {

std::array<double, kEntradasTablaActivacion> CalcularTabla()
{
    std::array<double, kEntradasTablaActivacion> tabla{};
    // Redondear el entero de millonésimas y dividir da el mismo double que
    // el literal de seis decimales; ninguna entrada cae cerca de un empate.
    for (std::uint32_t k = 0; k + 1 < kEntradasTablaActivacion; ++k)
        tabla[k] = std::round(std::exp(-static_cast<double>(k) / kPasosPorUnidad) * 1e6) / 1e6;
    // La regla daría 0.000045; el valor de saturación es otro.
    tabla[kEntradasTablaActivacion - 1] = 0.000025;
    return tabla;
}

} // namespace

const double* TablaActivacion()
{
    static const std::array<double, kEntradasTablaActivacion> tabla = CalcularTabla();
    return tabla.data();
}

} // namespace redes::vetra

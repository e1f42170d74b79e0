/*
 * Turns logical coordinates into pixels: a point is scaled by the view-to-window ratio of its axis
 * and then shifted by the origin, while a length is scaled without origin or sign.
 */
#include "MapeoLogico.h"

#include <cmath>

namespace redes {

namespace {

// a × b / c redondeado, con el producto exacto en 64 bits antes de dividir.
std::int64_t Escalar(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (c == 0)
        return 0;
    // llround takes halves away from zero: 1 × 1 / 2 gives 1 and −1 × 1 / 2 gives −1.
    return std::llround(static_cast<double>(a * b) / static_cast<double>(c));
}

} // namespace

std::int64_t MapeoLogico::DispositivoX(std::int64_t x) const
{
    return origenX + Escalar(x, vistaX, ventanaX);
}

std::int64_t MapeoLogico::DispositivoY(std::int64_t y) const
{
    return origenY + Escalar(y, vistaY, ventanaY);
}

double MapeoLogico::PixelesX(double longitud) const
{
    // The result stays fractional, and a zero window extent measures 0.
    return ventanaX == 0 ? 0.0 : std::fabs(longitud * static_cast<double>(vistaX) / static_cast<double>(ventanaX));
}

double MapeoLogico::PixelesY(double longitud) const
{
    return ventanaY == 0 ? 0.0 : std::fabs(longitud * static_cast<double>(vistaY) / static_cast<double>(ventanaY));
}

} // namespace redes

#include "MarcoCapa.h"

#include <algorithm>
#include <cmath>

namespace redes::nodra {

namespace {

// Índice (de 0 a n) de la línea de la rejilla en o antes de la distancia d.
std::uint32_t Linea(double d, double lado, std::uint32_t n)
{
    return static_cast<std::uint32_t>(std::clamp(std::floor(d / lado), 0.0, static_cast<double>(n)));
}

std::uint32_t LineaSiguiente(double d, double lado, std::uint32_t n)
{
    return static_cast<std::uint32_t>(std::clamp(std::ceil(d / lado), 0.0, static_cast<double>(n)));
}

} // namespace

QRectF MarcoCapa::Celda(std::uint32_t fila, std::uint32_t columna) const
{
    return {esquina.x() + columna * lado, esquina.y() + (filas - 1 - fila) * lado, lado, lado};
}

QRectF MarcoCapa::Rectangulo() const
{
    return {esquina, QSizeF(columnas * lado, filas * lado)};
}

std::optional<CeldaImagen> MarcoCapa::CeldaEn(const QPointF& punto) const
{
    const double x = (punto.x() - esquina.x()) / lado;
    const double y = (punto.y() - esquina.y()) / lado;
    if (!(x >= 0 && y >= 0 && x < columnas && y < filas))
        return std::nullopt;
    return CeldaImagen{filas - 1 - static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(x)};
}

RangoCeldas MarcoCapa::CeldasEn(const QRectF& area) const
{
    const QRectF dentro = area.intersected(Rectangulo());
    if (dentro.isEmpty())
        return {};
    // En la pantalla las filas de la imagen cuentan hacia arriba desde abajo.
    const double abajo = esquina.y() + filas * lado;
    RangoCeldas rango;
    rango.primeraColumna = Linea(dentro.left() - esquina.x(), lado, columnas);
    rango.finColumnas = LineaSiguiente(dentro.right() - esquina.x(), lado, columnas);
    rango.primeraFila = Linea(abajo - dentro.bottom(), lado, filas);
    rango.finFilas = LineaSiguiente(abajo - dentro.top(), lado, filas);
    return rango;
}

} // namespace redes::nodra

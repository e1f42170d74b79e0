/*
 * Turns the cell sides that separate classes into long straight lines and strokes them over a
 * layer. Sides arrive one by one; neighbouring ones are merged in cell coordinates first, and only
 * a finished stretch is converted to pixels through the frame. Painting then drops the lines that
 * fall outside the visible area and draws the rest in one call.
 */
#include "DibujoBordes.h"

#include "DibujoMapa.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace redes::nodra {

namespace {

// Lados [desde, hasta) de una fila o de una columna.
struct Tramo {
    std::uint32_t desde;
    std::uint32_t hasta;
};

// Row 0 is at the bottom, so the line starts at the bottom edge of the first row and ends at the
// top edge of the last. As hasta is exclusive, that last row is hasta - 1.
QLineF LineaVertical(const MarcoCapa& marco, std::uint32_t columna, Tramo filas)
{
    const double x = marco.Celda(filas.desde, columna).left();
    return {x, marco.Celda(filas.desde, columna).bottom(), x, marco.Celda(filas.hasta - 1, columna).top()};
}

QLineF LineaHorizontal(const MarcoCapa& marco, std::uint32_t fila, Tramo columnas)
{
    const double y = marco.Celda(fila, columnas.desde).bottom();
    return {marco.Celda(fila, columnas.desde).left(), y, marco.Celda(fila, columnas.hasta - 1).right(), y};
}

} // namespace

// A sixth of the cell side, rounded, and at least one pixel: 30 gives 5, 9 gives 2, and 6 or less
// gives 1.
double GrosorBordes(double lado)
{
    return std::max(1.0, std::round(lado / 6.0));
}

// Every borde.columna must be below marco.columnas, since it indexes verticales unchecked. Bottom
// sides at columns 3, 4, 5 and 7 of one row open {3, 4}, grow it to {3, 6}, then emit it and open
// {7, 8}.
std::vector<QLineF> TramosDeBordes(const std::vector<BordeClases>& bordes, const MarcoCapa& marco)
{
    std::vector<QLineF> lineas;
    // Los bordes llegan fila a fila: un tramo horizontal sigue mientras los
    // lados inferiores sean de columnas seguidas de la misma fila, y cada
    // columna tiene su tramo vertical abierto hasta que una fila lo corta.
    std::vector<std::optional<Tramo>> verticales(marco.columnas);
    std::optional<Tramo> horizontal;
    // Only meaningful while horizontal holds a value.
    std::uint32_t filaHorizontal = 0;
    for (const BordeClases& borde : bordes) {
        if (borde.lado == LadoCelda::Izquierdo) {
            std::optional<Tramo>& abierto = verticales[borde.columna];
            // The stretch grows only when this row is exactly its open end; a gap closes it and
            // starts a new one.
            if (abierto && abierto->hasta == borde.fila) {
                abierto->hasta = borde.fila + 1;
                continue;
            }
            if (abierto)
                lineas.push_back(LineaVertical(marco, borde.columna, *abierto));
            abierto = Tramo{borde.fila, borde.fila + 1};
            continue;
        }
        if (horizontal && filaHorizontal == borde.fila && horizontal->hasta == borde.columna) {
            horizontal->hasta = borde.columna + 1;
            continue;
        }
        if (horizontal)
            lineas.push_back(LineaHorizontal(marco, filaHorizontal, *horizontal));
        horizontal = Tramo{borde.columna, borde.columna + 1};
        filaHorizontal = borde.fila;
    }
    // The loop emits a stretch only when a later side breaks it, so those still open at the end
    // are emitted here.
    if (horizontal)
        lineas.push_back(LineaHorizontal(marco, filaHorizontal, *horizontal));
    for (std::uint32_t c = 0; c < marco.columnas; ++c)
        if (verticales[c])
            lineas.push_back(LineaVertical(marco, c, *verticales[c]));
    return lineas;
}

void PintarBordes(QPainter& pintor, const std::vector<BordeClases>& bordes, const MarcoCapa& marco,
                  const QRectF& visible)
{
    if (bordes.empty())
        return;
    const double grosor = GrosorBordes(marco.lado);
    std::vector<QLineF> lineas;
    // A straight line gives a rectangle with no width or no height, which QRectF never counts as
    // intersecting, hence the margin. Normalizing comes first because vertical lines run upwards,
    // and a negative height would distort that margin.
    for (const QLineF& linea : TramosDeBordes(bordes, marco))
        if (QRectF(linea.p1(), linea.p2()).normalized().adjusted(-grosor, -grosor, grosor, grosor).intersects(visible))
            lineas.push_back(linea);
    pintor.save();
    // The square cap extends each end by half the thickness, which fills the corner where two
    // lines meet.
    pintor.setPen(QPen(ColorQt(kColorBordes), grosor, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    pintor.drawLines(lineas.data(), static_cast<int>(lineas.size()));
    pintor.restore();
}

} // namespace redes::nodra

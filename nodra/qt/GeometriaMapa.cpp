/*
 * Computes which neurons fit in the window and where each one goes, with integers only and no
 * state. The scroll limit and the window clip agree, so the last position shows the end of the
 * map.
 */
#include "GeometriaMapa.h"

#include <algorithm>

namespace redes::nodra {

std::uint32_t MaximoBarra(std::uint32_t neuronas)
{
    // 20 neurons give 6 and 14 give 0; without the test, fewer than 14 would wrap around.
    return neuronas > kCeldasVisibles ? neuronas - kCeldasVisibles : 0;
}

VentanaMapa VentanaVisible(std::uint32_t nFilas, std::uint32_t nColumnas, std::uint32_t posicionVertical,
                           std::uint32_t posicionHorizontal)
{
    VentanaMapa v;
    v.filas = std::min(nFilas, kCeldasVisibles);
    v.columnas = std::min(nColumnas, kCeldasVisibles);
    // With 20 rows and position 9, the start is clipped to 6, showing rows 6 to 19.
    v.primeraFila = std::min(posicionVertical, nFilas - v.filas);
    v.primeraColumna = std::min(posicionHorizontal, nColumnas - v.columnas);
    return v;
}

MapeoLogico MapeoMapa(const VentanaMapa& ventana, std::int64_t x, std::int64_t y, std::int64_t ancho,
                      std::int64_t alto)
{
    // The extra cell is the two half-cell margins: 14 columns measure 2100 units. The negative
    // height makes y grow upwards from y + alto.
    return {kLadoCelda * (ventana.columnas + 1), kLadoCelda * (ventana.filas + 1), ancho, -alto, x, y + alto};
}

RectanguloCelda CeldaVisible(std::uint32_t rr, std::uint32_t cc)
{
    const std::int64_t izquierda = kMargenMapa + kLadoCelda * cc;
    const std::int64_t abajo = kMargenMapa + kLadoCelda * rr;
    return {izquierda, abajo + kLadoCelda, izquierda + kLadoCelda, abajo};
}

} // namespace redes::nodra

#pragma once
// Lo que dibujan igual los gráficos del historial de pelca y vetra sobre un
// lienzo que ya tiene el mapeo del gráfico: los ejes blancos, la línea de
// referencia amarilla con su etiqueta opaca y los tramos de una curva.

#include "plataforma/qt/CLienzo.h"
#include "shell/CurvasHistorial.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

namespace redes {

inline const QColor kFondoGraficoHistorial(25, 25, 25);

// Ejes de (0, 0) a (100·L, 0) y a (0, 100), la referencia de (0, y) a
// (100·L, y) y su etiqueta con la esquina superior izquierda en (xEtiqueta, y)
// o, si así se saldría de area (píxeles) por abajo o por la derecha, movida
// lo justo para verse entera. Devuelve la caja de la etiqueta en píxeles.
QRect DibujarEjesYReferencia(CLienzo& lienzo, std::uint32_t limiteEpocas, std::int64_t referencia,
                             std::int64_t xEtiqueta, const QString& etiqueta, const QColor& fondoEtiqueta,
                             const QRect& area);

// Cada tramo con la pluma de la curva (continua, 2 unidades) seleccionada
// sólo para él.
void DibujarTramos(CLienzo& lienzo, const std::vector<TramoCurva>& tramos, const QColor& color);

} // namespace redes

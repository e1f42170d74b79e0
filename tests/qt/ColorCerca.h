#pragma once
// Búsqueda de un trazo en la imagen de un gráfico: una recta de Qt cae a un
// píxel de donde la ponen las fórmulas.

#include <QColor>
#include <QImage>

namespace redes {

// ¿Hay un píxel de ese color a un píxel o menos del punto?
inline bool ColorCerca(const QImage& imagen, int x, int y, const QColor& color)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (imagen.valid(x + dx, y + dy) && imagen.pixelColor(x + dx, y + dy) == color)
                return true;
    return false;
}

} // namespace redes

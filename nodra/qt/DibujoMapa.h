#pragma once
// Celdas del mapa sobre un lienzo: cada neurona visible con el color y el
// número de su etiqueta. Lo usan la vista y la página impresa.

#include "GeometriaMapa.h"

#include "nodra/ColoresMapa.h"

#include <QColor>
#include <QRect>

namespace redes {
class CLienzo;
} // namespace redes

namespace redes::nodra {

class CNodraDoc;

QColor ColorQt(const ColorRGB& color);

// Fija el mapeo sobre el rectángulo y dibuja las celdas de la ventana.
void DibujarCeldas(CLienzo& lienzo, const QRect& area, const CNodraDoc& documento, const VentanaMapa& ventana);

} // namespace redes::nodra

#pragma once
// Celdas del mapa sobre un lienzo: cada neurona visible con el color y el
// número de su etiqueta. Lo usan la vista y la página impresa.

#include "GeometriaMapa.h"

#include "nodra/ColoresMapa.h"

#include <QColor>
#include <QRect>

#include <cstdint>

namespace redes {
class CLienzo;
struct InstantaneaEjecucion;
} // namespace redes

namespace redes::nodra {

QColor ColorQt(const ColorRGB& color);

// Fija el mapeo sobre el rectángulo y dibuja las celdas de la ventana con
// las etiquetas y las clases publicadas (las de una misma época).
void DibujarCeldas(CLienzo& lienzo, const QRect& area, std::uint32_t columnas, const InstantaneaEjecucion& publicada,
                   const VentanaMapa& ventana);

} // namespace redes::nodra

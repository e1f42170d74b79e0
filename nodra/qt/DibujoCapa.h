#pragma once
// Dibujo de una capa del mapa con QPainter. En pantalla y en PNG, la imagen
// de una celda por píxel ampliada sin suavizar (una sola operación, sea cual
// sea el mapa); en SVG, un rectángulo por tramo de celdas seguidas del mismo
// color. En la capa de etiquetas, con celdas bastante grandes, el número de
// cada clase en el color complementario, como en la vista.

#include "MarcoCapa.h"

#include "nodra/CapaMapa.h"
#include "nodra/OrigenMapa.h"
#include "nodra/PaletaCapas.h"

#include <QImage>

class QPainter;

namespace redes::nodra {

// Celdas más pequeñas no llevan el número de su clase.
constexpr double kLadoConNumero = 16.0;

// Una celda por píxel, la fila del origen abajo.
QImage ImagenCeldas(const CapaMapa& capa, OrigenMapa origen, Paleta paleta);

// Pinta las celdas de la capa que tocan `visible`. Con `celdas` (la imagen
// de ImagenCeldas) la amplía; sin ella, rellena rectángulos.
void PintarCapa(QPainter& pintor, const CapaMapa& capa, OrigenMapa origen, Paleta paleta, const MarcoCapa& marco,
                const QRectF& visible, const QImage* celdas);

} // namespace redes::nodra

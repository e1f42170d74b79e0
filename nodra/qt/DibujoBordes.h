#pragma once
// Los bordes entre clases sobre una capa ya pintada: una línea por cada
// tramo recto de lados de celda seguidos (así las esquinas no quedan a
// medias y un SVG lleva una línea por tramo, no por lado), más gruesa
// cuanto más grandes son las celdas. Un rojo que se lee sobre las dos
// escalas y sobre el rosa de las neuronas sin aciertos; con blanco y un
// contorno oscuro las juntas en T dejaban el contorno a la vista.

#include "MarcoCapa.h"

#include "nodra/BordesClases.h"
#include "nodra/ColoresMapa.h"

#include <QLineF>

#include <vector>

class QPainter;

namespace redes::nodra {

inline constexpr ColorRGB kColorBordes{230, 40, 30};

// Grosor de la línea de los bordes con celdas de ese lado, en píxeles.
double GrosorBordes(double lado);

// Los tramos de los bordes (en el orden de BordesEntreClases) en píxeles del
// marco: los lados inferiores seguidos de una fila y los izquierdos seguidos
// de una columna, cada grupo en una sola línea.
std::vector<QLineF> TramosDeBordes(const std::vector<BordeClases>& bordes, const MarcoCapa& marco);

// Pinta los tramos que tocan `visible`.
void PintarBordes(QPainter& pintor, const std::vector<BordeClases>& bordes, const MarcoCapa& marco,
                  const QRectF& visible);

} // namespace redes::nodra

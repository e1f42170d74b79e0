#pragma once
// Página impresa de un mapa: el título del documento, las celdas que la
// vista muestra y la leyenda. Se imprime tras el diálogo de impresión o
// desde la presentación preliminar.

#include "GeometriaMapa.h"

#include <QRect>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace redes::nodra {

class CNodraDoc;

enum class PeticionImpresion { ConDialogo, Preliminar };

// Dibuja la página en el rectángulo dado del dispositivo.
void DibujarPaginaMapa(QPaintDevice& dispositivo, const QRect& pagina, const CNodraDoc& documento,
                       const VentanaMapa& ventana);

// Imprime la página en una impresora ya preparada (también a PDF).
void ImprimirEn(QPrinter& impresora, const CNodraDoc& documento, const VentanaMapa& ventana);

void ImprimirMapa(PeticionImpresion peticion, const CNodraDoc& documento, const VentanaMapa& ventana,
                  QWidget* padre);

} // namespace redes::nodra

#pragma once
// Las ventanas aparte de un documento (las gráficas, el mapa de nodra): la
// primera vez que se muestran caben en la pantalla de la ventana principal
// (en una de 1280 × 800 también) y se centran sobre ella; después se quedan
// donde y como las deje el usuario.

#include <QRect>
#include <QSize>

class QWidget;

namespace redes {

// Dónde va una ventana nueva, con su marco: del tamaño pedido o menos (pero
// no menos que su mínimo), centrada sobre la principal (su rectángulo con
// marco) y dentro de lo disponible de la pantalla. marco: lo que el marco
// añade al tamaño de la ventana.
QRect ColocacionAparte(QSize pedida, QSize minima, QSize marco, QRect principal, QRect disponible);

// La muestra por delante de las demás. nueva: se acaba de crear, con el
// tamaño que pide; se coloca en la pantalla de la ventana principal de su
// dueña.
void MostrarVentanaAparte(QWidget& ventana, bool nueva);

} // namespace redes

#include "VentanaAparte.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace redes {

QRect ColocacionAparte(QSize pedida, QSize minima, QSize marco, QRect principal, QRect disponible)
{
    const QSize tamano = pedida.boundedTo(disponible.size() - marco).expandedTo(minima);
    QRect conMarco(QPoint(), tamano + marco);
    conMarco.moveCenter(principal.center());
    // Si no cabe (su mínimo es mayor que la pantalla), lo que sobra queda a la derecha y abajo.
    const QPoint ultima(disponible.right() + 1 - conMarco.width(), disponible.bottom() + 1 - conMarco.height());
    conMarco.moveLeft(std::max(disponible.left(), std::min(conMarco.left(), ultima.x())));
    conMarco.moveTop(std::max(disponible.top(), std::min(conMarco.top(), ultima.y())));
    return conMarco;
}

void MostrarVentanaAparte(QWidget& ventana, bool nueva)
{
    const QWidget* principal = ventana.parentWidget() != nullptr ? ventana.parentWidget()->window() : &ventana;
    const QScreen* pantalla = principal->screen();
    if (nueva && pantalla != nullptr) {
        const QRect disponible = pantalla->availableGeometry();
        // El marco (título y bordes) de una ventana que aún no se ha mostrado
        // no se conoce: se toma el de la principal, que ya lo tiene.
        const QSize marco = principal != &ventana ? principal->frameGeometry().size() - principal->size() : QSize(0, 0);
        const QRect principalConMarco = principal != &ventana ? principal->frameGeometry() : disponible;
        const QRect colocada =
            ColocacionAparte(ventana.size(), ventana.minimumSizeHint(), marco, principalConMarco, disponible);
        ventana.resize(colocada.size() - marco);
        // La posición de una ventana es la de su marco.
        ventana.move(colocada.topLeft());
    }
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
}

} // namespace redes

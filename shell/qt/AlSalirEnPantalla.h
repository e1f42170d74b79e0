#pragma once
// Lo que ha de esperar a que una ventana salga de verdad en pantalla: hasta
// entonces el gestor de ventanas no la ha colocado, y un diálogo centrado
// sobre ella saldría centrado sobre donde Qt la pidió (la esquina de la
// pantalla), no sobre donde queda.

#include <QWidget>

#include <functional>

namespace redes {

// Hace la acción una vez, fuera de cualquier evento, cuando la ventana esté
// expuesta (ya mostrada o la primera vez que se muestre).
void AlSalirEnPantalla(QWidget& ventana, std::function<void()> accion);

} // namespace redes

#pragma once
// Colocación de los controles de las formas y la vista de pelca en unidades
// de diálogo de su fuente de 8 puntos.

#include <QFrame>

class QLabel;

namespace redes::pelca {

// La fuente de 8 puntos de los recursos; antes de colocar nada.
void UsarFuenteDeDialogo(QWidget& ventana);
// Coloca el control en su padre; medidas en unidades de diálogo.
void Colocar(QWidget* control, int x, int y, int ancho, int alto);
QLabel* Etiqueta(QWidget* padre, const char* textoUtf8, int x, int y, int ancho);
// Raya grabada horizontal o vertical.
void Raya(QWidget* padre, QFrame::Shape forma, int x, int y, int ancho, int alto);

} // namespace redes::pelca

/*
 * Creates and places widgets in dialog units, converted to pixels with the parent's font.
 */
#include "Maqueta.h"

#include "plataforma/qt/UnidadesDialogo.h"

#include <QLabel>

namespace redes::pelca {

void UsarFuenteDeDialogo(QWidget& ventana)
{
    QFont fuente = ventana.font();
    fuente.setPointSize(8);
    ventana.setFont(fuente);
}

void Colocar(QWidget* control, int x, int y, int ancho, int alto)
{
    // The parent's font is read at this moment; changing it later does not move controls already
    // placed.
    control->setGeometry(PixelesDialogo(control->parentWidget()->font(), QRect(x, y, ancho, alto)));
}

QLabel* Etiqueta(QWidget* padre, const char* textoUtf8, int x, int y, int ancho)
{
    // The parent owns the label and deletes it, so callers may ignore the returned pointer.
    auto* etiqueta = new QLabel(QString::fromUtf8(textoUtf8), padre);
    Colocar(etiqueta, x, y, ancho, 10);
    return etiqueta;
}

void Raya(QWidget* padre, QFrame::Shape forma, int x, int y, int ancho, int alto)
{
    auto* raya = new QFrame(padre);
    raya->setFrameShape(forma);
    raya->setFrameShadow(QFrame::Sunken);
    Colocar(raya, x, y, ancho, alto);
}

} // namespace redes::pelca

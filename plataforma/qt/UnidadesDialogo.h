#pragma once
// Unidades de diálogo: las medidas de los formularios y diálogos se dan en
// estas unidades, que dependen de la fuente: 4 unidades horizontales son el
// ancho medio de un carácter y 8 verticales su alto.

#include <QFont>
#include <QRect>
#include <QSize>

namespace redes {

QSize PixelesDialogo(const QFont& fuente, int ancho, int alto);
QRect PixelesDialogo(const QFont& fuente, const QRect& unidades);

} // namespace redes

#include "GraficoHistorial.h"

#include <algorithm>

namespace redes {

namespace {

const QColor kAmarillo(255, 255, 0);
const Pluma kPlumaEjes{Pluma::Estilo::Continua, 1, Qt::white};
const Pluma kPlumaReferencia{Pluma::Estilo::RayaPuntoPunto, 2, kAmarillo};

} // namespace

QRect DibujarEjesYReferencia(CLienzo& lienzo, std::uint32_t limiteEpocas, std::int64_t referencia,
                             std::int64_t xEtiqueta, const QString& etiqueta, const QColor& fondoEtiqueta,
                             const QRect& area)
{
    const std::int64_t finEjeX = 100 * static_cast<std::int64_t>(limiteEpocas);
    lienzo.SeleccionarPluma(kPlumaEjes);
    lienzo.Linea(0, 0, finEjeX, 0);
    lienzo.Linea(0, 0, 0, 100);
    lienzo.SeleccionarPluma(kPlumaReferencia);
    lienzo.Linea(0, referencia, finEjeX, referencia);
    lienzo.FijarColorTexto(kAmarillo);
    lienzo.FijarColorFondo(fondoEtiqueta);
    // Una referencia baja (un objetivo de 0.0) deja la etiqueta bajo el eje,
    // en el margen de abajo, que es más bajo que el texto; y una abscisa que
    // crece con el alto del gráfico la acerca al borde derecho.
    const QRect caja = lienzo.CajaTexto(xEtiqueta, referencia, etiqueta);
    const QPoint desplazamiento(std::min(0, area.right() - caja.right()), std::min(0, area.bottom() - caja.bottom()));
    lienzo.Texto(xEtiqueta, referencia, etiqueta, true, desplazamiento);
    return caja.translated(desplazamiento);
}

void DibujarTramos(CLienzo& lienzo, const std::vector<TramoCurva>& tramos, const QColor& color)
{
    const Pluma pluma{Pluma::Estilo::Continua, 2, color};
    for (const TramoCurva& t : tramos) {
        const Pluma anterior = lienzo.SeleccionarPluma(pluma);
        lienzo.Linea(t.x1, t.y1, t.x2, t.y2);
        lienzo.SeleccionarPluma(anterior);
    }
}

} // namespace redes

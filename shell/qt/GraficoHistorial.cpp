#include "GraficoHistorial.h"

namespace redes {

namespace {

const QColor kAmarillo(255, 255, 0);
const Pluma kPlumaEjes{Pluma::Estilo::Continua, 1, Qt::white};
const Pluma kPlumaReferencia{Pluma::Estilo::RayaPuntoPunto, 2, kAmarillo};

} // namespace

void DibujarEjesYReferencia(CLienzo& lienzo, std::uint32_t limiteEpocas, std::int64_t referencia,
                            std::int64_t xEtiqueta, const QString& etiqueta, const QColor& fondoEtiqueta)
{
    const std::int64_t finEjeX = 100 * static_cast<std::int64_t>(limiteEpocas);
    lienzo.SeleccionarPluma(kPlumaEjes);
    lienzo.Linea(0, 0, finEjeX, 0);
    lienzo.Linea(0, 0, 0, 100);
    lienzo.SeleccionarPluma(kPlumaReferencia);
    lienzo.Linea(0, referencia, finEjeX, referencia);
    lienzo.FijarColorTexto(kAmarillo);
    lienzo.FijarColorFondo(fondoEtiqueta);
    lienzo.Texto(xEtiqueta, referencia, etiqueta, true);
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

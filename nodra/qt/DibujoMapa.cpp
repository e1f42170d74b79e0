/*
 * Draws the window of neurons chosen by the scroll positions, working in logical units that the
 * canvas turns into pixels. Colours and captions come from the published labels and class count,
 * and each cell's place from its position inside the window.
 */
#include "DibujoMapa.h"

#include "plataforma/qt/CLienzo.h"
#include "shell/PublicacionEjecucion.h"

namespace redes::nodra {

QColor ColorQt(const ColorRGB& color)
{
    return QColor(color.rojo, color.verde, color.azul);
}

void DibujarCeldas(CLienzo& lienzo, const QRect& area, std::uint32_t columnas, const InstantaneaEjecucion& publicada,
                   const VentanaMapa& ventana)
{
    // The mapping must be set before drawing, because the cell rectangles are in logical units.
    lienzo.FijarMapeo(MapeoMapa(ventana, area.x(), area.y(), area.width(), area.height()));
    lienzo.FijarFuente("Arial", 135, 30, 235);
    for (std::uint32_t rr = 0; rr < ventana.filas; ++rr) {
        for (std::uint32_t cc = 0; cc < ventana.columnas; ++cc) {
            // columnas is the width of the whole map, not of the window. With 20 columns, first
            // row 3, first column 5, rr 1 and cc 2, k is 4 * 20 + 7 = 87.
            const std::uint32_t k = (ventana.primeraFila + rr) * columnas + ventana.primeraColumna + cc;
            const CeldaMapa celda = CeldaDeEtiqueta(publicada.etiquetas[k], publicada.cifras.clases);
            const RectanguloCelda r = CeldaVisible(rr, cc);
            lienzo.RellenarRectangulo(r.izquierda, r.arriba, r.derecha, r.abajo, ColorQt(celda.relleno));
            lienzo.FijarColorFondo(ColorQt(celda.relleno));
            lienzo.FijarColorTexto(ColorQt(celda.texto));
            lienzo.Texto(r.izquierda, r.arriba, QString::fromStdString(celda.rotulo), true);
        }
    }
}

} // namespace redes::nodra

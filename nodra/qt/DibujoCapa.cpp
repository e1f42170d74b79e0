/*
 * Paints the visible part of a layer, either by enlarging a ready-made image with one pixel per
 * cell or by filling rectangles. Both ways first map the cell on screen to a neuron through the
 * origin, then ask for that neuron's colour, so they show the same picture. Numbers go on last,
 * over the cells, and only for the label layer. The frame decides where each cell falls and which
 * cells touch the requested area.
 */
#include "DibujoCapa.h"

#include "DibujoMapa.h"

#include "nodra/ColoresMapa.h"

#include <QFont>
#include <QPainter>

namespace redes::nodra {

namespace {

// La neurona que se ve en la celda (r, c) de la imagen.
std::size_t NeuronaVista(const CapaMapa& capa, OrigenMapa origen, std::uint32_t r, std::uint32_t c)
{
    // The origin only changes which neuron is shown in a cell; the layer's values stay in row
    // order, hence fila * columnas + columna.
    const PosicionNeurona neurona = NeuronaEnCelda({capa.filas, capa.columnas}, origen, r, c);
    return std::size_t{neurona.fila} * capa.columnas + neurona.columna;
}

// Expects a range that is not empty. In each row fin advances while the colour stays equal, so
// cells 2, 3 and 4 of one colour become a single rectangle three sides wide, and the next one
// starts at 5.
void PintarRectangulos(QPainter& pintor, const CapaMapa& capa, OrigenMapa origen, Paleta paleta,
                       const MarcoCapa& marco, const RangoCeldas& rango)
{
    pintor.setPen(Qt::NoPen);
    for (std::uint32_t r = rango.primeraFila; r < rango.finFilas; ++r) {
        std::uint32_t c = rango.primeraColumna;
        while (c < rango.finColumnas) {
            const ColorRGB color = ColorDeNeurona(capa, NeuronaVista(capa, origen, r, c), paleta);
            std::uint32_t fin = c + 1;
            while (fin < rango.finColumnas && ColorDeNeurona(capa, NeuronaVista(capa, origen, r, fin), paleta) == color)
                ++fin;
            const QRectF primera = marco.Celda(r, c);
            pintor.fillRect(QRectF(primera.topLeft(), QSizeF(marco.lado * (fin - c), marco.lado)), ColorQt(color));
            c = fin;
        }
    }
}

void PintarImagen(QPainter& pintor, const MarcoCapa& marco, const RangoCeldas& rango, const QImage& celdas)
{
    // Las celdas enteras que se ven: en la imagen, la fila r está en la
    // línea filas − 1 − r.
    const QRectF fuente(rango.primeraColumna, marco.filas - rango.finFilas, rango.finColumnas - rango.primeraColumna,
                        rango.finFilas - rango.primeraFila);
    // Joins the top left cell with the bottom right one. Whole cells are used on both sides, so
    // the scale stays exact even when visible cuts through a cell.
    const QRectF destino = marco.Celda(rango.finFilas - 1, rango.primeraColumna)
                               .united(marco.Celda(rango.primeraFila, rango.finColumnas - 1));
    pintor.save();
    // With smoothing on, the colours of neighbouring cells would blend at their edges.
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    pintor.drawImage(destino, celdas, fuente);
    pintor.restore();
}

void PintarNumeros(QPainter& pintor, const CapaMapa& capa, OrigenMapa origen, const MarcoCapa& marco,
                   const RangoCeldas& rango)
{
    pintor.save();
    QFont fuente = pintor.font();
    // Qt requires a pixel size above zero, hence the lower bound. A side of 16 gives 7.2,
    // truncated to 7.
    fuente.setPixelSize(std::max(1, static_cast<int>(marco.lado * 0.45)));
    pintor.setFont(fuente);
    for (std::uint32_t r = rango.primeraFila; r < rango.finFilas; ++r) {
        for (std::uint32_t c = rango.primeraColumna; c < rango.finColumnas; ++c) {
            const auto etiqueta = static_cast<std::int32_t>(capa.valores[NeuronaVista(capa, origen, r, c)]);
            // Las erróneas y las libres llevan su número en su propio color: no se ve.
            if (etiqueta < 0)
                continue;
            const CeldaMapa celda = CeldaDeEtiqueta(etiqueta, capa.clases);
            pintor.setPen(ColorQt(celda.texto));
            pintor.drawText(marco.Celda(r, c), Qt::AlignCenter, QString::number(etiqueta));
        }
    }
    pintor.restore();
}

} // namespace

QImage ImagenCeldas(const CapaMapa& capa, OrigenMapa origen, Paleta paleta)
{
    QImage imagen(static_cast<int>(capa.columnas), static_cast<int>(capa.filas), QImage::Format_RGB32);
    for (std::uint32_t r = 0; r < capa.filas; ++r) {
        // Format_RGB32 stores one 32-bit value per pixel, which is what allows the line to be
        // written as QRgb. Row 0 goes to the last line because image lines count downwards.
        auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(static_cast<int>(capa.filas - 1 - r)));
        for (std::uint32_t c = 0; c < capa.columnas; ++c) {
            const ColorRGB color = ColorDeNeurona(capa, NeuronaVista(capa, origen, r, c), paleta);
            linea[c] = qRgb(color.rojo, color.verde, color.azul);
        }
    }
    return imagen;
}

// When celdas is given, it must come from ImagenCeldas with this same layer, origin and palette:
// the cells are then copied from it and paleta is not consulted.
void PintarCapa(QPainter& pintor, const CapaMapa& capa, OrigenMapa origen, Paleta paleta, const MarcoCapa& marco,
                const QRectF& visible, const QImage* celdas)
{
    const RangoCeldas rango = marco.CeldasEn(visible);
    // This also protects the helpers, which compute finFilas - 1 and finColumnas - 1 on unsigned
    // values.
    if (rango.primeraFila >= rango.finFilas || rango.primeraColumna >= rango.finColumnas)
        return;
    if (celdas != nullptr)
        PintarImagen(pintor, marco, rango, *celdas);
    else
        PintarRectangulos(pintor, capa, origen, paleta, marco, rango);
    if (capa.tipo == TipoCapa::Etiquetas && marco.lado >= kLadoConNumero)
        PintarNumeros(pintor, capa, origen, marco, rango);
}

} // namespace redes::nodra

/*
 * Draws one map page on a paint device and sends it to a printer or a preview. ImprimirMapa picks
 * the dialog, ImprimirEn turns the printable area into a page rectangle starting at (0, 0), and
 * DibujarPaginaMapa places title, map and legend by a text line of one fortieth of the page
 * height, so the layout scales with the resolution.
 */
#include "ImpresionMapa.h"

#include "DibujoMapa.h"

#include "nodra/CNodraDoc.h"
#include "plataforma/qt/CLienzo.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace redes::nodra {

namespace {

void Leyenda(CLienzo& lienzo, std::int64_t x, std::int64_t y, std::int64_t lado, const QColor& color,
             const QString& texto)
{
    lienzo.RellenarDispositivo(QRect(int(x), int(y), int(lado), int(lado)), color);
    lienzo.FijarColorTexto(Qt::black);
    lienzo.Texto(x + lado + lado / 2, y, texto, false);
}

} // namespace

void DibujarPaginaMapa(QPaintDevice& dispositivo, const QRect& pagina, const CNodraDoc& documento,
                       const VentanaMapa& ventana)
{
    CLienzo lienzo(&dispositivo);
    // Títulos y leyenda en píxeles del dispositivo.
    const std::int64_t linea = std::max(1, pagina.height() / 40);
    lienzo.FijarFuente("Arial", int(linea), 0, 400);
    lienzo.FijarColorTexto(Qt::black);
    lienzo.Texto(pagina.x(), pagina.y(), QString::fromStdString(documento.GetTitle()), false);

    // El mapa, cuadrado, ocupa el ancho de la página bajo el título.
    const int lado = std::min(pagina.width(), pagina.height() - int(5 * linea));
    // With a page 3000 wide and 4000 high, linea is 100 and lado is min(3000, 3500) = 3000: the
    // map spans 200 to 3199 and the legend starts at 3299. The five lines taken from the height
    // leave room for title, gaps and legend.
    const QRect area(pagina.x(), pagina.y() + int(2 * linea), lado, lado);
    DibujarCeldas(lienzo, area, documento.Columnas(), documento.Instantanea(), ventana);

    // The legend is placed in device pixels like the title, so the default mapping is set before
    // drawing it.
    lienzo.FijarMapeo({});
    lienzo.FijarFuente("Arial", int(linea), 0, 400);
    const std::int64_t y = area.bottom() + linea;
    Leyenda(lienzo, area.x(), y, linea, QColor(0, 0, 0), "Errónea");
    Leyenda(lienzo, area.x() + 8 * linea, y, linea, QColor(230, 230, 230), "Libre");
}

void ImprimirEn(QPrinter& impresora, const CNodraDoc& documento, const VentanaMapa& ventana)
{
    // El pintor de la impresora empieza en la esquina del área imprimible.
    const QSize imprimible = impresora.pageLayout().paintRectPixels(impresora.resolution()).size();
    DibujarPaginaMapa(impresora, QRect(QPoint(0, 0), imprimible), documento, ventana);
}

void ImprimirMapa(PeticionImpresion peticion, const CNodraDoc& documento, const VentanaMapa& ventana,
                  QWidget* padre)
{
    QPrinter impresora;
    impresora.setDocName(QString::fromStdString(documento.GetTitle()));
    const auto imprimir = [&](QPrinter* destino) { ImprimirEn(*destino, documento, ventana); };
    switch (peticion) {
    case PeticionImpresion::ConDialogo: {
        QPrintDialog dialogo(&impresora, padre);
        if (dialogo.exec() == QDialog::Accepted)
            imprimir(&impresora);
        break;
    }
    case PeticionImpresion::Preliminar: {
        QPrintPreviewDialog dialogo(&impresora, padre);
        // The preview can ask for the page more than once; the references held by the lambda stay
        // valid because exec() blocks until the dialog closes.
        QObject::connect(&dialogo, &QPrintPreviewDialog::paintRequested, imprimir);
        dialogo.exec();
        break;
    }
    }
}

} // namespace redes::nodra

#include "ExportacionGrafica.h"

#include "CGraficaHistorial.h"

#include "plataforma/EscrituraSegura.h"
#include "plataforma/Interfaz.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/Exportaciones.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <string_view>

namespace redes {

FormatoImagen FormatoSegunNombre(const std::string& ruta)
{
    return QString::fromStdString(ruta).endsWith(".svg", Qt::CaseInsensitive) ? FormatoImagen::Svg
                                                                              : FormatoImagen::Png;
}

namespace {

// La gráfica se compone a 1280 × 800 y se pinta a 1600 × 1000: letras y
// líneas un cuarto mayores que en la pantalla, legibles en un documento.
constexpr double kAmpliacion = 1.25;

void Pintar(QPaintDevice& dispositivo, CGraficaHistorial& grafica)
{
    QPainter pintor(&dispositivo);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QRectF destino(QPointF(0, 0), QSizeF(kTamanoImagenGrafica));
    grafica.scene()->render(&pintor, destino, grafica.chart()->geometry());
}

} // namespace

std::unique_ptr<CGraficaHistorial> GraficaParaImagen(const CDocumentoEntrenable& documento,
                                                     const CGraficaHistorial* vista)
{
    // Una gráfica propia, sin mostrar, del tamaño de la imagen: la reducción
    // de las curvas y las marcas de los ejes son las de ese ancho, no las de
    // la ventana. Se pinta sin volver al bucle de eventos: nace con la escala
    // de la vista, sin cambiar de eje.
    auto grafica =
        std::make_unique<CGraficaHistorial>(documento, nullptr, vista != nullptr && vista->EscalaLogaritmica());
    const QSizeF tamano = QSizeF(kTamanoImagenGrafica) / kAmpliacion;
    grafica->resize(tamano.toSize());
    grafica->chart()->resize(tamano);
    grafica->chart()->layout()->activate();
    if (vista != nullptr)
        grafica->CopiarVista(*vista);
    grafica->Redibujar();
    return grafica;
}

QByteArray ImagenDeGrafica(const CDocumentoEntrenable& documento, const CGraficaHistorial* vista,
                           FormatoImagen formato)
{
    const std::unique_ptr<CGraficaHistorial> grafica = GraficaParaImagen(documento, vista);

    QByteArray bytes;
    QBuffer salida(&bytes);
    salida.open(QIODevice::WriteOnly);
    if (formato == FormatoImagen::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&salida);
        svg.setSize(kTamanoImagenGrafica);
        // El generador escribe el tamaño en milímetros; a 90 puntos por
        // pulgada (los del SVG 1.1) vuelven a ser 1600 × 1000 píxeles.
        svg.setResolution(90);
        svg.setViewBox(QRect(QPoint(0, 0), kTamanoImagenGrafica));
        svg.setTitle("Historial de " + QString::fromStdString(documento.GetTitle()));
        Pintar(svg, *grafica);
    } else {
        QImage imagen(kTamanoImagenGrafica, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::white);
        Pintar(imagen, *grafica);
        if (!imagen.save(&salida, "PNG"))
            return {};
    }
    return bytes;
}

bool ExportarImagenGrafica(const CDocumentoEntrenable& documento, const CGraficaHistorial* vista)
{
    PeticionFichero peticion{true, "png", {{"Imagen PNG (*.png)", "*.png"}, {"Imagen SVG (*.svg)", "*.svg"}},
                             "Exportar gráfica", true};
    std::string ruta;
    if (!InterfazActual().PedirFichero(peticion, ruta))
        return false;
    // La imagen se compone tras el diálogo, con el historial de ahora.
    const QByteArray bytes = ImagenDeGrafica(documento, vista, FormatoSegunNombre(ruta));
    std::string error = "no se ha podido componer la imagen";
    const bool escrito =
        !bytes.isEmpty() && EscribirFicheroSeguro(ruta, std::string_view(bytes.constData(), bytes.size()), error);
    return AvisarSiNoEscrito(escrito, ruta, error);
}

} // namespace redes

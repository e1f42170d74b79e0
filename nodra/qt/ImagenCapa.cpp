/*
 * Composes a layer and its class borders in memory as PNG or SVG, and writes the bytes to disk
 * only once they are complete. Both formats go through the same two painting steps, cells first
 * and borders over them, on a frame that starts at (0, 0). The size limit is checked before
 * anything is created, and a Qt application is made available before any painting.
 */
#include "ImagenCapa.h"

#include "DibujoBordes.h"
#include "DibujoCapa.h"

#include "plataforma/EscrituraSegura.h"
#include "plataforma/FormatoC.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <memory>

namespace redes::nodra {

namespace {

// Message handler that discards everything it receives.
void Callar(QtMsgType, const QMessageLogContext&, const QString&) {}

// Lo que pinta y lee las fuentes necesita una aplicación gráfica; la del
// modo por lotes no necesita pantalla. Mientras vive, los avisos de Qt
// (carpetas, fuentes) no salen: la salida de error es de los mensajes de la
// orden.
class CAplicacionSinPantalla {
public:
    CAplicacionSinPantalla()
    {
        // Inside the windowed program an application already exists and Qt allows only one, so the
        // object does nothing and its destructor leaves everything alone.
        if (QCoreApplication::instance() != nullptr)
            return;
        // QGuiApplication keeps referring to argc and argv for as long as it lives, so they are
        // static; the strings are writable arrays because argv takes char*.
        static int argc = 3;
        static char programa[] = "nodra";
        static char opcion[] = "-platform";
        static char plataforma[] = "offscreen";
        static char* argv[] = {programa, opcion, plataforma, nullptr};
        // Installed before the application is created, so that messages from its startup are
        // silenced too.
        m_anterior = qInstallMessageHandler(Callar);
        m_aplicacion = std::make_unique<QGuiApplication>(argc, argv);
    }
    ~CAplicacionSinPantalla()
    {
        if (!m_aplicacion)
            return;
        // The application goes first, while the silent handler is still installed; then the
        // earlier handler returns.
        m_aplicacion.reset();
        qInstallMessageHandler(m_anterior);
    }
    CAplicacionSinPantalla(const CAplicacionSinPantalla&) = delete;
    CAplicacionSinPantalla& operator=(const CAplicacionSinPantalla&) = delete;

private:
    QtMessageHandler m_anterior = nullptr;
    std::unique_ptr<QGuiApplication> m_aplicacion;
};

QByteArray Png(const CapaMapa& capa, OrigenMapa origen, Paleta paleta, const std::vector<BordeClases>& bordes,
               const MarcoCapa& marco)
{
    QImage imagen(static_cast<int>(marco.Rectangulo().width()), static_cast<int>(marco.Rectangulo().height()),
                  QImage::Format_RGB32);
    const QImage celdas = ImagenCeldas(capa, origen, paleta);
    {
        // The inner block destroys the painter before the image is encoded, so that all drawing is
        // finished.
        QPainter pintor(&imagen);
        PintarCapa(pintor, capa, origen, paleta, marco, marco.Rectangulo(), &celdas);
        PintarBordes(pintor, bordes, marco, marco.Rectangulo());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(const CapaMapa& capa, OrigenMapa origen, Paleta paleta, const std::vector<BordeClases>& bordes,
               const MarcoCapa& marco)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generador;
    generador.setOutputDevice(&buffer);
    const QSize tamano = marco.Rectangulo().size().toSize();
    generador.setSize(tamano);
    generador.setViewBox(QRect(QPoint(0, 0), tamano));
    generador.setTitle(QString::fromStdString(TituloCapa(capa)));
    {
        // The generator completes the document when painting ends, so the painter must be
        // destroyed before bytes is returned.
        QPainter pintor(&generador);
        // The null image selects rectangles, which keeps the cells as vector shapes instead of an
        // embedded bitmap.
        PintarCapa(pintor, capa, origen, paleta, marco, marco.Rectangulo(), nullptr);
        PintarBordes(pintor, bordes, marco, marco.Rectangulo());
    }
    return bytes;
}

} // namespace

bool EscribirImagenCapa(const std::string& ruta, FormatoCapa formato, const CapaMapa& capa, OrigenMapa origen,
                        Paleta paleta, std::uint32_t escala, const std::vector<BordeClases>& bordes,
                        std::string& error)
{
    // Widened before multiplying: 65536 columns at 65536 pixels would wrap to 0 in 32 bits and
    // pass the limit.
    const std::uint64_t ancho = std::uint64_t{capa.columnas} * escala;
    const std::uint64_t alto = std::uint64_t{capa.filas} * escala;
    // Only PNG is limited, because it allocates every pixel; the SVG holds shapes.
    if (formato == FormatoCapa::Png && (ancho > kLadoMaximoImagen || alto > kLadoMaximoImagen)) {
        error = FormatoC("con %u píxeles por celda la imagen mediría %llu × %llu píxeles, "
                         "y un PNG no pasa de %u por lado",
                         escala, static_cast<unsigned long long>(ancho), static_cast<unsigned long long>(alto),
                         kLadoMaximoImagen);
        return false;
    }
    // Declared before the painting and kept until the function returns, as drawing text needs it.
    const CAplicacionSinPantalla aplicacion;
    const MarcoCapa marco{QPointF(0, 0), static_cast<double>(escala), capa.filas, capa.columnas};
    const QByteArray bytes = formato == FormatoCapa::Svg ? Svg(capa, origen, paleta, bordes, marco)
                                                         : Png(capa, origen, paleta, bordes, marco);
    // The helpers return only bytes, so an empty array is how a failed composition shows up here,
    // and the file is not touched.
    if (bytes.isEmpty()) {
        error = "no se ha podido componer la imagen";
        return false;
    }
    return EscribirFicheroSeguro(ruta, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                 error);
}

} // namespace redes::nodra

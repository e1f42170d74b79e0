// Coordenadas lógicas y dibujo sobre una imagen: puntos calculados a mano,
// plumas, rellenos y texto opaco comprobados en sus píxeles.

#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/CLienzo.h"
#include "plataforma/qt/InterfazQt.h"
#include "plataforma/qt/UnidadesDialogo.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace redes {

namespace {

// Un gráfico de 200 × 150 píxeles con 100 épocas: ventana 11100 × 110,
// origen a un 5 % del borde izquierdo y del inferior.
MapeoLogico MapeoGrafico()
{
    return {11100, 110, 200, -150, 10, 142};
}

TEST(MapeoLogico, PuntosDeUnGrafico)
{
    struct Caso {
        std::int64_t x, y, px, py;
    };
    // px = 10 + 200·x/11100, py = 142 − 150·y/110, redondeados.
    const Caso casos[] = {
        {0, 0, 10, 142},
        {10000, 0, 190, 142},   // 180,18
        {0, 100, 10, 6},        // 136,36
        {5550, 35, 110, 94},    // 100 y 47,73
        {-555, -11, 0, 157},    // fuera del gráfico también se lleva
        {11100, 110, 210, -8},
    };
    const MapeoLogico mapeo = MapeoGrafico();
    for (const Caso& c : casos) {
        EXPECT_EQ(mapeo.DispositivoX(c.x), c.px) << c.x;
        EXPECT_EQ(mapeo.DispositivoY(c.y), c.py) << c.y;
    }
    EXPECT_NEAR(mapeo.PixelesX(2), 0.036, 1e-3);
    EXPECT_DOUBLE_EQ(mapeo.PixelesY(110), 150.0);
    EXPECT_EQ((MapeoLogico{0, 0, 10, 10, 3, 4}).DispositivoX(7), 3); // extensión nula: sin división
}

class Dibujo : public ::testing::Test {
protected:
    Dibujo() : imagen(200, 150, QImage::Format_RGB32) { imagen.fill(Qt::black); }

    QColor Pixel(int x, int y) const { return imagen.pixelColor(x, y); }

    QImage imagen;
};

TEST_F(Dibujo, PlumasContinuaYRayaPuntoPunto)
{
    const QColor verde(125, 255, 50);
    const QColor amarillo(255, 255, 0);
    {
        CLienzo lienzo(&imagen);
        lienzo.FijarMapeo(MapeoGrafico());
        lienzo.SeleccionarPluma({Pluma::Estilo::Continua, 2, verde});
        lienzo.Linea(0, 0, 10000, 0);
        const Pluma anterior = lienzo.SeleccionarPluma({Pluma::Estilo::RayaPuntoPunto, 2, amarillo});
        EXPECT_EQ(anterior.color, verde);
        lienzo.Linea(0, 35, 10000, 35);
        lienzo.MoverA(0, 0);
        lienzo.SeleccionarPluma({Pluma::Estilo::Continua, 2, Qt::white});
        lienzo.LineaA(0, 100);
    }
    // Grosor 2 lógico: menos de un píxel con esta escala, así que uno.
    EXPECT_EQ(Pixel(100, 142), verde);
    EXPECT_EQ(Pixel(100, 141), QColor(Qt::black));
    EXPECT_EQ(Pixel(100, 143), QColor(Qt::black));
    // El eje vertical desde el origen.
    EXPECT_EQ(Pixel(10, 50), QColor(Qt::white));
    // Raya-punto-punto: la línea de referencia tiene píxeles encendidos y huecos.
    int encendidos = 0;
    for (int x = 10; x <= 190; ++x)
        encendidos += Pixel(x, 94) == amarillo ? 1 : 0;
    EXPECT_GT(encendidos, 40);
    EXPECT_LT(encendidos, 170);
}

TEST_F(Dibujo, GrosorEscaladoRellenosYTextoOpaco)
{
    const QColor fondo(25, 25, 25);
    const QColor texto(255, 255, 0);
    {
        CLienzo lienzo(&imagen);
        lienzo.RellenarDispositivo(QRect(0, 0, 200, 150), fondo);
        // Escala 1:1 con y hacia arriba desde abajo.
        lienzo.FijarMapeo({200, 150, 200, -150, 0, 150});
        lienzo.RellenarRectangulo(20, 60, 40, 20, QColor(230, 230, 230));
        lienzo.SeleccionarPluma({Pluma::Estilo::Continua, 4, Qt::red});
        lienzo.Linea(100, 10, 180, 10);
        lienzo.FijarColorTexto(texto);
        lienzo.FijarColorFondo(Qt::black);
        lienzo.Texto(100, 100, "0.7", true);
    }
    EXPECT_EQ(Pixel(5, 5), fondo);
    EXPECT_EQ(Pixel(30, 110), QColor(230, 230, 230)); // dentro del rectángulo lógico (20..40, 20..60)
    EXPECT_EQ(Pixel(30, 80), fondo);
    // Una pluma de 4 unidades a escala 1:1 mide 4 píxeles.
    int rojos = 0;
    for (int y = 130; y < 150; ++y)
        rojos += Pixel(140, y) == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(rojos, 4);
    // Texto opaco: su caja empieza en el punto (100, 50 en píxeles) sobre fondo negro
    // y lleva píxeles del color del texto.
    EXPECT_EQ(Pixel(100, 50), QColor(Qt::black));
    EXPECT_EQ(Pixel(99, 49), fondo);
    bool hayTexto = false;
    for (int y = 50; y < 70; ++y)
        for (int x = 100; x < 130; ++x)
            hayTexto = hayTexto || Pixel(x, y) == texto;
    EXPECT_TRUE(hayTexto);
}

TEST(FiltroQt, DescripcionVisibleYPatronesDeQt)
{
    EXPECT_EQ(FiltroQt({"Ficheros ASCII (*.txt;*.dat)", "*.txt;*.dat"}), "Ficheros ASCII (*.txt;*.dat) (*.txt *.dat)");
    EXPECT_EQ(FiltroQt({"Todos los ficheros (*.*)", "*.*"}), "Todos los ficheros (*.*) (*)");
}

} // namespace

namespace {

TEST(ControlGrafico, BorrarDejaElMarcoYLoDibujadoSeVe)
{
    CControlGrafico control(1011, CControlGrafico::Marco::Negro);
    control.resize(120, 80);
    control.Borrar();
    const QColor fondo = control.palette().color(QPalette::Window);
    EXPECT_EQ(control.Imagen().pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(control.Imagen().pixelColor(119, 40), QColor(Qt::black));
    EXPECT_EQ(control.Imagen().pixelColor(60, 40), fondo);
    {
        auto lienzo = control.Lienzo();
        lienzo->RellenarDispositivo(QRect(10, 10, 20, 20), QColor(25, 25, 25));
    }
    EXPECT_EQ(control.grab().toImage().pixelColor(15, 15), QColor(25, 25, 25));
    control.Borrar();
    EXPECT_EQ(control.Imagen().pixelColor(15, 15), fondo);
}

} // namespace

namespace {

TEST(UnidadesDialogo, CuatroPorCaracterYOchoPorLinea)
{
    QFont fuente;
    fuente.setPixelSize(13);
    const QFontMetrics medidas(fuente);
    const QSize uno = PixelesDialogo(fuente, 4, 8);
    EXPECT_EQ(uno.height(), medidas.height());
    EXPECT_NEAR(uno.width(), medidas.averageCharWidth(), 2);
    // Un gráfico de 114 × 77 unidades mide lo mismo en rectángulo y en tamaño.
    const QRect grafico = PixelesDialogo(fuente, QRect(8, 16, 114, 77));
    EXPECT_EQ(grafico.size(), PixelesDialogo(fuente, 114, 77));
    EXPECT_EQ(grafico.topLeft(), QPoint(PixelesDialogo(fuente, 8, 16).width(), PixelesDialogo(fuente, 8, 16).height()));
}

} // namespace

} // namespace redes

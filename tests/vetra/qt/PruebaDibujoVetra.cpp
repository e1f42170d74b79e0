// Los tres gráficos de la vista de vetra en sus píxeles: cada punto donde lo
// ponen sus fórmulas, las líneas de referencia, el fondo y los ejes, cuándo
// se ve el gráfico del error total y la diferencia entre pintar y refrescar.

#include "qt/ColorCerca.h"

#include "tests/vetra/AccesoRed.h"
#include "vetra/CVetraDoc.h"
#include "vetra/RecursosVetra.h"
#include "vetra/qt/CVetraView.h"
#include "vetra/qt/GraficosVetra.h"

#include <QFrame>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace redes::vetra {

namespace {

const QColor kFondo(25, 25, 25);
const QColor kVerde(125, 255, 50);
const QColor kMagenta(255, 0, 255);
const QColor kCian(0, 255, 255);
const QColor kAmarillo(255, 255, 0);

struct Historial {
    std::vector<double> maximo;
    std::vector<double> total;
    std::vector<double> aciertos;
};

// Red de 4-10-3 con un límite de 10 épocas y esas épocas hechas.
void Llenar(CVetraDoc& doc, const Historial& h)
{
    Contenido(doc).m_nEntradas = 4;
    Contenido(doc).m_nOcultas = 10;
    Contenido(doc).m_nSalidas = 3;
    Contenido(doc).m_maxEpocas = 10;
    for (CArrayReales* a : {&Contenido(doc).m_historialErrorMaximo, &Contenido(doc).m_historialErrorTotal,
                            &Contenido(doc).m_historialAciertos})
        a->Redimensionar(10);
    for (std::size_t i = 0; i < h.maximo.size(); ++i) {
        Contenido(doc).m_historialErrorMaximo.m_pValores[i] = h.maximo[i];
        Contenido(doc).m_historialErrorTotal.m_pValores[i] = h.total[i];
        Contenido(doc).m_historialAciertos.m_pValores[i] = h.aciertos[i];
    }
    Contenido(doc).m_epoca = static_cast<std::uint32_t>(h.maximo.size());
    Publicar(doc);
}

// Una vista abierta sobre esa red y pintada, y sus gráficos.
class VistaPintada {
public:
    explicit VistaPintada(const Historial& h)
    {
        Llenar(doc, h);
        vista = std::make_unique<CVetraView>(doc);
        vista->OnInitialUpdate();
        vista->OnDraw();
    }

    const QImage& Imagen(int id) const { return vista->Grafico(id)->Imagen(); }
    MapeoLogico Mapeo(int id) const
    {
        const QImage& imagen = Imagen(id);
        return MapeoGrafico(10, imagen.width(), imagen.height());
    }
    QPoint Pixel(int id, std::int64_t x, std::int64_t y) const
    {
        const MapeoLogico m = Mapeo(id);
        return {static_cast<int>(m.DispositivoX(x)), static_cast<int>(m.DispositivoY(y))};
    }
    // El color está en el píxel o en uno vecino (el trazo de una recta cae a ±1).
    bool ColorCerca(int id, QPoint p, const QColor& color) const
    {
        return redes::ColorCerca(Imagen(id), p.x(), p.y(), color);
    }
    int Contar(int id, const QColor& color) const
    {
        const QImage& imagen = Imagen(id);
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                n += imagen.pixelColor(x, y) == color ? 1 : 0;
        return n;
    }
    int ContarEnFila(int id, int fila, int desde, int hasta, const QColor& color) const
    {
        int n = 0;
        for (int x = desde; x <= hasta; ++x)
            n += Imagen(id).pixelColor(x, fila) == color ? 1 : 0;
        return n;
    }

    CVetraDoc doc;
    std::unique_ptr<CVetraView> vista;
};

TEST(DibujoVetra, FondoEjesReferenciasYEtiquetas)
{
    const VistaPintada v({{0.4}, {3.0}, {20.0}});
    struct Caso {
        int id;
        std::int64_t referencia;
        QColor fondoEtiqueta;
    };
    const Caso casos[] = {{IDC_GRAFICO_ERROR_MAXIMO, 35, kFondo},
                          {IDC_GRAFICO_ERROR_TOTAL, 8, Qt::black},
                          {IDC_GRAFICO_ACIERTOS, 50, Qt::black}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        const QImage& imagen = v.Imagen(c.id);
        EXPECT_EQ(imagen.size(), v.vista->Grafico(c.id)->size());
        EXPECT_EQ(imagen.pixelColor(1, 1), kFondo);
        // Ejes blancos desde el origen: a lo largo de x hasta 100·L y de y hasta 100.
        EXPECT_EQ(imagen.pixelColor(v.Pixel(c.id, 500, 0)), QColor(Qt::white));
        EXPECT_EQ(imagen.pixelColor(v.Pixel(c.id, 0, 90)), QColor(Qt::white));
        EXPECT_EQ(imagen.pixelColor(v.Pixel(c.id, 500, 3)), kFondo);
        // Raya-punto-punto amarilla a su altura, con huecos, antes de la etiqueta.
        const QPoint inicio = v.Pixel(c.id, 0, c.referencia);
        const QPoint etiqueta = v.Pixel(c.id, XEtiquetaGrafico(10, imagen.height()), c.referencia);
        const int amarillos = v.ContarEnFila(c.id, inicio.y(), inicio.x() + 2, etiqueta.x() - 1, kAmarillo);
        EXPECT_GT(amarillos, 5);
        EXPECT_LT(amarillos, etiqueta.x() - inicio.x() - 3);
        // La etiqueta opaca empieza en su esquina, sobre su fondo, y lleva texto amarillo.
        EXPECT_EQ(imagen.pixelColor(etiqueta), c.fondoEtiqueta);
        bool texto = false;
        for (int y = etiqueta.y(); y < std::min(imagen.height(), etiqueta.y() + 16); ++y)
            for (int x = etiqueta.x(); x < std::min(imagen.width(), etiqueta.x() + 24); ++x)
                texto = texto || imagen.pixelColor(x, y) == kAmarillo;
        EXPECT_TRUE(texto);
    }
    // Una sola época: ningún tramo de curva.
    EXPECT_EQ(v.Contar(IDC_GRAFICO_ERROR_MAXIMO, kVerde), 0);
    EXPECT_EQ(v.Contar(IDC_GRAFICO_ERROR_TOTAL, kMagenta), 0);
    EXPECT_EQ(v.Contar(IDC_GRAFICO_ACIERTOS, kCian), 0);
}

TEST(DibujoVetra, ErrorMaximoDe07YAciertosDe50SobreSusReferencias)
{
    const VistaPintada v({{0.7, 0.7}, {9.0, 9.0}, {50.0, 50.0}});
    const std::pair<int, QColor> casos[] = {{IDC_GRAFICO_ERROR_MAXIMO, kVerde}, {IDC_GRAFICO_ACIERTOS, kCian}};
    const std::int64_t alturas[] = {35, 50};
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& [id, color] = casos[k];
        const QPoint izquierda = v.Pixel(id, 0, alturas[k]);
        const QPoint derecha = v.Pixel(id, 100, alturas[k]);
        // La curva va por la fila de la línea de referencia, que sigue amarilla más allá.
        EXPECT_EQ(v.ContarEnFila(id, izquierda.y(), izquierda.x() + 1, derecha.x() - 1, color),
                  derecha.x() - izquierda.x() - 1)
            << id;
        EXPECT_GT(v.ContarEnFila(id, izquierda.y(), derecha.x() + 2, v.Pixel(id, 900, 0).x(), kAmarillo), 5) << id;
    }
    // Un error total de 9 o más: su gráfico sigue oculto.
    EXPECT_TRUE(v.vista->MarcoErrorTotal()->isHidden());
}

TEST(DibujoVetra, ErrorTotalDe20A5BajaDe100A63YDe20A20NoDibujaNada)
{
    const VistaPintada v({{0.5, 0.5}, {20.0, 5.0}, {30.0, 30.0}});
    EXPECT_FALSE(v.vista->MarcoErrorTotal()->isHidden()); // el último baja de 8
    const QPoint arriba = v.Pixel(IDC_GRAFICO_ERROR_TOTAL, 0, 100);
    const QPoint abajo = v.Pixel(IDC_GRAFICO_ERROR_TOTAL, 100, 63);
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ERROR_TOTAL, arriba, kMagenta));
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ERROR_TOTAL, abajo, kMagenta));
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ERROR_TOTAL, (arriba + abajo) / 2, kMagenta));
    EXPECT_FALSE(v.ColorCerca(IDC_GRAFICO_ERROR_TOTAL, v.Pixel(IDC_GRAFICO_ERROR_TOTAL, 100, 100), kMagenta));

    const VistaPintada otra({{0.5, 0.5}, {20.0, 20.0}, {30.0, 30.0}});
    EXPECT_EQ(otra.Contar(IDC_GRAFICO_ERROR_TOTAL, kMagenta), 0);
    EXPECT_TRUE(otra.vista->MarcoErrorTotal()->isHidden());
}

TEST(DibujoVetra, AlRefrescarElTramoDeAciertosQueBajaDe75EmpiezaEn75)
{
    // Al pintar, el tramo 2 empieza en 70; al refrescar, en 75.
    const VistaPintada v({{0.5, 0.5, 0.5}, {9.0, 9.0, 9.0}, {80.0, 70.0, 60.0}});
    const QPoint inicioPintado = v.Pixel(IDC_GRAFICO_ACIERTOS, 100, 70);
    const QPoint inicioRefrescado = v.Pixel(IDC_GRAFICO_ACIERTOS, 100, 75);
    ASSERT_GT(inicioPintado.y() - inicioRefrescado.y(), 3);
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ACIERTOS, inicioPintado, kCian));
    EXPECT_FALSE(v.ColorCerca(IDC_GRAFICO_ACIERTOS, inicioRefrescado + QPoint(1, 0), kCian));

    v.vista->OnUpdate(); // sobre lo pintado, sin borrar
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ACIERTOS, inicioRefrescado + QPoint(1, 0), kCian));
    EXPECT_TRUE(v.ColorCerca(IDC_GRAFICO_ACIERTOS, inicioPintado, kCian));

    v.vista->OnDraw(); // pintar de nuevo lo deja como al principio
    EXPECT_FALSE(v.ColorCerca(IDC_GRAFICO_ACIERTOS, inicioRefrescado + QPoint(1, 0), kCian));
}

TEST(DibujoVetra, MostrarLaVistaPintaLosGraficos)
{
    const VistaPintada v({{0.7, 0.7}, {5.0, 5.0}, {50.0, 50.0}});
    v.vista->MarcoErrorTotal()->hide();
    const QImage imagen = v.vista->grab().toImage();
    EXPECT_FALSE(v.vista->MarcoErrorTotal()->isHidden());
    const QPoint esquina = v.vista->Grafico(IDC_GRAFICO_ACIERTOS)->mapTo(v.vista.get(), QPoint(1, 1));
    EXPECT_EQ(imagen.pixelColor(esquina), kFondo);
}

} // namespace

} // namespace redes::vetra

// Los gráficos de la vista de pelca en sus píxeles con valores que no caben
// en un gráfico: el tramo hacia un valor enorme o infinito sube y se sale por
// arriba, y el que sale de un error total enorme empieza en su tope; ninguno
// da la vuelta por debajo del eje. Y las etiquetas de las referencias, que
// se ven enteras aunque el objetivo esté en el eje.

#include "qt/ColorCerca.h"

#include "pelca/COndalDoc.h"
#include "tests/pelca/AccesoPerceptron.h"
#include "pelca/qt/COndalView.h"
#include "pelca/qt/GraficosPelca.h"
#include "plataforma/qt/CControlGrafico.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

namespace redes::pelca {

namespace {

using V = COndalView;

TEST(DibujoPelca, ValoresEnormesSeSalenPorArriba)
{
    COndalDoc doc;
    Contenido(doc).m_nEntradas = 4;
    Contenido(doc).m_nOcultas = 10;
    Contenido(doc).m_nSalidas = 3;
    Contenido(doc).m_maxEpocas = 10;
    Contenido(doc).m_errorMaximo = 0.7;
    const struct {
        CArrayReales& historial;
        double primero, segundo;
    } historias[] = {
        {Contenido(doc).m_historialErrorMaximo, 0.5, std::numeric_limits<double>::infinity()},
        {Contenido(doc).m_historialAciertos, 50.0, 1e300},
        {Contenido(doc).m_historialErrorTotal, 1e300, 2.0},
    };
    for (const auto& h : historias) {
        ASSERT_TRUE(h.historial.Redimensionar(10));
        h.historial.m_pValores[0] = h.primero;
        h.historial.m_pValores[1] = h.segundo;
    }
    Contenido(doc).m_epocasRegistradas = 2;
    Publicar(doc);
    COndalView vista(doc);

    // Cada curva pasa por este punto de la vertical del origen, cerca de lo alto.
    const struct {
        int id;
        QColor color;
        std::int64_t y;
    } graficos[] = {
        {V::IDC_GRAFICO_ERROR_MAXIMO, QColor(125, 255, 50), 105},
        {V::IDC_GRAFICO_ACIERTOS, QColor(255, 0, 255), 105},
        {V::IDC_GRAFICO_ERROR_TOTAL, QColor(0, 255, 255), 100},
    };
    const auto comprobar = [&] {
        for (const auto& g : graficos) {
            SCOPED_TRACE(g.id);
            const CControlGrafico* control = vista.Grafico(g.id);
            const QImage& imagen = control->Imagen();
            const MapeoLogico mapeo = MapeoGraficoPelca(control->width(), control->height(), 10);
            const int x0 = static_cast<int>(mapeo.DispositivoX(0));
            EXPECT_TRUE(ColorCerca(imagen, x0, static_cast<int>(mapeo.DispositivoY(g.y)), g.color));
            int debajo = 0;
            for (int y = static_cast<int>(mapeo.DispositivoY(0)) + 2; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    debajo += imagen.pixelColor(x, y) == g.color ? 1 : 0;
            EXPECT_EQ(debajo, 0);
        }
    };
    vista.OnInitialUpdate(); // al refrescar
    comprobar();
    vista.OnDraw(); // al repintar
    comprobar();
}

// La etiqueta va con su esquina en la referencia; si así se saliera del
// gráfico (un objetivo bajo la deja bajo el eje, en un margen más bajo que el
// texto) se mueve sólo lo justo para caber.
TEST(DibujoPelca, LasEtiquetasDeReferenciaSeVenEnteras)
{
    const QColor amarillo(255, 255, 0);
    for (const double objetivo : {0.0, 0.1, 0.3, 0.7, 1.0}) {
        COndalDoc doc;
        Contenido(doc).m_nEntradas = 4;
        Contenido(doc).m_nOcultas = 10;
        Contenido(doc).m_nSalidas = 3;
        Contenido(doc).m_maxEpocas = 100;
        Contenido(doc).m_errorMaximo = objetivo;
        Publicar(doc);
        COndalView vista(doc);
        vista.OnDraw();
        const struct {
            int id;
            std::int64_t referencia;
        } graficos[] = {
            {V::IDC_GRAFICO_ERROR_MAXIMO, static_cast<std::int64_t>(50 * objetivo)},
            {V::IDC_GRAFICO_ERROR_TOTAL, static_cast<std::int64_t>(12.5 * objetivo)},
            {V::IDC_GRAFICO_ACIERTOS, 50},
        };
        for (const auto& g : graficos) {
            SCOPED_TRACE(testing::Message() << "objetivo " << objetivo << ", gráfico " << g.id);
            const CControlGrafico* control = vista.Grafico(g.id);
            const QRect dentro = control->rect().adjusted(1, 1, -1, -1);
            const QRect etiqueta = vista.EtiquetaReferencia(g.id);
            ASSERT_FALSE(etiqueta.isEmpty());
            EXPECT_TRUE(dentro.contains(etiqueta)) << etiqueta.bottom() << " bajo " << dentro.bottom();
            const MapeoLogico mapeo = MapeoGraficoPelca(control->width(), control->height(), 100);
            const int alto = control->height();
            const std::int64_t xEtiqueta =
                g.id == V::IDC_GRAFICO_ACIERTOS ? XEtiquetaAciertos(alto, 100) : XEtiquetaError(alto, 100);
            const QPoint esquina(static_cast<int>(mapeo.DispositivoX(xEtiqueta)),
                                 static_cast<int>(mapeo.DispositivoY(g.referencia)));
            EXPECT_TRUE(etiqueta.left() == esquina.x() ||
                        (etiqueta.left() < esquina.x() && etiqueta.right() == dentro.right()))
                << etiqueta.left() << " frente a " << esquina.x();
            EXPECT_TRUE(etiqueta.top() == esquina.y() ||
                        (etiqueta.top() < esquina.y() && etiqueta.bottom() == dentro.bottom()))
                << etiqueta.top() << " frente a " << esquina.y();
            int amarillos = 0;
            for (int y = etiqueta.top(); y <= etiqueta.bottom(); ++y)
                for (int x = etiqueta.left(); x <= etiqueta.right(); ++x)
                    amarillos += control->Imagen().pixelColor(x, y) == amarillo ? 1 : 0;
            EXPECT_GT(amarillos, 0);
        }
    }
}

} // namespace

} // namespace redes::pelca

// Los gráficos de la vista de pelca en sus píxeles con valores que no caben
// en un gráfico: el tramo hacia un valor enorme o infinito sube y se sale por
// arriba, y el que sale de un error total enorme empieza en su tope; ninguno
// da la vuelta por debajo del eje.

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

} // namespace

} // namespace redes::pelca

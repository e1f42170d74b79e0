// Aritmética propia de los gráficos de pelca, sin pantalla: el mapeo y la
// posición de las etiquetas de referencia.

#include "pelca/qt/GraficosPelca.h"

#include <gtest/gtest.h>

namespace redes::pelca {

namespace {

TEST(GraficosPelca, MapeoSegunElLimiteDeEpocas)
{
    // 1,1·100 es 110,00000000000001 y 1,1·400 es 440,00000000000006: el techo sube uno.
    const MapeoLogico cien = MapeoGraficoPelca(171, 125, 100);
    EXPECT_EQ(cien.ventanaX, 11100);
    EXPECT_EQ(cien.ventanaY, 110);
    EXPECT_EQ(cien.vistaX, 171);
    EXPECT_EQ(cien.vistaY, -125);
    EXPECT_EQ(cien.origenX, 9);        // ceil(8,55)
    EXPECT_EQ(cien.origenY, 125 - 7);  // ceil(6,25)
    EXPECT_EQ(MapeoGraficoPelca(171, 125, 400).ventanaX, 44100);
    EXPECT_EQ(MapeoGraficoPelca(171, 125, 10).ventanaX, 1100); // 1,1·10 es 11 exacto
}

TEST(GraficosPelca, EtiquetasDeReferencia)
{
    EXPECT_EQ(XEtiquetaError(125, 100), 9375);
    EXPECT_EQ(XEtiquetaAciertos(125, 100), 9375);
    EXPECT_EQ(XEtiquetaError(125, 7), 656);   // 2625 / 4, entero
    EXPECT_EQ(XEtiquetaAciertos(125, 7), 625); // (21 / 4) · 125
}

} // namespace

} // namespace redes::pelca

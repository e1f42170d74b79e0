// Los números de los gráficos de vetra: ventana lógica, origen, alturas de
// los puntos y qué tramos se dibujan, calculados a mano.

#include "vetra/qt/GraficosVetra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace redes::vetra {

namespace {

TEST(GraficosVetra, VentanaLogicaConElProductoEnDoble)
{
    // 10 × 1,1 da 11 exacto en doble; 50, 100 y 400 dan un poco más y suben.
    const std::pair<std::uint32_t, std::int64_t> casos[] = {
        {1, 200}, {10, 1100}, {50, 5600}, {60, 6600}, {100, 11100}, {400, 44100}};
    for (const auto& [limite, ancho] : casos)
        EXPECT_EQ(AnchoVentanaGrafico(limite), ancho) << limite;
}

TEST(GraficosVetra, MapeoConElOrigenAUnVigesimoDeLosBordes)
{
    const MapeoLogico mapeo = MapeoGrafico(60, 180, 130);
    EXPECT_EQ(mapeo.ventanaX, 6600);
    EXPECT_EQ(mapeo.ventanaY, 110);
    EXPECT_EQ(mapeo.vistaX, 180);
    EXPECT_EQ(mapeo.vistaY, -130);
    EXPECT_EQ(mapeo.origenX, 9);         // ⌈180/20⌉
    EXPECT_EQ(mapeo.origenY, 130 - 7);   // ⌈130/20⌉ por encima del borde inferior
    EXPECT_EQ(mapeo.DispositivoX(0), 9);
    EXPECT_EQ(mapeo.DispositivoY(110), 123 - 130);
    EXPECT_EQ(MapeoGrafico(10, 181, 121).origenX, 10);
    EXPECT_EQ(MapeoGrafico(10, 181, 121).origenY, 121 - 7);
    // La etiqueta: ⌊11·L·h/20⌋ = 0,55 · 60 · 130 = 4290.
    EXPECT_EQ(XEtiquetaGrafico(60, 130), 4290);
    EXPECT_EQ(XEtiquetaGrafico(7, 133), 512); // 512,05
}

TEST(GraficosVetra, AlturasDeLosPuntos)
{
    EXPECT_EQ(AlturaErrorMaximo(0.7), 35); // sobre la línea de referencia
    EXPECT_EQ(AlturaErrorMaximo(0.0), 0);
    EXPECT_EQ(AlturaErrorMaximo(0.701), 36);
    EXPECT_EQ(AlturaErrorMaximo(2.3), 115); // por encima del gráfico: lo recorta el control
    EXPECT_EQ(AlturaErrorTotal(0.7), 9);
    EXPECT_EQ(AlturaErrorTotal(5.0), 63);
    EXPECT_EQ(AlturaErrorTotal(20.0), 100); // como mucho 100
    EXPECT_EQ(AlturaAciertos(50.0), 50);
    EXPECT_EQ(AlturaAciertos(66.6667), 66);
    EXPECT_EQ(AlturaAciertos(100.0), 100);

    // Valores que no caben en un entero no rompen la conversión.
    const double infinito = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_GT(AlturaErrorMaximo(infinito), 110);
    EXPECT_LT(AlturaErrorMaximo(nan), 0);
    EXPECT_EQ(AlturaErrorTotal(infinito), 100);
    EXPECT_LT(AlturaErrorTotal(nan), 0);
    EXPECT_LT(AlturaAciertos(-infinito), 0);
}

TEST(GraficosVetra, TramosDelErrorTotalYSuGrafico)
{
    EXPECT_TRUE(TramoErrorTotalVisible(20.0, 5.0));   // de 100 a 63
    EXPECT_FALSE(TramoErrorTotalVisible(20.0, 20.0));
    EXPECT_TRUE(TramoErrorTotalVisible(7.9, 20.0));   // ⌈98,75⌉ = 99 cabe
    EXPECT_FALSE(TramoErrorTotalVisible(7.95, 9.0));  // ⌈99,375⌉ = 100 ya no
    EXPECT_FALSE(TramoErrorTotalVisible(std::nan(""), std::nan("")));
    EXPECT_TRUE(MostrarErrorTotal(7.99));
    EXPECT_FALSE(MostrarErrorTotal(8.0));
    EXPECT_FALSE(MostrarErrorTotal(std::nan("")));
}

TEST(GraficosVetra, ComienzoDeLosTramosDeAciertosAlRefrescar)
{
    // Sólo cuando el tramo anterior empezaba por encima de 75 y la tasa baja de 75.
    EXPECT_EQ(InicioTramoAciertosRefresco(80, 70.5), 75);
    EXPECT_EQ(InicioTramoAciertosRefresco(75, 70.5), 70);
    EXPECT_EQ(InicioTramoAciertosRefresco(80, 75.0), 75);
    EXPECT_EQ(InicioTramoAciertosRefresco(80, 90.2), 90);
    EXPECT_EQ(InicioTramoAciertosRefresco(20, 30.9), 30);
}

} // namespace

} // namespace redes::vetra

// Los números propios de los gráficos de vetra: ventana lógica, origen y
// etiqueta, calculados a mano.

#include "vetra/qt/GraficosVetra.h"

#include <gtest/gtest.h>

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

} // namespace

} // namespace redes::vetra

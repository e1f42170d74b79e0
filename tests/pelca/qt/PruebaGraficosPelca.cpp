// Aritmética de los gráficos de pelca, sin pantalla: mapeo, alturas,
// referencias y los segmentos de las curvas con sus topes y la regla de 75.

#include "pelca/qt/GraficosPelca.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(GraficosPelca, AlturasReferenciasYEtiquetas)
{
    EXPECT_EQ(AlturaErrorMaximo(2.0), 100);
    EXPECT_EQ(AlturaErrorMaximo(0.701), 36);
    EXPECT_EQ(AlturaAciertos(99.9), 99);
    EXPECT_EQ(AlturaErrorTotal(8.0), 100);
    EXPECT_EQ(AlturaErrorTotal(0.01), 1);
    EXPECT_EQ(ReferenciaErrorMaximo(0.7), 35);
    EXPECT_EQ(ReferenciaErrorTotal(0.7), 8);
    EXPECT_EQ(XEtiquetaError(125, 100), 9375);
    EXPECT_EQ(XEtiquetaAciertos(125, 100), 9375);
    EXPECT_EQ(XEtiquetaError(125, 7), 656);   // 2625 / 4, entero
    EXPECT_EQ(XEtiquetaAciertos(125, 7), 625); // (21 / 4) · 125
}

struct Historia {
    std::vector<double> errorMaximo, aciertos, errorTotal;
    CurvasPelca Curvas(VarianteAciertos variante) const
    {
        return CalcularCurvas(errorMaximo.data(), aciertos.data(), errorTotal.data(),
                              static_cast<std::uint32_t>(errorMaximo.size()), variante);
    }
};

TEST(GraficosPelca, UnaEpocaNoDibujaNada)
{
    const CurvasPelca c = Historia{{0.5}, {50}, {1}}.Curvas(VarianteAciertos::EnVivo);
    EXPECT_TRUE(c.errorMaximo.empty());
    EXPECT_TRUE(c.aciertos.empty());
    EXPECT_TRUE(c.errorTotal.empty());
}

TEST(GraficosPelca, ErrorTotalTopadoEn8)
{
    // 4 → 10: desde 50, topado a 8 (altura 100). 10 → 12: desde el techo y
    // sin bajar de 8, nada. 12 → 2: desde 150, llevado al techo.
    const Historia h{{1, 1, 1, 1}, {0, 0, 0, 0}, {4, 10, 12, 2}};
    const CurvasPelca c = h.Curvas(VarianteAciertos::Repintado);
    EXPECT_EQ(c.errorTotal, (std::vector<Segmento>{{0, 50, 100, 100}, {200, 100, 300, 25}}));
    EXPECT_EQ(h.errorTotal[1], 10.0); // la historia no cambia
}

TEST(GraficosPelca, TramoBajoElTopeSeDibujaDosVeces)
{
    const CurvasPelca c = Historia{{1, 1}, {0, 0}, {4, 2}}.Curvas(VarianteAciertos::EnVivo);
    ASSERT_EQ(c.errorTotal.size(), 2u);
    EXPECT_EQ(c.errorTotal[0], (Segmento{0, 50, 100, 25}));
    EXPECT_EQ(c.errorTotal[1], (Segmento{0, 50, 100, 25}));
    EXPECT_EQ(c.errorMaximo, (std::vector<Segmento>{{0, 50, 100, 50}}));
}

TEST(GraficosPelca, AciertosEnVivoYAlRepintar)
{
    // 80 → 60 → 70: en vivo el último tramo sale de 75, al repintar de 60.
    const Historia h{{1, 1, 1}, {80, 60, 70}, {1, 1, 1}};
    const CurvasPelca vivo = h.Curvas(VarianteAciertos::EnVivo);
    const CurvasPelca repintado = h.Curvas(VarianteAciertos::Repintado);
    EXPECT_EQ(vivo.aciertos, (std::vector<Segmento>{{0, 80, 100, 60}, {100, 75, 200, 70}}));
    EXPECT_EQ(repintado.aciertos, (std::vector<Segmento>{{0, 80, 100, 60}, {100, 60, 200, 70}}));
}

} // namespace

} // namespace redes::pelca

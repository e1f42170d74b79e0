// Los ejes de la ventana de gráficas, sin pantalla: posiciones en escala
// lineal y logarítmica, ampliar con un rectángulo o con la rueda, el margen
// alrededor de los datos (también planos o enormes), el rango de épocas del
// historial entero y el paso de las marcas.

#include "shell/EscalasGrafica.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace redes {

namespace {

constexpr auto kLineal = EscalaEje::Lineal;
constexpr auto kLog = EscalaEje::Logaritmica;
constexpr double kMayor = std::numeric_limits<double>::max();

void ExpectRango(const RangoEje& obtenido, const RangoEje& esperado, const char* caso)
{
    EXPECT_NEAR(obtenido.minimo, esperado.minimo, 1e-9 * std::fabs(esperado.minimo) + 1e-12) << caso;
    EXPECT_NEAR(obtenido.maximo, esperado.maximo, 1e-9 * std::fabs(esperado.maximo) + 1e-12) << caso;
}

TEST(EscalasGrafica, PosicionesEnLinealYLogaritmica)
{
    EXPECT_DOUBLE_EQ(ValorEnFraccion({0, 200}, kLineal, 0.25), 50);
    EXPECT_DOUBLE_EQ(ValorEnFraccion({0.001, 10}, kLog, 0.25), 0.01);
    EXPECT_DOUBLE_EQ(ValorEnFraccion({0.001, 10}, kLog, 1.0), 10);
    EXPECT_DOUBLE_EQ(FraccionDeValor({0.001, 10}, kLog, 1.0), 0.75);
    EXPECT_DOUBLE_EQ(FraccionDeValor({-1, 3}, kLineal, 0.0), 0.25);
}

TEST(EscalasGrafica, AmpliarConUnRectanguloEnCualquierSentido)
{
    ExpectRango(Subrango({0, 100}, kLineal, 0.2, 0.6), {20, 60}, "lineal");
    ExpectRango(Subrango({0, 100}, kLineal, 0.6, 0.2), {20, 60}, "al revés");
    ExpectRango(Subrango({1e-4, 1}, kLog, 0.25, 0.75), {1e-3, 1e-1}, "logarítmica");
    // Las épocas nunca quedan más estrechas que una, alrededor del centro.
    ExpectRango(Subrango({1, 11}, kLineal, 0.5, 0.52, 1.0), {5.6, 6.6}, "una época");
    // Un rectángulo sin alto deja el rango como estaba.
    ExpectRango(Subrango({0, 100}, kLineal, 0.3, 0.3), {0, 100}, "sin alto");
}

TEST(EscalasGrafica, LaRuedaNoMueveLoQueHayBajoElPuntero)
{
    const struct {
        RangoEje rango;
        EscalaEje escala;
        double fraccion, factor;
    } casos[] = {
        {{0, 100}, kLineal, 0.25, 0.5}, {{1, 1000}, kLineal, 0.9, 2.0}, {{1e-6, 1}, kLog, 0.3, 0.8},
        {{-50, 50}, kLineal, 0.0, 0.8}, {{1e-3, 1e3}, kLog, 1.0, 1.25},
    };
    for (const auto& c : casos) {
        const double fijo = ValorEnFraccion(c.rango, c.escala, c.fraccion);
        const RangoEje nuevo = AmpliarAlrededor(c.rango, c.escala, c.fraccion, c.factor);
        EXPECT_NEAR(FraccionDeValor(nuevo, c.escala, fijo), c.fraccion, 1e-12) << c.rango.maximo;
        const double anchoAntes = c.escala == kLog ? std::log10(c.rango.maximo / c.rango.minimo) : c.rango.Ancho();
        const double anchoDespues = c.escala == kLog ? std::log10(nuevo.maximo / nuevo.minimo) : nuevo.Ancho();
        EXPECT_NEAR(anchoDespues, anchoAntes * c.factor, 1e-9 * anchoAntes) << c.rango.maximo;
    }
    // Alejar sin fin no sale de los doubles: el último rango válido se queda.
    RangoEje rango{0, 1};
    for (int i = 0; i < 5000; ++i)
        rango = AmpliarAlrededor(rango, kLineal, 0.5, 1.25);
    EXPECT_TRUE(RangoValido(rango, kLineal));
    RangoEje cerca{0, 1};
    for (int i = 0; i < 5000; ++i)
        cerca = AmpliarAlrededor(cerca, kLineal, 0.5, 0.8);
    EXPECT_TRUE(RangoValido(cerca, kLineal));
    EXPECT_GT(cerca.Ancho(), 0);
}

TEST(EscalasGrafica, MargenAlrededorDeLosDatos)
{
    const struct {
        const char* caso;
        RangoEje extremos;
        EscalaEje escala;
        RangoEje esperado;
    } casos[] = {
        {"lineal", {0, 10}, kLineal, {-0.5, 10.5}},
        {"plano", {3, 3}, kLineal, {2.7, 3.3}},
        {"plano en 0", {0, 0}, kLineal, {-1, 1}},
        {"plano negativo", {-2, -2}, kLineal, {-2.2, -1.8}},
        {"logarítmica", {1e-3, 10}, kLog, {std::pow(10.0, -3.2), std::pow(10.0, 1.2)}},
        {"plano en logarítmica", {4, 4}, kLog, {2, 8}},
        // Sin desbordar: el margen no se calcula con la diferencia.
        {"enorme", {-kMayor, kMayor}, kLineal, {-kMayor, kMayor}},
    };
    for (const auto& c : casos) {
        const RangoEje rango = ConMargen(c.extremos, c.escala);
        ExpectRango(rango, c.esperado, c.caso);
        EXPECT_TRUE(RangoValido(rango, c.escala)) << c.caso;
    }
}

TEST(EscalasGrafica, EpocasDelHistorialEntero)
{
    EXPECT_EQ(EpocasDelHistorial(0, 400), (RangoEje{1, 400}));
    EXPECT_EQ(EpocasDelHistorial(0, 1), (RangoEje{1, 2}));
    EXPECT_EQ(EpocasDelHistorial(1, 400), (RangoEje{0.5, 1.5}));
    EXPECT_EQ(EpocasDelHistorial(2, 400), (RangoEje{1, 2}));
    EXPECT_EQ(EpocasDelHistorial(1000000, 1000000), (RangoEje{1, 1000000}));
}

TEST(EscalasGrafica, PasoRedondoDeLasMarcas)
{
    const struct {
        RangoEje rango;
        int marcas;
        bool enteros;
        double paso;
    } casos[] = {
        {{1, 100}, 10, true, 10},  {{1, 7}, 10, true, 1},      {{0.5, 1.5}, 10, true, 1},
        {{1, 1e6}, 10, true, 1e5}, {{0, 0.013}, 8, false, 0.002}, {{0, 100}, 8, false, 20},
        {{0.49, 0.51}, 8, false, 0.005},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(PasoMarcas(c.rango, c.marcas, c.enteros), c.paso) << c.rango.maximo;
}

TEST(EscalasGrafica, MarcasLogaritmicasLegibles)
{
    using V = std::vector<double>;
    const struct {
        RangoEje rango;
        V marcas;
    } casos[] = {
        // Pocas décadas: 1, 2 y 5 de cada una.
        {{0.66, 7.3}, {1, 2, 5}},
        {{0.04, 0.9}, {0.05, 0.1, 0.2, 0.5}},
        // Demasiadas para 1, 2 y 5: las potencias de 10.
        {{6.3e-4, 15.8}, {1e-3, 1e-2, 1e-1, 1, 10}},
        // Muchas décadas: una potencia de cada pocas.
        {{1e-12, 1e6}, {1e-12, 1e-9, 1e-6, 1e-3, 1, 1e3, 1e6}},
        // Menos de una década sin 1, 2 ni 5 dentro: pasos lineales.
        {{1.01, 1.05}, {1.01, 1.02, 1.03, 1.04, 1.05}},
        {{0, 1}, {}},
    };
    for (const auto& c : casos) {
        const V marcas = MarcasLogaritmicas(c.rango, 8);
        ASSERT_EQ(marcas.size(), c.marcas.size()) << c.rango.minimo;
        for (std::size_t i = 0; i < marcas.size(); ++i)
            EXPECT_NEAR(marcas[i], c.marcas[i], 1e-12 * c.marcas[i]) << c.rango.minimo << " " << i;
    }
}

} // namespace

} // namespace redes

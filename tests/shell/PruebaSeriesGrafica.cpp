// Lo que se dibuja de cada curva en la ventana de gráficas, sin pantalla:
// tramos cortados por valores no finitos y, en escala logarítmica, por los
// que no son positivos; una época sola como marca; el rango de épocas con
// sus vecinas; la reducción de un historial largo, que conserva los picos y
// los extremos de cada tramo; y los extremos de los valores para los ejes.

#include "shell/SeriesGrafica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace redes {

namespace {

using C = CurvaHistorial;
using Puntos = std::vector<PuntoSerie>;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

// Un historial de vetra o pelca con los mismos valores en las tres curvas,
// o de nodra (sólo aciertos, en tanto por uno).
struct Historial {
    std::vector<double> valores;
    bool nodra = false;

    HistorialGraficas Graficas() const
    {
        HistorialGraficas h;
        h.longitud = static_cast<std::uint32_t>(valores.size());
        h.curvas.conErrores = !nodra;
        h.curvas.errorMaximo = h.curvas.errorTotal = h.curvas.aciertos = valores.data();
        h.curvas.aciertosEnTantoPorUno = nodra;
        return h;
    }
};

SerieGrafica Serie(const std::vector<double>& valores, EscalaEje escala, RangoEje epocas = {},
                   std::uint32_t columnas = 1000, C curva = C::ErrorMaximo)
{
    const Historial h{valores};
    if (epocas == RangoEje{})
        epocas = EpocasDelHistorial(static_cast<std::uint32_t>(valores.size()), 0);
    return SerieDelHistorial(h.Graficas(), curva, epocas, escala, columnas);
}

TEST(SeriesGrafica, LosValoresQueNoSeDibujanCortanLaLinea)
{
    const std::vector<double> valores = {1, 2, kNan, 3, 4, kInf, 5, -kInf, 0, -2, 6};
    const struct {
        EscalaEje escala;
        std::vector<Puntos> tramos;
        Puntos sueltos;
    } casos[] = {
        {EscalaEje::Lineal,
         {{{1, 1}, {2, 2}}, {{4, 3}, {5, 4}}, {{9, 0}, {10, -2}, {11, 6}}},
         {{7, 5}}},
        // En logarítmica el 0 y el −2 también cortan: 5 y 6 quedan solos.
        {EscalaEje::Logaritmica, {{{1, 1}, {2, 2}}, {{4, 3}, {5, 4}}}, {{7, 5}, {11, 6}}},
    };
    for (const auto& c : casos) {
        const SerieGrafica serie = Serie(valores, c.escala);
        EXPECT_EQ(serie.tramos, c.tramos) << static_cast<int>(c.escala);
        EXPECT_EQ(serie.sueltos, c.sueltos) << static_cast<int>(c.escala);
    }
}

TEST(SeriesGrafica, UnaEpocaEsUnaMarcaYNadaEsNada)
{
    const SerieGrafica una = Serie({0.25}, EscalaEje::Lineal);
    EXPECT_TRUE(una.tramos.empty());
    EXPECT_EQ(una.sueltos, (Puntos{{1, 0.25}}));
    const SerieGrafica ninguna = Serie({}, EscalaEje::Lineal, {1, 10});
    EXPECT_TRUE(ninguna.tramos.empty());
    EXPECT_TRUE(ninguna.sueltos.empty());
    const SerieGrafica noFinita = Serie({kNan}, EscalaEje::Lineal);
    EXPECT_TRUE(noFinita.tramos.empty());
    EXPECT_TRUE(noFinita.sueltos.empty());
}

TEST(SeriesGrafica, ElRangoLlevaLasEpocasVecinasParaLlegarAlBorde)
{
    std::vector<double> valores(30);
    for (std::size_t i = 0; i < valores.size(); ++i)
        valores[i] = static_cast<double>(i + 1) * 10;
    const struct {
        RangoEje epocas;
        double primera, ultima;
    } casos[] = {
        {{10.5, 20.2}, 10, 21},
        {{10, 20}, 9, 21},
        {{-5, 3}, 1, 4},
        {{28.5, 40}, 28, 30},
    };
    for (const auto& c : casos) {
        const SerieGrafica serie = Serie(valores, EscalaEje::Lineal, c.epocas);
        ASSERT_EQ(serie.tramos.size(), 1u) << c.epocas.minimo;
        EXPECT_EQ(serie.tramos[0].front(), (PuntoSerie{c.primera, c.primera * 10})) << c.epocas.minimo;
        EXPECT_EQ(serie.tramos[0].back(), (PuntoSerie{c.ultima, c.ultima * 10})) << c.epocas.minimo;
        EXPECT_EQ(serie.tramos[0].size(), static_cast<std::size_t>(c.ultima - c.primera + 1)) << c.epocas.minimo;
    }
    // Un rango más allá del historial no tiene nada.
    EXPECT_TRUE(Serie(valores, EscalaEje::Lineal, {40, 50}).tramos.empty());
    EXPECT_TRUE(Serie(valores, EscalaEje::Lineal, {kNan, 50}).tramos.empty());
}

TEST(SeriesGrafica, LosAciertosDeNodraSeDibujanEnTantoPorCiento)
{
    const Historial nodra{{0.5, 0.25, 1.0}, true};
    const SerieGrafica serie = SerieDelHistorial(nodra.Graficas(), C::Aciertos, {1, 3}, EscalaEje::Lineal, 100);
    EXPECT_EQ(serie.tramos, (std::vector<Puntos>{{{1, 50}, {2, 25}, {3, 100}}}));
    EXPECT_TRUE(SerieDelHistorial(nodra.Graficas(), C::ErrorMaximo, {1, 3}, EscalaEje::Lineal, 100).tramos.empty());
}

TEST(SeriesGrafica, LaReduccionConservaLosPicosYLosExtremosDeCadaTramo)
{
    // Un millón de épocas: una curva que baja con ruido, un pico, un valle y
    // un hueco de no números en medio.
    constexpr std::uint32_t n = 1000000;
    std::vector<double> valores(n);
    for (std::uint32_t i = 0; i < n; ++i)
        valores[i] = 1.0 / (1.0 + i * 1e-4) + 0.01 * std::sin(i * 0.7);
    valores[123457] = 50.0;
    valores[765431] = -7.0;
    for (std::uint32_t i = 400000; i < 400100; ++i)
        valores[i] = kNan;
    constexpr std::uint32_t columnas = 800;
    const SerieGrafica serie = Serie(valores, EscalaEje::Lineal, {}, columnas);

    ASSERT_EQ(serie.tramos.size(), 2u);
    EXPECT_TRUE(serie.sueltos.empty());
    std::size_t puntos = 0;
    for (const Puntos& tramo : serie.tramos) {
        puntos += tramo.size();
        EXPECT_TRUE(std::is_sorted(tramo.begin(), tramo.end(),
                                   [](const PuntoSerie& a, const PuntoSerie& b) { return a.epoca <= b.epoca; }));
    }
    // Como mucho cuatro puntos por columna y tramo: se redibuja deprisa.
    EXPECT_LE(puntos, 4u * (columnas + 2) * 2);
    const auto contiene = [&](const Puntos& tramo, double epoca) {
        return std::any_of(tramo.begin(), tramo.end(), [&](const PuntoSerie& p) {
            return p.epoca == epoca && p.valor == valores[static_cast<std::size_t>(epoca) - 1];
        });
    };
    // Los extremos de cada tramo junto al hueco, el pico y el valle.
    EXPECT_EQ(serie.tramos[0].front().epoca, 1);
    EXPECT_EQ(serie.tramos[0].back().epoca, 400000);
    EXPECT_EQ(serie.tramos[1].front().epoca, 400101);
    EXPECT_EQ(serie.tramos[1].back().epoca, n);
    EXPECT_TRUE(contiene(serie.tramos[0], 123458));
    EXPECT_TRUE(contiene(serie.tramos[1], 765432));
    // Cada columna conserva su mínimo y su máximo: el contorno dibujado es
    // el de la curva entera (con una columna de holgura en cada borde).
    const std::size_t porColumna = n / columnas;
    for (std::size_t c = 1; c + 2 < columnas; c += 37) {
        if ((c - 1) * porColumna < 400100 && (c + 2) * porColumna > 400000)
            continue; // alrededor del hueco
        const auto desde = valores.begin() + static_cast<std::ptrdiff_t>(c * porColumna);
        const auto [menor, mayor] = std::minmax_element(desde, desde + static_cast<std::ptrdiff_t>(porColumna));
        double menorDibujado = kInf, mayorDibujado = -kInf;
        for (const Puntos& tramo : serie.tramos) {
            for (const PuntoSerie& p : tramo) {
                if (p.epoca > static_cast<double>((c - 1) * porColumna) && p.epoca <= static_cast<double>((c + 2) * porColumna)) {
                    menorDibujado = std::min(menorDibujado, p.valor);
                    mayorDibujado = std::max(mayorDibujado, p.valor);
                }
            }
        }
        EXPECT_LE(menorDibujado, *menor) << "columna " << c;
        EXPECT_GE(mayorDibujado, *mayor) << "columna " << c;
    }
}

TEST(SeriesGrafica, UnTramoQueCabeEnUnaColumnaSeDibujaComoMarcas)
{
    // 100 épocas en 10 columnas: el tramo 3..5 (entre dos no números) cabe
    // en la primera columna; el de 6 en adelante cruza todas.
    std::vector<double> valores(100, 1.0);
    valores[1] = kNan;
    valores[5] = kNan;
    valores[3] = 2.0;
    const SerieGrafica serie = Serie(valores, EscalaEje::Lineal, {}, 10);
    EXPECT_EQ(serie.sueltos, (Puntos{{1, 1}, {3, 1}, {4, 2}, {5, 1}}));
    ASSERT_EQ(serie.tramos.size(), 1u);
    EXPECT_EQ(serie.tramos[0].front(), (PuntoSerie{7, 1}));
    EXPECT_EQ(serie.tramos[0].back(), (PuntoSerie{100, 1}));
}

TEST(SeriesGrafica, ExtremosDeLoQueSeDibujaEnElRango)
{
    const std::vector<double> valores = {5, kNan, 0.5, -1, kInf, 3, 0, 9};
    const Historial h{valores};
    const struct {
        RangoEje epocas;
        EscalaEje escala;
        std::optional<RangoEje> extremos;
    } casos[] = {
        {{1, 8}, EscalaEje::Lineal, RangoEje{-1, 9}},
        {{1, 8}, EscalaEje::Logaritmica, RangoEje{0.5, 9}},
        // Sólo las épocas dentro del rango, no las vecinas.
        {{2.5, 7}, EscalaEje::Lineal, RangoEje{-1, 3}},
        {{2.5, 7}, EscalaEje::Logaritmica, RangoEje{0.5, 3}},
        {{4, 5}, EscalaEje::Logaritmica, std::nullopt},
        {{10, 20}, EscalaEje::Lineal, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtremosDelHistorial(h.Graficas(), C::ErrorTotal, c.epocas, c.escala), c.extremos)
            << c.epocas.minimo << " " << static_cast<int>(c.escala);
}

} // namespace

} // namespace redes

// Curvas del historial en los gráficos de pelca y vetra, calculadas a mano:
// alturas de los puntos y de las referencias, qué tramos se dibujan y desde
// dónde, con las reglas de cada programa, y valores que no caben en un entero.

#include "shell/CurvasHistorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace redes {

namespace {

using C = CurvaHistorial;
using Tramos = std::vector<TramoCurva>;

constexpr ReglasCurvas kSuelo{ReglasCurvas::EnteroAciertos::Suelo, false};      // las de vetra
constexpr ReglasCurvas kTruncadoYDoble{ReglasCurvas::EnteroAciertos::Truncado, true}; // las de pelca
const ReglasCurvas kLasDos[] = {kSuelo, kTruncadoYDoble};

constexpr double kInfinito = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

Tramos Calcular(C curva, const std::vector<double>& valores, const ReglasCurvas& reglas,
                VarianteAciertos variante = VarianteAciertos::Repintado)
{
    return TramosCurva(curva, valores.data(), static_cast<std::uint32_t>(valores.size()), variante, reglas);
}

TEST(CurvasHistorial, AlturasDeLosPuntos)
{
    const struct {
        C curva;
        double valor;
        std::int64_t altura;
    } casos[] = {
        {C::ErrorMaximo, 0.7, 35}, // sobre la línea de referencia
        {C::ErrorMaximo, 0.0, 0},
        {C::ErrorMaximo, 0.701, 36},
        {C::ErrorMaximo, 2.0, 100},
        {C::ErrorMaximo, 2.3, 115}, // por encima del gráfico: lo recorta el control
        {C::ErrorTotal, 0.01, 1},
        {C::ErrorTotal, 0.7, 9},
        {C::ErrorTotal, 5.0, 63},
        {C::ErrorTotal, 8.0, 100},
        {C::ErrorTotal, 20.0, 100}, // como mucho 100
        {C::Aciertos, 50.0, 50},
        {C::Aciertos, 66.6667, 66},
        {C::Aciertos, 99.9, 99},
        {C::Aciertos, 100.0, 100},
    };
    for (const ReglasCurvas& reglas : kLasDos)
        for (const auto& c : casos)
            EXPECT_EQ(AlturaCurva(c.curva, c.valor, reglas), c.altura) << static_cast<int>(c.curva) << " " << c.valor;
}

TEST(CurvasHistorial, TasaNegativaSegunElPrograma)
{
    EXPECT_EQ(AlturaCurva(C::Aciertos, -0.5, kSuelo), -1);
    EXPECT_EQ(AlturaCurva(C::Aciertos, -0.5, kTruncadoYDoble), 0);
}

TEST(CurvasHistorial, ValoresQueNoCabenEnUnEnteroQuedanFueraDeLaVista)
{
    // Enormes e infinitos por encima de lo alto del gráfico (110) o, los
    // negativos y los no numéricos, por debajo del eje; sin desbordar la
    // conversión. El error total se queda en su tope.
    const struct {
        C curva;
        double valor;
        bool arriba;
    } casos[] = {
        {C::ErrorMaximo, kInfinito, true},  {C::ErrorMaximo, 1e300, true},   {C::ErrorMaximo, -1e300, false},
        {C::ErrorMaximo, -kInfinito, false}, {C::ErrorMaximo, kNan, false},  {C::Aciertos, kInfinito, true},
        {C::Aciertos, 1e300, true},          {C::Aciertos, -kInfinito, false}, {C::Aciertos, kNan, false},
        {C::ErrorTotal, -kInfinito, false},  {C::ErrorTotal, kNan, false},
    };
    for (const ReglasCurvas& reglas : kLasDos) {
        for (const auto& c : casos) {
            const std::int64_t altura = AlturaCurva(c.curva, c.valor, reglas);
            if (c.arriba)
                EXPECT_GT(altura, 110) << static_cast<int>(c.curva) << " " << c.valor;
            else
                EXPECT_LT(altura, 0) << static_cast<int>(c.curva) << " " << c.valor;
        }
        EXPECT_EQ(AlturaCurva(C::ErrorTotal, kInfinito, reglas), 100);
        EXPECT_EQ(AlturaCurva(C::ErrorTotal, 1e300, reglas), 100);
    }
}

TEST(CurvasHistorial, Referencias)
{
    // El objetivo truncado a su escala; los aciertos, en el 50 %.
    EXPECT_EQ(ReferenciaCurva(C::ErrorMaximo, 0.7), 35);
    EXPECT_EQ(ReferenciaCurva(C::ErrorTotal, 0.7), 8);
    EXPECT_EQ(ReferenciaCurva(C::ErrorMaximo, 0.25), 12);
    EXPECT_EQ(ReferenciaCurva(C::ErrorTotal, 0.25), 3);
    EXPECT_EQ(ReferenciaCurva(C::Aciertos, 0.7), 50);
    EXPECT_GT(ReferenciaCurva(C::ErrorMaximo, 1e300), 110);
}

TEST(CurvasHistorial, GraficoDelErrorTotalVisible)
{
    EXPECT_TRUE(MostrarErrorTotal(7.99));
    EXPECT_FALSE(MostrarErrorTotal(8.0));
    EXPECT_FALSE(MostrarErrorTotal(kNan));
}

TEST(CurvasHistorial, UnaEntradaNoDibujaNada)
{
    for (const ReglasCurvas& reglas : kLasDos) {
        for (const C curva : {C::ErrorMaximo, C::ErrorTotal, C::Aciertos}) {
            EXPECT_TRUE(Calcular(curva, {0.5}, reglas, VarianteAciertos::EnVivo).empty());
            EXPECT_TRUE(TramosCurva(curva, nullptr, 0, VarianteAciertos::EnVivo, reglas).empty());
        }
    }
    EXPECT_EQ(Calcular(C::ErrorMaximo, {1, 1}, kTruncadoYDoble), (Tramos{{0, 50, 100, 50}}));
}

TEST(CurvasHistorial, TramosDelErrorTotal)
{
    // Se dibuja si el punto anterior cabe bajo el tope o el actual baja de 8;
    // los extremos, como mucho a 100.
    const struct {
        std::vector<double> valores;
        Tramos tramos;
    } casos[] = {
        {{20.0, 5.0}, {{0, 100, 100, 63}}},  // de 100 a 63
        {{20.0, 20.0}, {}},
        {{7.9, 20.0}, {{0, 99, 100, 100}}},  // ⌈98,75⌉ = 99 cabe
        {{7.95, 9.0}, {}},                   // ⌈99,375⌉ = 100 ya no
        {{kNan, kNan}, {}},
        {{1e300, 2.0}, {{0, 100, 100, 25}}}, // desde un valor enorme, llevado al techo
        // 4 → 10: desde 50, topado (altura 100). 10 → 12: desde el techo y
        // sin bajar de 8, nada. 12 → 2: desde 150, llevado al techo.
        {{4, 10, 12, 2}, {{0, 50, 100, 100}, {200, 100, 300, 25}}},
    };
    for (const ReglasCurvas& reglas : kLasDos)
        for (const auto& c : casos)
            EXPECT_EQ(Calcular(C::ErrorTotal, c.valores, reglas), c.tramos) << c.valores[0] << " " << c.valores[1];
}

TEST(CurvasHistorial, TramoDelErrorTotalBajoElTopeDosVecesSiLasReglasLoPiden)
{
    EXPECT_EQ(Calcular(C::ErrorTotal, {4, 2}, kTruncadoYDoble), (Tramos{{0, 50, 100, 25}, {0, 50, 100, 25}}));
    EXPECT_EQ(Calcular(C::ErrorTotal, {4, 2}, kSuelo), (Tramos{{0, 50, 100, 25}}));
    // Sólo cuando se cumplen las dos condiciones.
    EXPECT_EQ(Calcular(C::ErrorTotal, {4, 10, 2}, kTruncadoYDoble), (Tramos{{0, 50, 100, 100}, {100, 100, 200, 25}}));
}

TEST(CurvasHistorial, AciertosEnVivoYAlRepintar)
{
    // 80 → 60 → 70: en vivo el último tramo sale de 75, al repintar de 60.
    for (const ReglasCurvas& reglas : kLasDos) {
        EXPECT_EQ(Calcular(C::Aciertos, {80, 60, 70}, reglas, VarianteAciertos::EnVivo),
                  (Tramos{{0, 80, 100, 60}, {100, 75, 200, 70}}));
        EXPECT_EQ(Calcular(C::Aciertos, {80, 60, 70}, reglas, VarianteAciertos::Repintado),
                  (Tramos{{0, 80, 100, 60}, {100, 60, 200, 70}}));
    }
}

TEST(CurvasHistorial, ComienzoDelSegundoTramoDeAciertosEnVivo)
{
    // Sólo cuando el tramo anterior empezaba por encima de 75 y la tasa baja de 75.
    const struct {
        double anterior, tasa;
        std::int64_t inicio;
    } casos[] = {{80, 70.5, 75}, {75, 70.5, 70}, {80, 75.0, 75}, {80, 90.2, 90}, {20, 30.9, 30}};
    for (const ReglasCurvas& reglas : kLasDos) {
        for (const auto& c : casos) {
            const Tramos tramos = Calcular(C::Aciertos, {c.anterior, c.tasa, 50}, reglas, VarianteAciertos::EnVivo);
            ASSERT_EQ(tramos.size(), 2u);
            EXPECT_EQ(tramos[1].y1, c.inicio) << c.anterior << " " << c.tasa;
        }
    }
}

} // namespace

} // namespace redes

// Tabla de activación, cálculo hacia delante, ganador, medidas y paso LMS,
// con valores calculados a mano.

#include "ReferenciaVetra.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/IndiceDelMayor.h"
#include "vetra/CalculoRed.h"
#include "vetra/CapaOcultaFija.h"
#include "vetra/CapaSalida.h"
#include "vetra/PhiConjunto.h"
#include "vetra/TablaActivacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace redes::vetra {

namespace {

TEST(TablaActivacion, ValoresDeReferencia)
{
    const double* tabla = TablaActivacion();
    EXPECT_EQ(tabla[0], 1.0);
    EXPECT_EQ(tabla[1], 0.995129);
    EXPECT_EQ(tabla[2], 0.990282);
    EXPECT_EQ(tabla[3], 0.985458);
    EXPECT_EQ(tabla[102], 0.607716);
    EXPECT_EQ(tabla[2047], 0.000046);
    EXPECT_EQ(tabla[2048], 0.000025); // no 0.000045 como daría la regla
}

TEST(TablaActivacion, IndicesEnLosBordes)
{
    struct Caso {
        double d;
        double anchura;
        std::uint32_t indice;
    };
    const Caso casos[] = {
        {0.0, 1.0, 0},                     // en el centro
        {2.0 * 10.0, 1.0, 2048},           // q = 10 justo
        {2.0 * 11.0, 1.0, 2048},           // q > 10 se satura
        {2.0 * (1.0 / 204.8) * 0.999, 1.0, 0}, // q apenas por debajo de 1/204.8
        {1.0, 1.0, 102},                   // q = 0.5
        {0.0, 0.0, 2048},                  // anchura 0, aun en el centro
        {5.0, 0.0, 2048},
        {NAN, 1.0, 2048},                  // distancia que no es un número
        {INFINITY, 1.0, 2048},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IndiceActivacion(c.d, c.anchura), c.indice) << "d=" << c.d << " anchura=" << c.anchura;
}

// Red de 2 entradas, 2 unidades y 2 salidas con valores exactos.
struct RedPequena {
    std::vector<double> c0{0.0, 0.0};
    std::vector<double> c1{3.0, 4.0};
    double* centros[2]{c0.data(), c1.data()};
    std::vector<double> anchuras{1.0, 0.0};
    std::vector<double> w0{0.5, 2.0, 0.25};
    std::vector<double> w1{-1.0, 1.0, 1.5};
    double* pesos[2]{w0.data(), w1.data()};
    RedRBF red{2, 2, 2, centros, anchuras.data(), pesos};
};

// La fase de salida del trabajador sobre un conjunto: φ en memoria.
struct MotorSalida {
    MotorSalida(const RedRBF& red, const CConjuntoDatos& datos)
        : oculta(red, equipo), phi(oculta, datos, MemoriaParaPhi(), equipo), salida(red, phi.Tramo(), equipo)
    {
    }
    CEquipoCalculo equipo;
    CCapaOcultaFija oculta;
    CPhiConjunto phi;
    CCapaSalida salida;
};

TEST(CalculoRed, HaciaDelante)
{
    RedPequena r;
    // x = (1, 0): d_0 = 1, q = 0.5 → tabla[102]; la unidad 1 tiene anchura 0.
    const double x[2] = {1.0, 0.0};
    double phi[2];
    double y[2];
    SalidasOcultas(r.red, x, phi);
    EXPECT_EQ(phi[0], 0.607716);
    EXPECT_EQ(phi[1], 0.000025);
    SalidasRed(r.red, phi, y);
    EXPECT_EQ(y[0], (0.5 * 0.607716 + 2.0 * 0.000025) + 0.25);
    EXPECT_EQ(y[1], (-1.0 * 0.607716 + 1.0 * 0.000025) + 1.5);
}

// Dos muestras con errores 3 y 4, una acertada: máximo 4, suma 7.
TEST(CalculoRed, MedidasSobreUnConjunto)
{
    std::vector<double> c0{0.0};
    double* centros[1]{c0.data()};
    std::vector<double> anchuras{0.0}; // φ = 0.000025 siempre
    std::vector<double> w0{0.0, 0.0};
    std::vector<double> w1{0.0, 1.0};
    double* pesos[2]{w0.data(), w1.data()};
    const RedRBF red{1, 1, 2, centros, anchuras.data(), pesos};
    // y = (0, 1) para toda entrada.
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    datos.Reservar(2, 1, 2);
    const double deseadas[2][2] = {{0.0, 4.0}, {4.0, 1.0}}; // e = 3 (acierta), e = 4 (falla)
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 2; ++i)
            datos.m_Salidas.m_ppFilas[s][i] = deseadas[s][i];
    MotorSalida motor(red, datos);
    const MedidasRed medidas = motor.salida.Medir(motor.phi, datos, motor.equipo);
    EXPECT_EQ(medidas.errorMaximo, 4.0);
    EXPECT_EQ(medidas.sumaErrores, 7.0);
    EXPECT_NEAR(std::sqrt(medidas.sumaErrores), 2.645751, 1e-6);
    EXPECT_EQ(medidas.aciertos, 1u);
}

// La clase obtenida de cada muestra (su mayor salida), con uno y dos hilos y
// con φ en memoria o por tramos: la del cálculo llano, y acierto justo
// cuando es la deseada.
TEST(CalculoRed, MedirDejaLaClaseObtenidaDeCadaMuestra)
{
    RedPequena r;
    const std::uint32_t muestras = 2 * CPhiConjunto::kMuestrasPorTramo + 88;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    datos.Reservar(muestras, 2, 2);
    std::vector<std::uint32_t> esperadas(muestras);
    for (std::uint32_t s = 0; s < muestras; ++s) {
        // Entradas en [−0.6, 0.6]²: la salida 0 gana cerca del centro (0, 0).
        double* x = datos.m_Entradas.m_ppFilas[s];
        x[0] = (s * 37 % 100) * 0.012 - 0.6;
        x[1] = (s * 53 % 100) * 0.012 - 0.6;
        datos.m_Salidas.m_ppFilas[s][s % 3 == 0 ? 0 : 1] = 1.0;
        double phi[2];
        double y[2];
        SalidasOcultas(r.red, x, phi);
        SalidasRed(r.red, phi, y);
        esperadas[s] = IndiceDelMayor(y, 2);
    }
    ASSERT_NE(std::count(esperadas.begin(), esperadas.end(), 0u), 0);
    ASSERT_NE(std::count(esperadas.begin(), esperadas.end(), 1u), 0);
    for (unsigned hilos : {1u, 2u}) {
        for (std::size_t memoria : {std::size_t{0}, MemoriaParaPhi()}) {
            CEquipoCalculo equipo(hilos);
            CCapaOcultaFija oculta(r.red, equipo);
            CPhiConjunto phi(oculta, datos, memoria, equipo);
            CCapaSalida salida(r.red, phi.Tramo(), equipo);
            std::vector<std::uint32_t> predichas(muestras, 0xFFFFFFFFu);
            const MedidasRed medidas = salida.Medir(phi, datos, equipo, predichas.data());
            EXPECT_EQ(predichas, esperadas) << hilos << " hilos, φ en memoria: " << phi.EnMemoria();
            std::uint32_t aciertos = 0;
            for (std::uint32_t s = 0; s < muestras; ++s)
                aciertos += predichas[s] == (s % 3 == 0 ? 0u : 1u);
            EXPECT_EQ(medidas.aciertos, aciertos);
        }
    }
}

// Sin salidas toda muestra acierta y los errores son 0.
TEST(CalculoRed, SinSalidasTodoAcierta)
{
    std::vector<double> c0{0.0};
    double* centros[1]{c0.data()};
    std::vector<double> anchuras{1.0};
    const RedRBF red{1, 1, 0, centros, anchuras.data(), nullptr};
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    datos.Reservar(3, 1, 0);
    MotorSalida motor(red, datos);
    const MedidasRed medidas = motor.salida.Medir(motor.phi, datos, motor.equipo);
    EXPECT_EQ(medidas.aciertos, 3u);
    EXPECT_EQ(medidas.errorMaximo, 0.0);
    EXPECT_EQ(medidas.sumaErrores, 0.0);
}

// Dos muestras con la misma entrada (φ = 1): los pesos cambian tras cada una.
TEST(CapaSalida, PasoLMSMuestraAMuestra)
{
    std::vector<double> c0{0.0};
    double* centros[1]{c0.data()};
    std::vector<double> anchuras{1.0};
    std::vector<double> w0{0.5, 0.25};
    double* pesos[1]{w0.data()};
    const RedRBF red{1, 1, 1, centros, anchuras.data(), pesos};
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    datos.Reservar(2, 1, 1);
    datos.m_Salidas.m_ppFilas[0][0] = 1.0;
    datos.m_Salidas.m_ppFilas[1][0] = 0.0;
    MotorSalida motor(red, datos);
    motor.salida.EpocaLMS(motor.phi, datos, 0.5, motor.equipo);
    // Muestra 0: y = 0.75, δ = 0.25 → w = 0.625, sesgo 0.375.
    // Muestra 1: y = 1.0, δ = −1 → w = 0.125, sesgo −0.125.
    EXPECT_EQ(w0[0], 0.125);
    EXPECT_EQ(w0[1], -0.125);
}

} // namespace

} // namespace redes::vetra

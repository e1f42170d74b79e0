// Cálculo del mapa: ganadora con empates, vecindad toroidal (con las filas
// que se alcanzan dos veces) y α por época.

#include "nodra/EspacioMapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace redes::nodra {

namespace {

// Pesos de un mapa filas × columnas con N+1 = 3 componentes: todas las
// neuronas en (0, 0, 1) salvo la ganadora, en (1, 0, 0).
CMatrizReales PesosConGanadora(std::uint32_t filas, std::uint32_t columnas, std::uint32_t ganadora)
{
    CMatrizReales pesos;
    pesos.Redimensionar(filas * columnas, 3);
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
        pesos.m_ppFilas[k][k == ganadora ? 0 : 2] = 1.0;
    return pesos;
}

// La regla de una actualización aplicada "veces" veces a w.
std::vector<double> Movida(std::vector<double> w, const double* x, double alfa, int veces)
{
    for (int i = 0; i < veces; ++i) {
        std::vector<double> v(w.size());
        double suma = 0.0;
        for (std::size_t j = 0; j < w.size(); ++j)
            v[j] = w[j] + alfa * x[j];
        for (double c : v)
            suma += c * c;
        for (std::size_t j = 0; j < w.size(); ++j)
            w[j] = v[j] / std::sqrt(suma);
    }
    return w;
}

// Cuántas veces se movió cada neurona para un paso con x (−1 si no cuadra).
std::vector<int> VecesMovidas(const CMatrizReales& antes, const CMatrizReales& despues, const double* x, double alfa)
{
    std::vector<int> veces;
    for (std::uint32_t k = 0; k < antes.m_nFilas; ++k) {
        const std::vector<double> original(antes.m_ppFilas[k], antes.m_ppFilas[k] + 3);
        const std::vector<double> final(despues.m_ppFilas[k], despues.m_ppFilas[k] + 3);
        int encontradas = -1;
        for (int n = 0; n <= 4 && encontradas < 0; ++n)
            if (Movida(original, x, alfa, n) == final)
                encontradas = n;
        veces.push_back(encontradas);
    }
    return veces;
}

const double kX[3] = {0.6, 0.8, 0.0};

// Un paso del motor sobre los pesos, que quedan movidos.
std::uint32_t AprenderMuestra(CMatrizReales& pesos, GeometriaMapa mapa, const double* x, std::uint32_t radio,
                              double alfa)
{
    CEspacioMapa espacio(mapa, pesos);
    const std::uint32_t ganadora = espacio.AprenderMuestra(x, radio, alfa);
    espacio.DevolverPesos(pesos);
    return ganadora;
}

std::uint32_t NeuronaGanadora(const CMatrizReales& pesos, const double* x)
{
    return CEspacioMapa({1, pesos.m_nFilas}, pesos).Ganadora(x);
}

TEST(Vecindad, CuadradoEnvueltoEnElToro)
{
    // Una neurona se mueve tantas veces como se alcanzan su fila y su columna.
    struct Caso {
        std::uint32_t filas, columnas, ganadora, radio;
        std::map<std::uint32_t, int> vecesFila, vecesColumna;
    };
    const Caso casos[] = {
        // 5 × 8, radio 2, ganadora (0, 0): filas 3, 4, 0, 1, 2 y columnas 6, 7, 0, 1, 2.
        {5, 8, 0, 2, {{3, 1}, {4, 1}, {0, 1}, {1, 1}, {2, 1}}, {{6, 1}, {7, 1}, {0, 1}, {1, 1}, {2, 1}}},
        // 4 × 4, radio 2, ganadora (0, 1): filas 2, 3, 0, 1 y otra vez la 2;
        // columnas 3, 0, 1, 2 y otra vez la 3.
        {4, 4, 1, 2, {{2, 2}, {3, 1}, {0, 1}, {1, 1}}, {{3, 2}, {0, 1}, {1, 1}, {2, 1}}},
        // Radio 0: sólo la ganadora.
        {5, 8, 13, 0, {{1, 1}}, {{5, 1}}},
        {1, 200, 150, 0, {{0, 1}}, {{150, 1}}},
    };
    for (const Caso& caso : casos) {
        CMatrizReales pesos = PesosConGanadora(caso.filas, caso.columnas, caso.ganadora);
        const CMatrizReales antes = pesos;
        const double alfa = 0.5;
        const std::uint32_t ganadora = AprenderMuestra(pesos, {caso.filas, caso.columnas}, kX, caso.radio, alfa);
        EXPECT_EQ(ganadora, caso.ganadora);
        const std::vector<int> veces = VecesMovidas(antes, pesos, kX, alfa);
        for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k) {
            const auto fila = caso.vecesFila.find(k / caso.columnas);
            const auto columna = caso.vecesColumna.find(k % caso.columnas);
            const int esperadas = fila == caso.vecesFila.end() || columna == caso.vecesColumna.end()
                                      ? 0
                                      : fila->second * columna->second;
            EXPECT_EQ(veces[k], esperadas) << caso.filas << "x" << caso.columnas << " neurona " << k;
        }
    }
}

TEST(Vecindad, CadaPesoMovidoQuedaUnitario)
{
    CMatrizReales pesos = PesosConGanadora(5, 8, 0);
    AprenderMuestra(pesos, {5, 8}, kX, 2, 24.75);
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k) {
        const double* w = pesos.m_ppFilas[k];
        EXPECT_NEAR(w[0] * w[0] + w[1] * w[1] + w[2] * w[2], 1.0, 1e-15);
    }
}

TEST(Ganadora, EmpateParaLaDeMenorIndiceYMapaDeUnaNeurona)
{
    CMatrizReales pesos;
    pesos.Redimensionar(4, 2);
    const double filas[4][2] = {{0.0, 1.0}, {0.6, 0.8}, {0.8, 0.6}, {0.6, 0.8}};
    for (std::uint32_t k = 0; k < 4; ++k)
        for (std::uint32_t j = 0; j < 2; ++j)
            pesos.m_ppFilas[k][j] = filas[k][j];
    const double x[2] = {0.6, 0.8};
    EXPECT_EQ(NeuronaGanadora(pesos, x), 1u); // la 1 y la 3 empatan
    const double y[2] = {1.0, 0.0};
    EXPECT_EQ(NeuronaGanadora(pesos, y), 2u);

    CMatrizReales una;
    una.Redimensionar(1, 2);
    EXPECT_EQ(NeuronaGanadora(una, x), 0u);
}

TEST(TasaAprendizaje, PorEpocaYMuestras)
{
    EXPECT_EQ(TasaAprendizaje(1, 100), 25.0 / 1.01);
    EXPECT_EQ(TasaAprendizaje(100, 100), 12.5);
    EXPECT_EQ(TasaAprendizaje(3, 7), 25.0 / (3.0 / 7.0 + 1.0));
}

} // namespace

} // namespace redes::nodra

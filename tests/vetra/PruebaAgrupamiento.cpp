// Agrupamiento y anchuras sobre conjuntos pequeños calculados a mano.

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "vetra/Agrupamiento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace redes::vetra {

namespace {

// Conjunto de una entrada por muestra, sin salidas.
void Llenar(CConjuntoDatos& datos, const std::vector<double>& x)
{
    datos.Reservar(static_cast<std::uint32_t>(x.size()), 1, 0);
    for (std::size_t s = 0; s < x.size(); ++s)
        datos.m_Entradas.m_ppFilas[s][0] = x[s];
}

struct Resultado {
    int iteraciones = 0;
    std::vector<double> centros;
};

Resultado Agrupar(const std::vector<double>& x, std::uint32_t h)
{
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos, x);
    CMatrizReales centros;
    centros.Redimensionar(h, 1);
    CAgrupamiento agrupamiento(h, 1, datos.m_nMuestras);
    agrupamiento.ColocarIniciales(datos, centros);
    CEquipoCalculo equipo;
    Resultado r;
    do
        ++r.iteraciones;
    while (!agrupamiento.Iterar(datos, centros, equipo) && r.iteraciones < 100);
    for (std::uint32_t j = 0; j < h; ++j)
        r.centros.push_back(centros.m_ppFilas[j][0]);
    return r;
}

TEST(Agrupamiento, CasosCalculadosAMano)
{
    struct Caso {
        const char* nombre;
        std::vector<double> x;
        std::uint32_t h;
        int iteraciones;
        std::vector<double> centros;
    };
    const Caso casos[] = {
        // Centros 0 y 1; 1ª: {0} y {1,10,11} → 0, 22/3; 2ª: {0,1} y {10,11}; 3ª igual.
        {"converge en tres", {0, 1, 10, 11}, 2, 3, {0.5, 10.5}},
        // La muestra 1 está a la misma distancia de 0 y de 2: va al índice menor.
        {"empate al menor", {0, 2, 1}, 2, 2, {0.5, 2.0}},
        // Todas empatan con el centro 0; el 1 queda sin muestras y no se mueve.
        {"centro sin muestras", {5, 5, 5}, 2, 1, {5.0, 5.0}},
        {"una sola unidad", {1, 2, 6}, 1, 2, {3.0}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Agrupar(c.x, c.h);
        EXPECT_EQ(r.iteraciones, c.iteraciones) << c.nombre;
        EXPECT_EQ(r.centros, c.centros) << c.nombre;
    }
}

// Un documento cargado puede no tener unidades: nada que agrupar.
TEST(Agrupamiento, SinUnidadesOcultas)
{
    EXPECT_EQ(Agrupar({1, 2, 6}, 0).iteraciones, 1);
}

TEST(Agrupamiento, AnchurasEnCiclo)
{
    struct Caso {
        std::vector<std::vector<double>> centros;
        std::vector<double> anchuras;
    };
    const Caso casos[] = {
        {{{0}, {1}, {3}}, {1, 1, 2}},
        {{{0, 0}, {3, 4}, {0, 1}}, {1, std::sqrt(18.0), 1}},
        {{{2}}, {0}},           // una unidad: su propio centro, anchura 0
        {{{1}, {1}}, {0, 0}},   // centros iguales
    };
    for (const Caso& c : casos) {
        const auto h = static_cast<std::uint32_t>(c.centros.size());
        const auto n = static_cast<std::uint32_t>(c.centros[0].size());
        CMatrizReales centros;
        centros.Redimensionar(h, n);
        for (std::uint32_t j = 0; j < h; ++j)
            for (std::uint32_t k = 0; k < n; ++k)
                centros.m_ppFilas[j][k] = c.centros[j][k];
        std::vector<double> anchuras(h, -1.0);
        CAgrupamiento::CalcularAnchuras(centros, h, n, anchuras.data());
        EXPECT_EQ(anchuras, c.anchuras);
    }
}

} // namespace

} // namespace redes::vetra

#include "common/EquipoCalculo.h"
#include "common/ProcesadoresEquipo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

TEST(EquipoCalculo, TramosCubrenTodoEnBloquesEnteros)
{
    struct Caso {
        std::uint32_t n, bloque;
        unsigned partes;
    };
    for (const Caso caso : {Caso{0, 8, 2}, Caso{1, 8, 2}, Caso{1600, 8, 2}, Caso{1601, 8, 2}, Caso{17, 4, 3},
                            Caso{5, 1, 1}}) {
        std::uint32_t esperado = 0;
        for (unsigned parte = 0; parte < caso.partes; ++parte) {
            std::uint32_t inicio = 0;
            std::uint32_t fin = 0;
            CEquipoCalculo::Tramo(caso.n, caso.bloque, parte, caso.partes, inicio, fin);
            EXPECT_EQ(inicio, esperado) << caso.n << " parte " << parte;
            EXPECT_LE(inicio, fin);
            if (fin < caso.n) {
                EXPECT_EQ(fin % caso.bloque, 0u);
            }
            esperado = fin;
        }
        EXPECT_EQ(esperado, caso.n);
    }
}

// Muchos repartos seguidos, como una época de un mapa: cada parte ve lo que
// escribió la anterior ronda y cada ronda acaba entera antes de la siguiente.
TEST(EquipoCalculo, CadaRondaVeLaAnteriorYAcabaEntera)
{
    for (unsigned hilos : {1u, 2u, 3u}) {
        CEquipoCalculo equipo(hilos);
        ASSERT_EQ(equipo.Hilos(), hilos);
        std::vector<std::uint64_t> pares(300, 0);
        std::vector<std::uint64_t> impares(300, 0);
        for (std::uint64_t ronda = 1; ronda <= 5000; ++ronda) {
            const std::vector<std::uint64_t>& previos = ronda % 2 ? pares : impares;
            std::vector<std::uint64_t>& valores = ronda % 2 ? impares : pares;
            auto tarea = [&](unsigned parte, unsigned partes) {
                std::uint32_t inicio = 0;
                std::uint32_t fin = 0;
                CEquipoCalculo::Tramo(300, 4, parte, partes, inicio, fin);
                for (std::uint32_t i = inicio; i < fin; ++i) {
                    // El vecino lo escribió otra parte en la ronda anterior.
                    const std::uint64_t vecino = previos[(i + 150) % 300];
                    valores[i] = vecino + 1;
                }
            };
            equipo.Repartir(tarea);
        }
        for (std::uint64_t valor : pares)
            EXPECT_EQ(valor, 5000u);
    }
}

TEST(EquipoCalculo, ElValorFijadoEsElQueToman)
{
    const unsigned previo = HilosCalculo();
    FijarHilosCalculo(1);
    EXPECT_EQ(CEquipoCalculo().Hilos(), 1u);
    FijarHilosCalculo(0);
    EXPECT_EQ(HilosCalculo(), 1u);
    FijarHilosCalculo(2);
    EXPECT_EQ(CEquipoCalculo().Hilos(), 2u);
    FijarHilosCalculo(previo);
}

TEST(EquipoCalculo, ProcesadoresDistintosQueRepitenLosDeAntes)
{
    struct Caso {
        std::vector<int> permitidos;
        int actual;
        unsigned partes;
        std::vector<int> anteriores, esperados;
    };
    const Caso casos[] = {
        {{0, 1}, 1, 2, {}, {1, 0}},
        // El de la parte 1 lo tiene ahora el que llama: otro; la 2 repite.
        {{0, 1, 2, 3}, 2, 3, {0, 2, 3}, {2, 0, 3}},
        {{0, 1, 2, 3}, 0, 3, {1, 3, 2}, {0, 3, 2}},
        // El 1 ya no está permitido; el 5 sigue siendo de la parte 2.
        {{4, 5, 6}, 4, 3, {0, 1, 5}, {4, 6, 5}},
        // Dos partes que traían el mismo: la primera lo conserva.
        {{0, 1, 2}, 0, 3, {0, 2, 2}, {0, 2, 1}},
        // Sin anteriores, los que siguen al del que llama, dando la vuelta.
        {{0, 1, 2, 3, 4, 5, 6, 7}, 5, 2, {}, {5, 6}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 6, 3, {}, {6, 7, 0}},
        {{1, 3, 5}, 5, 3, {}, {5, 1, 3}},
        // Sin uno para cada parte, o sin saber dónde corre el que llama: nada.
        {{3}, 3, 2, {}, {}},
        {{0, 1, 2}, 1, 4, {}, {}},
        {{0, 1}, -1, 2, {}, {}},
        {{0, 1}, 0, 1, {}, {}},
    };
    for (const Caso& caso : casos) {
        std::vector<int> procesadores = caso.anteriores;
        ElegirProcesadores(caso.permitidos, caso.actual, caso.partes, procesadores);
        EXPECT_EQ(procesadores, caso.esperados) << "actual " << caso.actual << ", partes " << caso.partes;
    }
}

// Cada parte corre sólo en su procesador mientras dura el reparto, y el que
// llama vuelve después a los que tenía.
TEST(EquipoCalculo, CadaParteEnSuProcesadorMientrasDuraElReparto)
{
    std::vector<int> antes;
    ProcesadoresPermitidos(antes);
    ASSERT_FALSE(antes.empty());
    CEquipoCalculo equipo(2);
    for (int vez = 0; vez < 3; ++vez) {
        std::vector<int> durante[2];
        auto tarea = [&](unsigned parte, unsigned) { ProcesadoresPermitidos(durante[parte]); };
        equipo.Repartir(tarea);
        if (antes.size() >= 2) {
            ASSERT_EQ(durante[0].size(), 1u);
            ASSERT_EQ(durante[1].size(), 1u);
            EXPECT_NE(durante[0][0], durante[1][0]);
        } else {
            EXPECT_EQ(durante[0], antes);
            EXPECT_EQ(durante[1], antes);
        }
        std::vector<int> despues;
        ProcesadoresPermitidos(despues);
        EXPECT_EQ(despues, antes);
    }
}

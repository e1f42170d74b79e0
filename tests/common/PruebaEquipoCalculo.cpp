#include "common/EquipoCalculo.h"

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

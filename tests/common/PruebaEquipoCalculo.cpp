#include "common/EquipoCalculo.h"
#include "common/ProcesadoresEquipo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace redes {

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

// Los hilos fijados valen mientras vive su ámbito, anidados, y luego
// vuelven los de antes: una prueba no deja los suyos a la siguiente.
TEST(EquipoCalculo, ElValorFijadoEsElQueTomanMientrasDuraSuAmbito)
{
    const unsigned previo = HilosCalculo();
    {
        const CHilosCalculoFijados uno(1);
        EXPECT_EQ(CEquipoCalculo().Hilos(), 1u);
        {
            const CHilosCalculoFijados dos(2);
            EXPECT_EQ(CEquipoCalculo().Hilos(), 2u);
            const CHilosCalculoFijados ninguno(0);
            EXPECT_EQ(HilosCalculo(), 1u);
        }
        EXPECT_EQ(HilosCalculo(), 1u);
    }
    EXPECT_EQ(HilosCalculo(), previo);
}

TEST(EquipoCalculo, CadaHiloSeQuedaDondeLoPusoElSistemaSiEstaLibre)
{
    struct Caso {
        std::vector<int> permitidos;
        int actual, anterior;
        std::vector<int> tomados;
        int esperado;
    };
    const Caso casos[] = {
        {{0, 1, 2, 3}, 2, 1, {0}, 2},
        // Donde está ya lo tiene otro: el de la vez anterior.
        {{0, 1, 2, 3}, 0, 3, {0}, 3},
        // Tampoco ése está libre, o ya no está permitido: el primero libre.
        {{0, 1, 2, 3}, 0, 1, {0, 1}, 2},
        {{4, 5, 6}, 4, 1, {4}, 5},
        {{0, 1}, 7, -1, {1}, 0},
        // Sin ninguno libre.
        {{0, 1}, 0, 1, {0, 1}, -1},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ElegirProcesador(caso.permitidos, caso.actual, caso.anterior, caso.tomados), caso.esperado)
            << "actual " << caso.actual << ", anterior " << caso.anterior;
}

// Cada parte corre sólo en su procesador, distinto del de las demás,
// mientras dura el reparto, y el que llama vuelve después a los que tenía.
// Con más hilos que procesadores no se fija ninguno.
TEST(EquipoCalculo, CadaParteEnSuProcesadorMientrasDuraElReparto)
{
    std::vector<int> antes;
    ProcesadoresPermitidos(antes);
    ASSERT_FALSE(antes.empty());
    for (unsigned hilos : {2u, 3u}) {
        CEquipoCalculo equipo(hilos);
        for (int vez = 0; vez < 3; ++vez) {
            std::vector<std::vector<int>> durante(hilos);
            // La parte 0 espera a que las demás empiecen: así las hacen sus
            // ayudantes (el que llama haría la de uno que aún no despertó).
            std::atomic<unsigned> empezadas{0};
            auto tarea = [&](unsigned parte, unsigned partes) {
                ProcesadoresPermitidos(durante[parte]);
                if (parte != 0)
                    empezadas.fetch_add(1);
                else
                    while (empezadas.load() < partes - 1) {
                    }
            };
            equipo.Repartir(tarea);
            if (antes.size() >= hilos) {
                std::vector<int> usados;
                for (const std::vector<int>& suyos : durante) {
                    ASSERT_EQ(suyos.size(), 1u) << hilos << " hilos";
                    usados.push_back(suyos[0]);
                }
                std::sort(usados.begin(), usados.end());
                EXPECT_EQ(std::adjacent_find(usados.begin(), usados.end()), usados.end()) << hilos << " hilos";
            } else {
                for (const std::vector<int>& suyos : durante)
                    EXPECT_EQ(suyos, antes) << hilos << " hilos";
            }
            std::vector<int> despues;
            ProcesadoresPermitidos(despues);
            EXPECT_EQ(despues, antes);
        }
    }
}

} // namespace redes

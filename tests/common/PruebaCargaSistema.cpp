#include "common/CargaSistema.h"
#include "common/EquipoCalculo.h"

#include <gtest/gtest.h>

#include <time.h>

#include <future>

namespace redes {

namespace {

// Un /proc/stat de cuatro procesadores; ocupado = user + nice + system +
// irq + softirq + steal (idle e iowait no).
constexpr const char* kProcStat = "cpu  1000 10 500 9000 50 5 5 0 0 0\n"
                                  "cpu0 100 1 50 900 5 1 1 2 0 0\n"
                                  "cpu1 200 2 60 800 6 2 2 0 0 0\n"
                                  "cpu2 300 3 70 700 7 0 0 0 0 0\n"
                                  "cpu3 400 4 80 600 8 0 0 0 0 0\n"
                                  "intr 12345 0 1\n"
                                  "ctxt 999\n";

double ProcesadorDelHilo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

TEST(CargaSistema, TicksOcupadosDeLosProcesadoresPermitidos)
{
    struct Caso {
        std::vector<int> procesadores;
        std::optional<std::uint64_t> esperado;
    };
    for (const Caso& caso : {Caso{{0}, 155}, Caso{{1, 3}, 266 + 484}, Caso{{0, 1, 2, 3}, 155 + 266 + 373 + 484},
                             Caso{{4}, std::nullopt}, Caso{{}, std::nullopt}})
        EXPECT_EQ(TicksOcupados(kProcStat, caso.procesadores), caso.esperado) << caso.procesadores.size();

    // Un texto cortado o sin números no da una cuenta a medias.
    EXPECT_EQ(TicksOcupados("cpu0 100 1 50\n", {0}), std::nullopt);
    EXPECT_EQ(TicksOcupados("cpu0 a b c d e f g h\n", {0}), std::nullopt);
    EXPECT_EQ(TicksOcupados("", {0}), std::nullopt);
}

TEST(CargaSistema, DecisionesConHolgura)
{
    // Tiempo de procesador y de reloj de dos partes.
    struct CasoPartes {
        double procesador[2];
        double reloj[2];
        bool sinNucleo;
    };
    for (const CasoPartes& caso : {CasoPartes{{1.0, 0.98}, {1.0, 1.0}, false},  // máquina libre
                                   CasoPartes{{1.0, 0.5}, {1.0, 1.0}, true},    // un bucle en el núcleo de la parte 1
                                   CasoPartes{{0.6, 1.0}, {1.0, 1.0}, true},    // o en el de la que llama
                                   CasoPartes{{0.8, 0.0}, {1.0, 0.0}, false}})  // la parte 1 no trabajó
        EXPECT_EQ(AlgunaParteSinNucleo(caso.procesador, caso.reloj, 2), caso.sinNucleo)
            << caso.procesador[0] << " " << caso.procesador[1];

    struct CasoSitio {
        unsigned hilos, permitidos;
        double cargaAjena;
        bool sitio;
    };
    for (const CasoSitio& caso : {CasoSitio{2, 2, 0.0, true}, CasoSitio{2, 2, 0.2, true}, CasoSitio{2, 2, 0.3, false},
                                  CasoSitio{2, 2, 1.0, false}, CasoSitio{2, 1, 0.0, false},
                                  CasoSitio{2, 8, 5.5, true}, CasoSitio{2, 8, 6.5, false},
                                  CasoSitio{2, 2, -0.1, true}})
        EXPECT_EQ(HaySitioPara(caso.hilos, caso.permitidos, caso.cargaAjena), caso.sitio)
            << caso.permitidos << " " << caso.cargaAjena;
}

TEST(CargaSistema, EjecutablesDeLoadavg)
{
    struct Caso {
        const char* texto;
        std::optional<unsigned> ejecutables;
    };
    for (const Caso& caso : {Caso{"0.52 0.40 0.31 3/412 12345\n", 3u}, Caso{"7.00 6.10 5.00 12/2048 99\n", 12u},
                             Caso{"0.00 0.00 0.00 1/1 1", 1u}, Caso{"0.52 0.40 0.31 3", std::nullopt},
                             Caso{"0.52 0.40 3/412", std::nullopt}, Caso{"", std::nullopt},
                             Caso{"a b c x/412 1\n", std::nullopt}})
        EXPECT_EQ(EjecutablesEnLoadavg(caso.texto), caso.ejecutables) << caso.texto;
    // En esta máquina se lee: al menos la tarea que pregunta estaba ejecutable.
    EXPECT_TRUE(EjecutablesAjenosAhora().has_value());
}

// Un ayudante que pasa su parte esperando sin procesador (como si otro
// proceso ocupara su núcleo) hace pasar al equipo a un hilo en el siguiente
// ajuste; con el número de hilos fijado, el equipo no cambia.
TEST(CargaSistema, ElEquipoPasaAUnHiloSiUnaParteNoTuvoSuNucleo)
{
    for (const bool seguirCarga : {true, false}) {
        CEquipoCalculo equipo(2, seguirCarga);
        EXPECT_EQ(equipo.Activos(), 2u);
        std::promise<void> acabo;
        std::shared_future<void> acabada = acabo.get_future().share();
        auto tarea = [&](unsigned parte, unsigned) {
            if (parte == 0) {
                // 60 ms de cálculo de la que llama mientras el ayudante espera.
                const double inicio = ProcesadorDelHilo();
                while (ProcesadorDelHilo() - inicio < 0.06) {
                }
                acabo.set_value();
            } else {
                acabada.wait();
            }
        };
        equipo.Repartir(tarea);
        equipo.AjustarALaCarga();
        EXPECT_EQ(equipo.Activos(), seguirCarga ? 1u : 2u);

        // Con un hilo activo, un reparto corre sólo en el que llama.
        unsigned partesVistas = 0;
        auto contar = [&](unsigned parte, unsigned partes) {
            if (parte == 0)
                partesVistas = partes;
        };
        equipo.Repartir(contar);
        EXPECT_EQ(partesVistas, seguirCarga ? 1u : 2u);
    }
}

TEST(CargaSistema, FijarLosHilosDesactivaElSeguimiento)
{
    {
        const CHilosCalculoFijados fijados(2);
        EXPECT_FALSE(HilosSegunLaCarga());
        const CEquipoCalculo equipo;
        EXPECT_EQ(equipo.Hilos(), 2u);
    }
    if (std::getenv("REDES_HILOS_CALCULO") == nullptr) {
        EXPECT_TRUE(HilosSegunLaCarga());
    }
}

} // namespace redes

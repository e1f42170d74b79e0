// Motor de vetra sobre conjuntos sintéticos de semilla fija: la primera
// iteración del agrupamiento (la que calcula todas las distancias) y una
// época de la fase de salida (pasada LMS y evaluación), con 1 o 2 hilos y en
// cada nivel vectorial que admita el procesador.
//
//   bench_vetra [--benchmark_filter=...] [--benchmark_repetitions=5 --benchmark_report_aggregates_only=true]
//
// Argumentos de cada medida: unidades ocultas, entradas, muestras, hilos y
// nivel (0 básico, 1 AVX2, 2 AVX-512). El contador s_por_elemento es el
// tiempo por muestra × centro × componente (agrupamiento) o por muestra ×
// unidad × salida (fase de salida).

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "vetra/Agrupamiento.h"
#include "vetra/CapaOcultaFija.h"
#include "vetra/CapaSalida.h"
#include "vetra/PhiConjunto.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace redes::vetra {

namespace {

constexpr std::uint32_t kSalidas = 10;

// Entradas de una secuencia fija en [0, 1) y una clase por muestra.
void Llenar(CConjuntoDatos& datos, std::uint32_t muestras, std::uint32_t entradas)
{
    datos.Reservar(muestras, entradas, kSalidas);
    std::uint32_t estado = 1;
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t k = 0; k < entradas; ++k) {
            estado = estado * 1664525u + 1013904223u;
            datos.m_Entradas.m_ppFilas[s][k] = static_cast<double>(estado >> 8) / 16777216.0;
        }
        datos.m_Salidas.m_ppFilas[s][s % kSalidas] = 1.0;
    }
}

struct Parametros {
    std::uint32_t ocultas, entradas, muestras;
    unsigned hilos;
};

// Fija hilos y nivel; false (y la medida se salta) si el procesador no tiene ese nivel.
bool Preparar(benchmark::State& estado, Parametros& p)
{
    p = {static_cast<std::uint32_t>(estado.range(0)), static_cast<std::uint32_t>(estado.range(1)),
         static_cast<std::uint32_t>(estado.range(2)), static_cast<unsigned>(estado.range(3))};
    const auto nivel = static_cast<NivelVectorial>(estado.range(4));
    if (nivel > NivelDelProcesador()) {
        estado.SkipWithError("nivel vectorial no disponible");
        return false;
    }
    LimitarNivelVectorial(nivel);
    estado.SetLabel(NombreNivel(nivel));
    return true;
}

void PorElemento(benchmark::State& estado, double elementos)
{
    estado.counters["s_por_elemento"] =
        benchmark::Counter(elementos, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void IteracionAgrupamiento(benchmark::State& estado)
{
    Parametros p;
    if (!Preparar(estado, p))
        return;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos, p.muestras, p.entradas);
    CMatrizReales centros;
    centros.Redimensionar(p.ocultas, p.entradas);
    CEquipoCalculo equipo(p.hilos);
    // La primera iteración, que calcula todas las distancias; las
    // siguientes se saltan las que las cotas descartan (bench_motores mide
    // una ejecución entera).
    std::optional<CAgrupamiento> agrupamiento;
    for (auto _ : estado) {
        estado.PauseTiming();
        agrupamiento.emplace(datos, p.ocultas);
        agrupamiento->ColocarIniciales(centros);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(agrupamiento->Iterar(centros, equipo));
    }
    PorElemento(estado, static_cast<double>(p.muestras) * p.ocultas * p.entradas);
}

void EpocaSalida(benchmark::State& estado)
{
    Parametros p;
    if (!Preparar(estado, p))
        return;
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos, p.muestras, p.entradas);
    CMatrizReales centros;
    CMatrizReales pesos;
    centros.Redimensionar(p.ocultas, p.entradas);
    pesos.Redimensionar(kSalidas, p.ocultas + 1);
    std::vector<double> anchuras(p.ocultas, 1.0);
    for (std::uint32_t j = 0; j < p.ocultas; ++j)
        for (std::uint32_t k = 0; k < p.entradas; ++k)
            centros.m_ppFilas[j][k] = datos.m_Entradas.m_ppFilas[j][k];
    const RedRBF red{p.entradas, p.ocultas, kSalidas, centros.m_ppFilas, anchuras.data(), pesos.m_ppFilas};
    CEquipoCalculo equipo(p.hilos);
    CCapaOcultaFija oculta(red, equipo);
    CPhiConjunto phi(oculta, datos, MemoriaParaPhi(), equipo);
    CCapaSalida salida(red, phi.Tramo(), equipo);
    for (auto _ : estado) {
        salida.EpocaLMS(phi, datos, 0.01, equipo);
        benchmark::DoNotOptimize(salida.Medir(phi, datos, equipo));
    }
    PorElemento(estado, static_cast<double>(p.muestras) * p.ocultas * kSalidas);
}

void Casos(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"ocultas", "entradas", "muestras", "hilos", "nivel"});
    for (long nivel : {0, 1, 2})
        for (long hilos : {1, 2}) {
            b->Args({120, 64, 1800, hilos, nivel});
            b->Args({500, 100, 20000, hilos, nivel});
        }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(IteracionAgrupamiento)->Apply(Casos);
BENCHMARK(EpocaSalida)->Apply(Casos);

} // namespace

} // namespace redes::vetra

BENCHMARK_MAIN();


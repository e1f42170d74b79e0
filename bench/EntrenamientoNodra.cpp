// Motor de nodra: la búsqueda de la ganadora de una muestra (un hilo) y una
// época de aprendizaje, en cada nivel vectorial y con 1 y 2 hilos, sobre
// datos sintéticos de semilla fija con los tamaños de la comparación: mapa
// 40 × 40 con 1800 muestras de 64 entradas y 50 × 50 con 10000 de 100.
//
//   bench_nodra [--benchmark_filter=...] --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Los contadores dan ns por neurona × componente (por muestra en la época);
// la época se mide en tiempo real, porque con dos hilos el tiempo de CPU del
// que llama no cuenta el del ayudante.

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "nodra/EspacioMapa.h"
#include "nodra/MapaKohonen.h"
#include "soporte/SecuenciaFija.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace redes::nodra {

namespace {

// Muestras al azar, aumentadas y normalizadas como las lee el programa.
void Llenar(CConjuntoDatos& datos, std::uint32_t muestras, std::uint32_t entradas, CSecuenciaFija& azar)
{
    datos.Reservar(muestras, entradas, 0);
    for (std::uint32_t s = 0; s < muestras; ++s)
        for (std::uint32_t j = 0; j < entradas; ++j)
            datos.m_Entradas.m_ppFilas[s][j] = azar.Siguiente();
    datos.Normalizar();
}

// Pesos unitarios al azar, como los de un mapa nuevo.
CMatrizReales PesosUnitarios(std::uint32_t neuronas, std::uint32_t componentes, CSecuenciaFija& azar)
{
    CMatrizReales pesos;
    pesos.Redimensionar(neuronas, componentes);
    for (std::uint32_t k = 0; k < neuronas; ++k) {
        double suma = 0.0;
        for (std::uint32_t j = 0; j < componentes; ++j) {
            pesos.m_ppFilas[k][j] = azar.Siguiente() - 0.5;
            suma += pesos.m_ppFilas[k][j] * pesos.m_ppFilas[k][j];
        }
        for (std::uint32_t j = 0; j < componentes; ++j)
            pesos.m_ppFilas[k][j] /= std::sqrt(suma);
    }
    return pesos;
}

// Tamaños de la comparación según el lado del mapa.
std::uint32_t Muestras(std::uint32_t lado)
{
    return lado == 40 ? 1800 : 10000;
}

std::uint32_t Entradas(std::uint32_t lado)
{
    return lado == 40 ? 64 : 100;
}

NivelVectorial Nivel(std::int64_t n)
{
    return n == 0 ? NivelVectorial::Basico : n == 1 ? NivelVectorial::Avx2 : NivelVectorial::Avx512;
}

// Argumentos: lado del mapa, nivel (0 básico, 1 AVX2, 2 AVX-512).
void Ganadora(benchmark::State& estado)
{
    const auto lado = static_cast<std::uint32_t>(estado.range(0));
    LimitarNivelVectorial(Nivel(estado.range(1)));
    CSecuenciaFija azar(12345);
    CConjuntoDatos datos(false);
    Llenar(datos, 64, Entradas(lado), azar);
    const CMatrizReales pesos = PesosUnitarios(lado * lado, Entradas(lado) + 1, azar);
    CEspacioMapa espacio({lado, lado}, pesos, 1);
    std::uint32_t s = 0;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(espacio.Ganadora(datos.m_Entradas.m_ppFilas[s]));
        s = (s + 1) % datos.m_nMuestras;
    }
    const double unidades = static_cast<double>(lado) * lado * (Entradas(lado) + 1);
    estado.counters["ns_neurona_componente"] =
        benchmark::Counter(unidades, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    estado.SetLabel(NombreNivel(NivelVectorialActivo()));
}

// Argumentos: lado del mapa, radio, hilos, nivel. Una época entera con
// AprenderEpoca, la unidad que se compara.
void Epoca(benchmark::State& estado)
{
    const auto lado = static_cast<std::uint32_t>(estado.range(0));
    const auto radio = static_cast<std::uint32_t>(estado.range(1));
    const CHilosCalculoFijados hilos(static_cast<unsigned>(estado.range(2)));
    LimitarNivelVectorial(Nivel(estado.range(3)));
    CSecuenciaFija azar(12345);
    CConjuntoDatos datos(false);
    Llenar(datos, Muestras(lado), Entradas(lado), azar);
    const CMatrizReales iniciales = PesosUnitarios(lado * lado, Entradas(lado) + 1, azar);
    CMatrizReales pesos = iniciales;
    CEspacioMapa espacio({lado, lado}, pesos);
    std::uint32_t t = 1;
    for (auto _ : estado)
        AprenderEpoca(pesos, datos, radio, TasaAprendizaje(t++, datos.m_nMuestras), espacio);
    const double unidades = static_cast<double>(datos.m_nMuestras) * lado * lado * (Entradas(lado) + 1);
    estado.counters["ns_muestra_neurona_componente"] =
        benchmark::Counter(unidades, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    estado.SetLabel(NombreNivel(NivelVectorialActivo()));
}

void NivelesDelProcesador(benchmark::internal::Benchmark* medida, const std::vector<std::int64_t>& delante)
{
    for (std::int64_t nivel = 0; nivel <= static_cast<std::int64_t>(NivelDelProcesador()); ++nivel) {
        std::vector<std::int64_t> argumentos = delante;
        argumentos.push_back(nivel);
        medida->Args(argumentos);
    }
}

BENCHMARK(Ganadora)->Apply([](benchmark::internal::Benchmark* medida) {
    for (std::int64_t lado : {40, 50})
        NivelesDelProcesador(medida, {lado});
});

BENCHMARK(Epoca)
    ->Apply([](benchmark::internal::Benchmark* medida) {
        for (std::int64_t lado : {40, 50})
            for (std::int64_t radio : {0, 3, 20})
                for (std::int64_t hilos : {1, 2})
                    NivelesDelProcesador(medida, {lado, radio, hilos});
    })
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace redes::nodra

BENCHMARK_MAIN();


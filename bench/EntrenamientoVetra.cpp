// Motor de vetra sobre un conjunto sintético: una iteración del
// agrupamiento y una época de la fase de salida (pasada LMS y evaluación).
//
//   bench_vetra [--benchmark_filter=...]

#include "common/CConjuntoDatos.h"
#include "vetra/Agrupamiento.h"
#include "vetra/CalculoRed.h"
#include "vetra/CapaSalida.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr std::uint32_t kMuestras = 2000;
constexpr std::uint32_t kEntradas = 16;
constexpr std::uint32_t kSalidas = 4;

// Valores de una secuencia fija, con las salidas de una clase por muestra.
void Llenar(CConjuntoDatos& datos)
{
    datos.Reservar(kMuestras, kEntradas, kSalidas);
    std::uint32_t estado = 1;
    for (std::uint32_t s = 0; s < kMuestras; ++s) {
        for (std::uint32_t k = 0; k < kEntradas; ++k) {
            estado = estado * 1664525u + 1013904223u;
            datos.m_Entradas.m_ppFilas[s][k] = static_cast<double>(estado >> 8) / 16777216.0;
        }
        datos.m_Salidas.m_ppFilas[s][s % kSalidas] = 1.0;
    }
}

// Red de H unidades con los centros en las primeras muestras y anchura 1.
struct RedSintetica {
    explicit RedSintetica(const CConjuntoDatos& datos, std::uint32_t h)
        : centros(h), anchuras(h, 1.0), pesos(kSalidas), filasPesos(kSalidas, std::vector<double>(h + 1, 0.01))
    {
        for (std::uint32_t j = 0; j < h; ++j)
            centros[j] = datos.m_Entradas.m_ppFilas[j];
        for (std::uint32_t i = 0; i < kSalidas; ++i)
            pesos[i] = filasPesos[i].data();
        red = {kEntradas, h, kSalidas, centros.data(), anchuras.data(), pesos.data()};
    }
    std::vector<double*> centros;
    std::vector<double> anchuras;
    std::vector<double*> pesos;
    std::vector<std::vector<double>> filasPesos;
    RedRBF red;
};

void IteracionAgrupamiento(benchmark::State& estado)
{
    const auto h = static_cast<std::uint32_t>(estado.range(0));
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos);
    CMatrizReales centros;
    centros.Redimensionar(h, kEntradas);
    CAgrupamiento agrupamiento(h, kEntradas, kMuestras);
    agrupamiento.ColocarIniciales(datos, centros);
    for (auto _ : estado)
        benchmark::DoNotOptimize(agrupamiento.Iterar(datos, centros));
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kMuestras);
}
BENCHMARK(IteracionAgrupamiento)->Arg(60)->Arg(120)->Arg(500);

void EpocaSalida(benchmark::State& estado)
{
    const auto h = static_cast<std::uint32_t>(estado.range(0));
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos);
    RedSintetica sintetica(datos, h);
    std::vector<double> phi(h);
    std::vector<double> y(kSalidas);
    for (auto _ : estado) {
        EpocaLMS(sintetica.red, datos, 0.1, phi.data(), y.data());
        benchmark::DoNotOptimize(MedirRed(sintetica.red, datos, phi.data(), y.data()));
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kMuestras * 2);
}
BENCHMARK(EpocaSalida)->Arg(60)->Arg(120)->Arg(500);

} // namespace

BENCHMARK_MAIN();

// Motor de pelca sobre conjuntos sintéticos: una época de entrenamiento, la
// verificación de esa época y las dos juntas (lo que se compara con otras
// bibliotecas), en cada nivel vectorial y con uno y dos hilos, y el cálculo
// llano de referencia para ver la ganancia. El contador s_por_conexion es
// el tiempo por conexión y muestra (una conexión: un peso con su sesgo).
//
//   bench_pelca [--benchmark_filter=...]

#include "ReferenciaPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "soporte/SecuenciaFija.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "pelca/ContenidoPerceptron.h"
#include "pelca/RedPerceptron.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace redes::pelca {

namespace {

// Tamaños de las redes medidas: la de dígitos y la sintética grande.
struct Tamano {
    std::uint32_t nEntradas;
    std::uint32_t nOcultas;
    std::uint32_t nSalidas;
    std::uint32_t muestrasEntrenamiento;
    std::uint32_t muestrasVerificacion;
};
constexpr Tamano kTamanos[] = {{64, 128, 10, 1800, 600}, {100, 128, 10, 20000, 6000}};

void Llenar(CConjuntoDatos& datos, std::uint32_t muestras, const Tamano& t, CSecuenciaFija& generador)
{
    datos.Reservar(muestras, t.nEntradas, t.nSalidas);
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t i = 0; i < t.nEntradas; ++i)
            datos.m_Entradas.m_ppFilas[s][i] = generador.Siguiente();
        datos.m_Salidas.m_ppFilas[s][s % t.nSalidas] = 1.0;
    }
}

// La red y sus dos conjuntos, con pesos iniciales como los de un documento nuevo.
struct Caso {
    explicit Caso(const Tamano& t)
        : tamano(t), entrenamiento(true, CConjuntoDatos::Variante::Supervisada),
          verificacion(true, CConjuntoDatos::Variante::Supervisada)
    {
        CSecuenciaFija generador(2026);
        referencia::LlenarRed(red, t.nEntradas, t.nOcultas, t.nSalidas, 0.1,
                              [&] { return generador.Siguiente() * 0.6 - 0.3; }, false);
        Llenar(entrenamiento, t.muestrasEntrenamiento, t, generador);
        Llenar(verificacion, t.muestrasVerificacion, t, generador);
    }

    double Conexiones() const
    {
        return (static_cast<double>(tamano.nEntradas) + 1.0) * tamano.nOcultas +
               (static_cast<double>(tamano.nOcultas) + 1.0) * tamano.nSalidas;
    }

    Tamano tamano;
    ContenidoPerceptron red;
    CConjuntoDatos entrenamiento;
    CConjuntoDatos verificacion;
};

// Argumentos: tamaño (índice de kTamanos), nivel (0 básico, 1 AVX2, 2 AVX-512) e hilos.
struct Medida {
    explicit Medida(benchmark::State& estado)
        : caso(kTamanos[estado.range(0)]), hilos(static_cast<unsigned>(estado.range(2)))
    {
        const auto nivel = static_cast<NivelVectorial>(estado.range(1));
        if (nivel > NivelDelProcesador())
            estado.SkipWithError("nivel que este procesador no tiene");
        LimitarNivelVectorial(nivel);
    }
    ~Medida() { LimitarNivelVectorial(NivelVectorial::Avx512); }

    void Contar(benchmark::State& estado, double muestras) const
    {
        estado.counters["s_por_conexion"] = benchmark::Counter(
            muestras * caso.Conexiones(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    Caso caso;
    unsigned hilos;
};

void Epoca(benchmark::State& estado)
{
    Medida medida(estado);
    CPerceptronVectorial red(medida.caso.red);
    CTrabajoRed trabajo(red);
    for (auto _ : estado)
        EntrenarEpoca(red, medida.caso.entrenamiento, trabajo);
    medida.Contar(estado, medida.caso.tamano.muestrasEntrenamiento);
}

void Verificacion(benchmark::State& estado)
{
    Medida medida(estado);
    CPerceptronVectorial red(medida.caso.red);
    CEquipoCalculo equipo(medida.hilos);
    CEvaluacion evaluacion(red, medida.caso.verificacion, equipo);
    for (auto _ : estado)
        benchmark::DoNotOptimize(evaluacion.Evaluar());
    medida.Contar(estado, medida.caso.tamano.muestrasVerificacion);
}

// Lo que hace el trabajador en cada época: entrenar, devolver la red al
// documento y verificar.
void EpocaConVerificacion(benchmark::State& estado)
{
    Medida medida(estado);
    CPerceptronVectorial red(medida.caso.red);
    CTrabajoRed trabajo(red);
    CEquipoCalculo equipo(medida.hilos);
    CEvaluacion evaluacion(red, medida.caso.verificacion, equipo);
    for (auto _ : estado) {
        EntrenarEpoca(red, medida.caso.entrenamiento, trabajo);
        red.Devolver(medida.caso.red);
        benchmark::DoNotOptimize(evaluacion.Evaluar());
    }
    medida.Contar(estado, medida.caso.tamano.muestrasEntrenamiento + medida.caso.tamano.muestrasVerificacion);
}

// El cálculo llano, neurona a neurona sobre el documento.
void EpocaConVerificacionReferencia(benchmark::State& estado)
{
    Caso caso(kTamanos[estado.range(0)]);
    referencia::CTrabajo trabajo(caso.tamano.nOcultas, caso.tamano.nSalidas);
    for (auto _ : estado) {
        for (std::uint32_t s = 0; s < caso.entrenamiento.m_nMuestras; ++s)
            referencia::PasoRetropropagacion(caso.red, caso.entrenamiento.m_Entradas.m_ppFilas[s],
                                             caso.entrenamiento.m_Salidas.m_ppFilas[s], trabajo);
        benchmark::DoNotOptimize(referencia::EvaluarConjunto(caso.red, caso.verificacion, trabajo));
    }
    estado.counters["s_por_conexion"] =
        benchmark::Counter((caso.tamano.muestrasEntrenamiento + caso.tamano.muestrasVerificacion) * caso.Conexiones(),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Niveles(benchmark::internal::Benchmark* b, bool conHilos)
{
    for (std::int64_t tamano = 0; tamano < 2; ++tamano)
        for (std::int64_t nivel = 0; nivel < 3; ++nivel)
            for (std::int64_t hilos = 1; hilos <= (conHilos ? 2 : 1); ++hilos)
                b->Args({tamano, nivel, hilos});
    b->ArgNames({"tamano", "nivel", "hilos"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(Epoca)->Apply([](benchmark::internal::Benchmark* b) { Niveles(b, false); });
BENCHMARK(Verificacion)->Apply([](benchmark::internal::Benchmark* b) { Niveles(b, true); });
BENCHMARK(EpocaConVerificacion)->Apply([](benchmark::internal::Benchmark* b) { Niveles(b, true); });
BENCHMARK(EpocaConVerificacionReferencia)->Arg(0)->Arg(1)->ArgName("tamano")->Unit(benchmark::kMillisecond);

} // namespace

} // namespace redes::pelca

BENCHMARK_MAIN();


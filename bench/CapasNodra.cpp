// Capas de un mapa de 200 × 200 (64 entradas, 1800 muestras de 10 clases en
// un fichero ASCII): los aciertos y la U-matriz que calcula la ventana de
// capas, frente a una pasada de etiquetado global sobre el mismo fichero
// (leerlo, normalizarlo y buscar la ganadora de cada muestra).
//
//   bench_capas --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "nodra/CNodraDoc.h"
#include "nodra/CapasDocumento.h"
#include "nodra/EspacioMapa.h"
#include "nodra/Etiquetado.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FormatoC.h"
#include "soporte/SecuenciaFija.h"
#include "tests/nodra/AccesoMapa.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace redes::nodra {

namespace {

constexpr std::uint32_t kLado = 200;
constexpr std::uint32_t kEntradas = 64;
constexpr std::uint32_t kMuestras = 1800;
constexpr std::uint32_t kClases = 10;

// Un fichero de datos con salidas deseadas y un mapa con pesos unitarios al
// azar que lo usa de entrenamiento, en una carpeta temporal.
struct MapaGrande {
    // Builds the whole fixture in dependency order: the folder, the data file, the map fields and
    // last the call to Publicar, once the contents are complete.
    MapaGrande()
    {
        // mkdtemp overwrites the X characters in place, so the template must be a writable array
        // and not a string literal.
        char plantilla[] = "/tmp/bench-capas-XXXXXX";
        carpeta = ::mkdtemp(plantilla);
        fichero = carpeta + "/datos.txt";
        // The fixed seed makes each run measure the same samples and weights; both come from this
        // one sequence, so adding or reordering draws changes everything after them.
        CSecuenciaFija azar(2024);
        std::string texto;
        for (std::uint32_t s = 0; s < kMuestras; ++s) {
            for (std::uint32_t j = 0; j < kEntradas; ++j)
                texto += FormatoC("%.6f ", azar.Siguiente());
            texto += "\n";
            // Truncation turns a draw in [0, 1) into a class from 0 to 9: 0.37 gives 3, and the
            // second line of the sample then holds a 1 in position 3 only.
            const auto clase = static_cast<std::uint32_t>(azar.Siguiente() * kClases);
            for (std::uint32_t j = 0; j < kClases; ++j)
                texto += j == clase ? "1 " : "0 ";
            texto += "\n";
        }
        std::string error;
        EscribirFicheroSeguro(fichero, texto, error);

        ContenidoMapa& mapa = Mapa(doc);
        mapa.m_nFilas = kLado;
        mapa.m_nColumnas = kLado;
        mapa.m_nEntradas = kEntradas;
        mapa.m_nSalidas = kClases;
        mapa.m_nClases = kClases;
        mapa.m_conSalidas = true;
        mapa.m_ficheroEntrenamiento = fichero;
        // One row per neuron, 40000 in all, with 65 columns: the 64 inputs plus one extra
        // component, which is why the loops below run to j <= kEntradas.
        mapa.m_pesos.Redimensionar(kLado * kLado, kEntradas + 1);
        for (std::uint32_t k = 0; k < kLado * kLado; ++k) {
            double suma = 0.0;
            for (std::uint32_t j = 0; j <= kEntradas; ++j) {
                mapa.m_pesos.m_ppFilas[k][j] = azar.Siguiente() - 0.5;
                suma += mapa.m_pesos.m_ppFilas[k][j] * mapa.m_pesos.m_ppFilas[k][j];
            }
            // Needs the finished sum, hence a second pass: dividing by the root leaves each row
            // with length 1, as (3, 4) would become (0.6, 0.8).
            for (std::uint32_t j = 0; j <= kEntradas; ++j)
                mapa.m_pesos.m_ppFilas[k][j] /= std::sqrt(suma);
        }
        mapa.m_etiquetas.assign(std::size_t{kLado} * kLado, ETIQUETA_LIBRE);
        Publicar(doc);
    }
    ~MapaGrande() { std::filesystem::remove_all(carpeta); }

    std::string carpeta;
    std::string fichero;
    CNodraDoc doc;
};

MapaGrande& Grande()
{
    // Built on the first call and shared by all the benchmarks, which ask for it before their
    // timed loops so that its construction is not measured. Its destructor removes the folder at
    // normal program exit.
    static MapaGrande grande;
    return grande;
}

void PasadaDeEtiquetado(benchmark::State& estado)
{
    MapaGrande& g = Grande();
    const ContenidoMapa& mapa = Mapa(g.doc);
    std::vector<std::int32_t> etiquetas;
    for (auto _ : estado) {
        CConjuntoDatos datos(true);
        if (!LeerDatosMapa(datos, g.fichero, kEntradas).valido)
            estado.SkipWithError("no se pudo leer el fichero");
        CEspacioMapa espacio({kLado, kLado}, mapa.m_pesos);
        // Each pass starts again from free labels in a local vector, so the shared document keeps
        // its own.
        etiquetas.assign(mapa.m_etiquetas.size(), ETIQUETA_LIBRE);
        EtiquetarGlobal(espacio, etiquetas.data(), datos, kClases);
        benchmark::DoNotOptimize(etiquetas.data());
    }
}

void Capa(benchmark::State& estado, TipoCapa tipo)
{
    MapaGrande& g = Grande();
    std::string error;
    for (auto _ : estado) {
        const std::optional<CapaMapa> capa = CalcularCapa(g.doc, {tipo, 1, ""}, error);
        if (!capa)
            estado.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(capa->valores.data());
    }
}

// Wall-clock time also covers work done outside the calling thread, which that thread's CPU time
// would miss.
BENCHMARK(PasadaDeEtiquetado)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Capa, Aciertos, TipoCapa::Aciertos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Capa, UMatriz, TipoCapa::UMatriz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Capa, Componente, TipoCapa::Componente)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

} // namespace redes::nodra

BENCHMARK_MAIN();

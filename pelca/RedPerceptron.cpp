/*
 * Trains and evaluates the network on padded, aligned copies of its weights instead of on the
 * document's matrices. Building a CPerceptronVectorial copies weights and increments in,
 * EntrenarEpoca updates them in place through the raw pointers of its layout, and Devolver writes
 * them back, so the document sees no training until then. CEvaluacion splits the samples among
 * threads, each part with its own CTrabajoRed, and then adds the results serially. The
 * EvaluarConjunto functions chain copy, thread team and evaluation for a single pass.
 */
#include "RedPerceptron.h"

#include "ContenidoPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "plataforma/ValoresFinitos.h"
#include "shell/MatrizConfusion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace redes::pelca {

namespace {

// Rounds up to a multiple of kBloquePerceptron, which is 8: 5 becomes 12 / 8 * 8 = 8, 8 stays 8
// and 9 becomes 16. The integer division must come before the product.
std::uint32_t Relleno(std::uint32_t n)
{
    return (n + kBloquePerceptron - 1) / kBloquePerceptron * kBloquePerceptron;
}

// The extra row holds the biases. Widening first carries out both the sum and the product in
// size_t.
std::size_t Tamano(std::uint32_t nEntradas, std::uint32_t ancho)
{
    return (static_cast<std::size_t>(nEntradas) + 1) * ancho;
}

// Matriz del documento (una fila por neurona, una columna por entrada y la
// del sesgo) a la disposición por entradas, y al revés.
void Trasponer(const CMatrizReales& matriz, CRealesAlineados& copia, std::uint32_t ancho)
{
    // With ancho 8, the weight of neuron 2 for input 3 lands at 3 * 8 + 2 = 26. Lanes from
    // m_nFilas up to ancho are not written and keep their initial 0.0.
    for (std::uint32_t f = 0; f < matriz.m_nFilas; ++f)
        for (std::uint32_t c = 0; c < matriz.m_nColumnas; ++c)
            copia[static_cast<std::size_t>(c) * ancho + f] = matriz.m_ppFilas[f][c];
}

void DevolverTraspuesta(const CRealesAlineados& copia, std::uint32_t ancho, CMatrizReales& matriz)
{
    for (std::uint32_t f = 0; f < matriz.m_nFilas; ++f)
        for (std::uint32_t c = 0; c < matriz.m_nColumnas; ++c)
            matriz.m_ppFilas[f][c] = copia[static_cast<std::size_t>(c) * ancho + f];
}

// La misma matriz fila a fila, con las filas de `ancho` reales, y al revés.
void CopiarFilas(const CMatrizReales& matriz, CRealesAlineados& copia, std::uint32_t ancho)
{
    for (std::uint32_t f = 0; f < matriz.m_nFilas; ++f)
        std::copy_n(matriz.m_ppFilas[f], matriz.m_nColumnas, copia.Datos() + static_cast<std::size_t>(f) * ancho);
}

void DevolverFilas(const CRealesAlineados& copia, std::uint32_t ancho, CMatrizReales& matriz)
{
    for (std::uint32_t f = 0; f < matriz.m_nFilas; ++f)
        std::copy_n(copia.Datos() + static_cast<std::size_t>(f) * ancho, matriz.m_nColumnas, matriz.m_ppFilas[f]);
}

} // namespace

double ResultadoEvaluacion::ErrorTotal() const
{
    return std::sqrt(sumaErrores);
}

double ResultadoEvaluacion::TasaAciertos(std::uint32_t muestras) const
{
    // Converted to double before dividing, so no fraction is lost: 45 hits in 60 samples give 75.
    // muestras must not be 0.
    return static_cast<double>(aciertos) * 100.0 / static_cast<double>(muestras);
}

// The output rows need one more column for the bias: with 8 hidden neurons anchoOcultas is 8, but
// anchoFilasSalida is Relleno(9) = 16.
CPerceptronVectorial::CPerceptronVectorial(const ContenidoPerceptron& red)
    : m_pesosOculta(Tamano(red.m_nEntradas, Relleno(red.m_nOcultas))),
      m_incrementosOculta(Tamano(red.m_nEntradas, Relleno(red.m_nOcultas))),
      m_pesosSalida(Tamano(red.m_nOcultas, Relleno(red.m_nSalidas))),
      m_incrementosSalida(Tamano(red.m_nOcultas, Relleno(red.m_nSalidas))),
      m_filasSalida(static_cast<std::size_t>(red.m_nSalidas) * Relleno(red.m_nOcultas + 1)),
      m_filasIncrementosSalida(static_cast<std::size_t>(red.m_nSalidas) * Relleno(red.m_nOcultas + 1))
{
    DisposicionPerceptron& d = m_disposicion;
    d.nEntradas = red.m_nEntradas;
    d.nOcultas = red.m_nOcultas;
    d.nSalidas = red.m_nSalidas;
    d.anchoOcultas = Relleno(red.m_nOcultas);
    d.anchoSalidas = Relleno(red.m_nSalidas);
    d.anchoFilasSalida = Relleno(red.m_nOcultas + 1);
    d.alfa = red.m_factorMomento;
    d.eta = red.m_factorAprendizaje;
    Trasponer(red.m_pesosOculta, m_pesosOculta, d.anchoOcultas);
    Trasponer(red.m_incrementosOculta, m_incrementosOculta, d.anchoOcultas);
    Trasponer(red.m_pesosSalida, m_pesosSalida, d.anchoSalidas);
    Trasponer(red.m_incrementosSalida, m_incrementosSalida, d.anchoSalidas);
    CopiarFilas(red.m_pesosSalida, m_filasSalida, d.anchoFilasSalida);
    CopiarFilas(red.m_incrementosSalida, m_filasIncrementosSalida, d.anchoFilasSalida);
    // The layout only points into the blocks owned by this object. The pointers stay valid because
    // those blocks are never resized and the class cannot be copied.
    d.pesosOculta = m_pesosOculta.Datos();
    d.incrementosOculta = m_incrementosOculta.Datos();
    d.pesosSalida = m_pesosSalida.Datos();
    d.incrementosSalida = m_incrementosSalida.Datos();
    d.filasSalida = m_filasSalida.Datos();
    d.filasIncrementosSalida = m_filasIncrementosSalida.Datos();
}

// The hidden layer is stored only by inputs and has to be transposed back. The output layer also
// exists by rows, the document's own order, so it is copied from there; this relies on both copies
// having received the same increments.
void CPerceptronVectorial::Devolver(ContenidoPerceptron& red) const
{
    DevolverTraspuesta(m_pesosOculta, m_disposicion.anchoOcultas, red.m_pesosOculta);
    DevolverTraspuesta(m_incrementosOculta, m_disposicion.anchoOcultas, red.m_incrementosOculta);
    DevolverFilas(m_filasSalida, m_disposicion.anchoFilasSalida, red.m_pesosSalida);
    DevolverFilas(m_filasIncrementosSalida, m_disposicion.anchoFilasSalida, red.m_incrementosSalida);
}

bool CPerceptronVectorial::Finita() const
{
    for (const CRealesAlineados* valores : {&m_pesosOculta, &m_incrementosOculta, &m_pesosSalida, &m_incrementosSalida,
                                            &m_filasSalida, &m_filasIncrementosSalida})
        if (!ValoresFinitos(valores->Datos(), valores->Tamano()))
            return false;
    return true;
}

// The hidden buffers are as wide as the output rows, bias column included: 8 hidden neurons take
// 16 reals, not 8.
CTrabajoRed::CTrabajoRed(const CPerceptronVectorial& red)
    : salidasOcultas(red.Disposicion().anchoFilasSalida), deltasOcultas(red.Disposicion().anchoFilasSalida),
      salidas(red.Disposicion().anchoSalidas), deltasSalida(red.Disposicion().anchoSalidas)
{
}

EspacioMuestra CTrabajoRed::Espacio()
{
    return {salidasOcultas.Datos(), deltasOcultas.Datos(), salidas.Datos(), deltasSalida.Datos()};
}

void EntrenarEpoca(CPerceptronVectorial& red, const CConjuntoDatos& datos, CTrabajoRed& trabajo)
{
    // SegunNivel picks one of the three kernels. The layout is passed as const, but that covers
    // its pointers, not the weights behind them, which do change.
    const auto entrenar = SegunNivel(&Basico::EntrenarMuestras, &Avx2::EntrenarMuestras, &Avx512::EntrenarMuestras);
    entrenar(red.Disposicion(), datos.m_Entradas.m_ppFilas, datos.m_Salidas.m_ppFilas, datos.m_nMuestras,
             trabajo.Espacio());
}

CEvaluacion::CEvaluacion(const CPerceptronVectorial& red, const CConjuntoDatos& datos, CEquipoCalculo& equipo)
    : m_red(red), m_datos(datos), m_equipo(equipo), m_errores(datos.m_nMuestras), m_aciertos(datos.m_nMuestras)
{
    m_trabajos.reserve(equipo.Hilos());
    for (unsigned parte = 0; parte < equipo.Hilos(); ++parte)
        m_trabajos.emplace_back(red);
}

ResultadoEvaluacion CEvaluacion::Evaluar(std::uint32_t* ganadoras)
{
    const auto medir = SegunNivel(&Basico::MedirMuestras, &Avx2::MedirMuestras, &Avx512::MedirMuestras);
    // The parts share the result vectors without a lock because each writes just its own [desde,
    // hasta) stretch and computes in its own workspace.
    auto tarea = [&](unsigned parte, unsigned partes) {
        std::uint32_t desde = 0;
        std::uint32_t hasta = 0;
        CEquipoCalculo::Tramo(m_datos.m_nMuestras, 1, parte, partes, desde, hasta);
        medir(m_red.Disposicion(), m_datos.m_Entradas.m_ppFilas, m_datos.m_Salidas.m_ppFilas, desde, hasta,
              m_trabajos[parte].Espacio(), m_errores.data(), m_aciertos.data(), ganadoras);
    };
    m_equipo.Repartir(tarea);

    ResultadoEvaluacion resultado;
    // Added in one thread once the parts are done, so the floating-point total does not depend on
    // how many threads there were. A NaN error would fail the comparison and leave errorMaximo
    // alone, but turn the sum into NaN.
    for (std::uint32_t s = 0; s < m_datos.m_nMuestras; ++s) {
        const double error = m_errores[s];
        resultado.aciertos += m_aciertos[s];
        resultado.sumaErrores += error;
        if (error > resultado.errorMaximo)
            resultado.errorMaximo = error;
    }
    return resultado;
}

ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos)
{
    const CPerceptronVectorial copia(red);
    CEquipoCalculo equipo;
    return CEvaluacion(copia, datos, equipo).Evaluar();
}

ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos,
                                    CMatrizConfusion& matriz)
{
    const CPerceptronVectorial copia(red);
    CEquipoCalculo equipo;
    std::vector<std::uint32_t> ganadoras(datos.m_nMuestras);
    const ResultadoEvaluacion resultado = CEvaluacion(copia, datos, equipo).Evaluar(ganadoras.data());
    matriz = MatrizPorMayorSalida(datos, ganadoras.data());
    return resultado;
}

} // namespace redes::pelca

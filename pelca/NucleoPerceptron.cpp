// Núcleos del perceptrón para un nivel vectorial (véase NucleoPerceptron.h).
// Cada carril lleva una neurona; sus operaciones son las del cálculo llano
// y en su orden, así que cada nivel da los mismos bits.

#include "NucleoPerceptron.h"

#include "Sigmoide.h"
#include "common/Carriles.h"
#include "common/IndiceDelMayor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace redes::pelca {

namespace NIVEL_VECTORIAL {

// Los vectores de reales del mismo nivel (common/Carriles.h).
using namespace ::redes::NIVEL_VECTORIAL;

namespace {

// Vectores de neuronas que se calculan a la vez: bastantes sumas
// independientes para no esperar a cada suma anterior, y que quepan en los
// registros (32 con AVX-512, 16 si no) con lo que cada grupo lleva además.
constexpr std::uint32_t kGrupoNetos = 8;
constexpr std::uint32_t kGrupoActualizar = kCarriles == 8 ? 8 : 4;

// Grupo<G>::Calcular(columna, args...) con G = grupo, de 1 a Maximo: el
// número de vectores queda fijo al compilar y sus sumas, en registros.
template <template <std::uint32_t> class Grupo, std::uint32_t G, class... Args>
void LlamarGrupo(std::uint32_t grupo, std::uint32_t columna, Args... args)
{
    if constexpr (G > 0) {
        if (grupo == G)
            Grupo<G>::Calcular(columna, args...);
        else
            LlamarGrupo<Grupo, G - 1>(grupo, columna, args...);
    }
}

// Recorre las neuronas de una capa (ancho de ellas) en grupos de vectores.
template <template <std::uint32_t> class Grupo, std::uint32_t Maximo, class... Args>
void PorGrupos(std::uint32_t ancho, Args... args)
{
    const std::uint32_t vectores = ancho / kCarriles;
    for (std::uint32_t v = 0; v < vectores; v += Maximo)
        LlamarGrupo<Grupo, Maximo>(std::min(Maximo, vectores - v), v * kCarriles, args...);
}

// Netos de G vectores de neuronas, desde `columna`, de una capa dispuesta
// por entradas: la suma de pesos × entradas desde la entrada 0 y después el
// sesgo.
template <std::uint32_t G>
struct NetosGrupo {
    static void Calcular(std::uint32_t columna, const double* pesos, std::uint32_t ancho, std::uint32_t nEntradas,
                         const double* x, double* netos)
    {
        VectorReal suma[G];
        for (std::uint32_t g = 0; g < G; ++g)
            suma[g] = Repetir(0.0);
        for (std::uint32_t i = 0; i < nEntradas; ++i) {
            const double* fila = pesos + static_cast<std::size_t>(i) * ancho + columna;
            const VectorReal entrada = Repetir(x[i]);
            for (std::uint32_t g = 0; g < G; ++g)
                suma[g] += Cargar(fila + g * kCarriles) * entrada;
        }
        const double* sesgos = pesos + static_cast<std::size_t>(nEntradas) * ancho + columna;
        for (std::uint32_t g = 0; g < G; ++g)
            Guardar(netos + columna + g * kCarriles, suma[g] + Cargar(sesgos + g * kCarriles));
    }
};

void Netos(const double* pesos, std::uint32_t ancho, std::uint32_t nEntradas, const double* x, double* netos)
{
    PorGrupos<NetosGrupo, kGrupoNetos>(ancho, pesos, ancho, nEntradas, x, netos);
}

// Paso de la capa oculta para G vectores de neuronas con la entrada x y sus
// deltas y, en la misma pasada, los netos de la entrada `siguiente` con los
// pesos ya cambiados, que son los que vería la muestra siguiente (sin
// muestra siguiente, netos es nulo y no se guardan). El sesgo es la
// entrada 1: 1 × δ es δ, y peso × 1 es el peso, exactamente.
template <std::uint32_t G>
struct ActualizarOcultaGrupo {
    static void Calcular(std::uint32_t columna, const DisposicionPerceptron* red, const double* x,
                         const double* deltas, const double* siguiente, double* netos)
    {
        const VectorReal a = Repetir(red->alfa);
        const VectorReal e = Repetir(red->eta);
        VectorReal delta[G];
        VectorReal suma[G];
        for (std::uint32_t g = 0; g < G; ++g) {
            delta[g] = Cargar(deltas + columna + g * kCarriles);
            suma[g] = Repetir(0.0);
        }
        for (std::uint32_t i = 0; i <= red->nEntradas; ++i) {
            const std::size_t inicio = static_cast<std::size_t>(i) * red->anchoOcultas + columna;
            double* pesos = red->pesosOculta + inicio;
            double* cambios = red->incrementosOculta + inicio;
            const bool sesgo = i == red->nEntradas;
            const VectorReal entrada = Repetir(sesgo ? 1.0 : x[i]);
            const VectorReal proxima = Repetir(sesgo ? 1.0 : siguiente[i]);
            for (std::uint32_t g = 0; g < G; ++g) {
                const VectorReal cambio = a * Cargar(cambios + g * kCarriles) + e * (entrada * delta[g]);
                Guardar(cambios + g * kCarriles, cambio);
                const VectorReal peso = Cargar(pesos + g * kCarriles) + cambio;
                Guardar(pesos + g * kCarriles, peso);
                suma[g] += peso * proxima;
            }
        }
        if (netos == nullptr)
            return;
        for (std::uint32_t g = 0; g < G; ++g)
            Guardar(netos + columna + g * kCarriles, suma[g]);
    }
};

#if defined(__AVX512F__)
// Con máscara llena es el mismo redondeo; evita un falso aviso de GCC 12.
inline VectorReal Techo(VectorReal v)
{
    return _mm512_maskz_roundscale_pd(static_cast<__mmask8>(0xFF), v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
}
inline VectorReal Suelo(VectorReal v)
{
    return _mm512_maskz_roundscale_pd(static_cast<__mmask8>(0xFF), v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
#elif defined(__AVX2__)
inline VectorReal Techo(VectorReal v)
{
    return _mm256_round_pd(v, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC);
}
inline VectorReal Suelo(VectorReal v)
{
    return _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
#endif

// Cada peso de una fila recibe Δ = α × su cambio anterior + η × (su entrada
// × el δ de su neurona), que queda como cambio anterior; `producto(c)` da
// esos productos para los carriles desde c. Con entrada 1 es el sesgo: 1 × δ
// es δ exactamente.
template <class Producto>
void ActualizarFila(double* pesos, double* cambios, std::uint32_t ancho, double alfa, double eta, Producto producto)
{
    const VectorReal a = Repetir(alfa);
    const VectorReal e = Repetir(eta);
    for (std::uint32_t c = 0; c < ancho; c += kCarriles) {
        const VectorReal delta = a * Cargar(cambios + c) + e * producto(c);
        Guardar(cambios + c, delta);
        Guardar(pesos + c, Cargar(pesos + c) + delta);
    }
}

// Fila de una capa por entradas: una entrada hacia todas las neuronas.
void ActualizarFilaEntrada(double* pesos, double* cambios, std::uint32_t ancho, double entrada, const double* deltas,
                           double alfa, double eta)
{
    const VectorReal x = Repetir(entrada);
    ActualizarFila(pesos, cambios, ancho, alfa, eta, [&](std::uint32_t c) { return x * Cargar(deltas + c); });
}

// Capa de salida, con las mismas operaciones en sus dos disposiciones, y los
// errores ocultos: para cada oculta, Σ sobre las salidas desde la 0 de su
// peso ya cambiado × δ de la salida.
void ActualizarSalida(const DisposicionPerceptron& red, const EspacioMuestra& espacio)
{
    const double* yOcultas = espacio.salidasOcultas; // con 1 en la columna del sesgo
    const double* deltasSalida = espacio.deltasSalida;
    for (std::uint32_t j = 0; j <= red.nOcultas; ++j) {
        const std::size_t inicio = static_cast<std::size_t>(j) * red.anchoSalidas;
        ActualizarFilaEntrada(red.pesosSalida + inicio, red.incrementosSalida + inicio, red.anchoSalidas, yOcultas[j],
                              deltasSalida, red.alfa, red.eta);
    }

    double* suma = espacio.deltasOcultas;
    for (std::uint32_t c = 0; c < red.anchoFilasSalida; c += kCarriles)
        Guardar(suma + c, Repetir(0.0));
    for (std::uint32_t k = 0; k < red.nSalidas; ++k) {
        const std::size_t inicio = static_cast<std::size_t>(k) * red.anchoFilasSalida;
        double* fila = red.filasSalida + inicio;
        const VectorReal delta = Repetir(deltasSalida[k]);
        ActualizarFila(fila, red.filasIncrementosSalida + inicio, red.anchoFilasSalida, red.alfa, red.eta,
                       [&](std::uint32_t c) { return Cargar(yOcultas + c) * delta; });
        for (std::uint32_t c = 0; c < red.anchoFilasSalida; c += kCarriles)
            Guardar(suma + c, Cargar(suma + c) + Cargar(fila + c) * delta);
    }
    // δ oculto = (1 − y) × suma × y; en el sesgo (y = 1) y en el relleno
    // (y = 0) sale 0, así que los pesos ocultos de relleno no cambian.
    for (std::uint32_t c = 0; c < red.anchoFilasSalida; c += kCarriles) {
        const VectorReal y = Cargar(yOcultas + c);
        Guardar(suma + c, (Repetir(1.0) - y) * Cargar(suma + c) * y);
    }
}

void PropagarSalida(const DisposicionPerceptron& red, const EspacioMuestra& espacio)
{
    Netos(red.pesosSalida, red.anchoSalidas, red.nOcultas, espacio.salidasOcultas, espacio.salidas);
    Sigmoides(espacio.salidas, red.anchoSalidas);
}

void Propagar(const DisposicionPerceptron& red, const double* x, const EspacioMuestra& espacio)
{
    Netos(red.pesosOculta, red.anchoOcultas, red.nEntradas, x, espacio.salidasOcultas);
    Sigmoides(espacio.salidasOcultas, red.anchoOcultas);
    PropagarSalida(red, espacio);
}

} // namespace

void Sigmoides(double* valores, std::uint32_t n)
{
#if defined(__AVX2__)
    for (std::uint32_t c = 0; c < n; c += kCarriles) {
        const VectorReal neto = Cargar(valores + c);
        // El índice de Sigmoide, con las mismas operaciones.
        const VectorReal x = Repetir(kCentroTablaSigmoide) + Repetir(kPasosSigmoide) * neto;
        const VectorReal arriba = Techo(x);
        VectorReal indice = arriba - x < Repetir(0.5) ? arriba : Suelo(x);
        // Fuera de la tabla el índice no cuenta, pero se lee una entrada que
        // existe; un NaN toma la primera.
        indice = indice >= Repetir(0.0) ? indice : Repetir(0.0);
        indice = indice < Repetir(kUltimaEntradaSigmoide) ? indice : Repetir(kUltimaEntradaSigmoide);
        VectorReal tabla;
        for (std::uint32_t l = 0; l < kCarriles; ++l)
            tabla[l] = TablaSigmoide[static_cast<std::uint32_t>(indice[l])];
        const VectorReal y = neto < Repetir(-kLimiteSigmoide) ? Repetir(0.0) : tabla;
        Guardar(valores + c, neto > Repetir(kLimiteSigmoide) ? Repetir(kSigmoideSaturada) : y);
    }
#else
    // Sin redondeo vectorial (SSE2) cada valor pasa por la función escalar.
    for (std::uint32_t i = 0; i < n; ++i)
        valores[i] = Sigmoide(valores[i]);
#endif
}

void EntrenarMuestras(const DisposicionPerceptron& red, const double* const* entradas, const double* const* deseadas,
                      std::uint32_t muestras, const EspacioMuestra& espacio)
{
    if (muestras == 0)
        return;
    const double* y = espacio.salidas;
    // Los netos ocultos de cada muestra salen de la pasada que cambia los
    // pesos ocultos con la anterior; los de la primera, de aquí.
    Netos(red.pesosOculta, red.anchoOcultas, red.nEntradas, entradas[0], espacio.salidasOcultas);
    for (std::uint32_t s = 0; s < muestras; ++s) {
        const double* x = entradas[s];
        const double* d = deseadas[s];
        Sigmoides(espacio.salidasOcultas, red.anchoOcultas);
        PropagarSalida(red, espacio);
        // Tras las ocultas, la entrada 1 del sesgo de salida y ceros, que
        // dejan quietos los pesos de relleno.
        for (std::uint32_t j = red.nOcultas; j < red.anchoFilasSalida; ++j)
            espacio.salidasOcultas[j] = j == red.nOcultas ? 1.0 : 0.0;
        for (std::uint32_t k = 0; k < red.nSalidas; ++k)
            espacio.deltasSalida[k] = (1.0 - y[k]) * (d[k] - y[k]) * y[k];

        ActualizarSalida(red, espacio);
        // Tras la última muestra las salidas ocultas quedan como están.
        const bool haySiguiente = s + 1 < muestras;
        PorGrupos<ActualizarOcultaGrupo, kGrupoActualizar>(
            red.anchoOcultas, &red, x, static_cast<const double*>(espacio.deltasOcultas),
            haySiguiente ? entradas[s + 1] : x, haySiguiente ? espacio.salidasOcultas : nullptr);
    }
}

void MedirMuestras(const DisposicionPerceptron& red, const double* const* entradas, const double* const* deseadas,
                   std::uint32_t desde, std::uint32_t hasta, const EspacioMuestra& espacio, double* errores,
                   std::uint8_t* aciertos, std::uint32_t* ganadoras)
{
    const double* y = espacio.salidas;
    for (std::uint32_t s = desde; s < hasta; ++s) {
        const double* d = deseadas[s];
        Propagar(red, entradas[s], espacio);
        double cuadrados = 0.0;
        for (std::uint32_t k = 0; k < red.nSalidas; ++k) {
            const double diferencia = d[k] - y[k];
            cuadrados += diferencia * diferencia;
        }
        errores[s] = std::sqrt(cuadrados);
        const std::uint32_t ganadora = IndiceDelMayor(y, red.nSalidas);
        aciertos[s] = ganadora == IndiceDelMayor(d, red.nSalidas) ? 1 : 0;
        if (ganadoras != nullptr)
            ganadoras[s] = ganadora;
    }
}

} // namespace NIVEL_VECTORIAL

} // namespace redes::pelca

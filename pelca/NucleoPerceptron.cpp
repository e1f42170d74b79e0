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

namespace NIVEL_VECTORIAL {

namespace {

// Vectores de neuronas que suman a la vez: bastantes sumas independientes
// para no esperar a cada suma anterior, y caben en los registros.
constexpr std::uint32_t kGrupoMaximo = 8;

// Netos de G vectores de neuronas de una capa dispuesta por entradas: la
// suma de pesos × entradas desde la entrada 0 y después el sesgo.
template <std::uint32_t G>
void NetosGrupo(const double* pesos, std::uint32_t ancho, std::uint32_t nEntradas, const double* x, double* netos)
{
    VectorReal suma[G];
    for (std::uint32_t g = 0; g < G; ++g)
        suma[g] = Repetir(0.0);
    for (std::uint32_t i = 0; i < nEntradas; ++i) {
        const double* fila = pesos + static_cast<std::size_t>(i) * ancho;
        const VectorReal entrada = Repetir(x[i]);
        for (std::uint32_t g = 0; g < G; ++g)
            suma[g] += Cargar(fila + g * kCarriles) * entrada;
    }
    const double* sesgos = pesos + static_cast<std::size_t>(nEntradas) * ancho;
    for (std::uint32_t g = 0; g < G; ++g)
        Guardar(netos + g * kCarriles, suma[g] + Cargar(sesgos + g * kCarriles));
}

using FuncionNetos = void (*)(const double*, std::uint32_t, std::uint32_t, const double*, double*);

template <std::uint32_t... G>
constexpr std::array<FuncionNetos, sizeof...(G) + 1> TablaNetos(std::integer_sequence<std::uint32_t, G...>)
{
    return {nullptr, &NetosGrupo<G + 1>...};
}

// Por número de vectores del grupo, de 1 a kGrupoMaximo.
constexpr auto kNetos = TablaNetos(std::make_integer_sequence<std::uint32_t, kGrupoMaximo>{});

void Netos(const double* pesos, std::uint32_t ancho, std::uint32_t nEntradas, const double* x, double* netos)
{
    const std::uint32_t vectores = ancho / kCarriles;
    for (std::uint32_t v = 0; v < vectores; v += kGrupoMaximo) {
        const std::uint32_t grupo = std::min(kGrupoMaximo, vectores - v);
        kNetos[grupo](pesos + v * kCarriles, ancho, nEntradas, x, netos + v * kCarriles);
    }
}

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

// Cada peso de una fila recibe Δ = α × su cambio anterior + η × (entrada × δ
// de su neurona), que queda como cambio anterior. Con entrada 1 es el sesgo:
// 1 × δ es δ exactamente.
void ActualizarFila(double* pesos, double* cambios, std::uint32_t ancho, double entrada, const double* deltas,
                    double alfa, double eta)
{
    const VectorReal a = Repetir(alfa);
    const VectorReal e = Repetir(eta);
    const VectorReal x = Repetir(entrada);
    for (std::uint32_t c = 0; c < ancho; c += kCarriles) {
        const VectorReal delta = a * Cargar(cambios + c) + e * (x * Cargar(deltas + c));
        Guardar(cambios + c, delta);
        Guardar(pesos + c, Cargar(pesos + c) + delta);
    }
}

void Propagar(const DisposicionPerceptron& red, const double* x, const EspacioMuestra& espacio)
{
    Netos(red.pesosOculta, red.anchoOcultas, red.nEntradas, x, espacio.salidasOcultas);
    Sigmoides(espacio.salidasOcultas, red.anchoOcultas);
    Netos(red.pesosSalida, red.anchoSalidas, red.nOcultas, espacio.salidasOcultas, espacio.salidas);
    Sigmoides(espacio.salidas, red.anchoSalidas);
}

} // namespace

void Sigmoides(double* valores, std::uint32_t n)
{
#if defined(__AVX2__)
    for (std::uint32_t c = 0; c < n; c += kCarriles) {
        const VectorReal neto = Cargar(valores + c);
        // El índice de Sigmoide, con las mismas operaciones.
        const VectorReal x = Repetir(1024.0) + Repetir(128.0) * neto;
        const VectorReal arriba = Techo(x);
        VectorReal indice = arriba - x < Repetir(0.5) ? arriba : Suelo(x);
        // Fuera de la tabla el índice no cuenta, pero se lee una entrada que
        // existe; un NaN toma la primera.
        indice = indice >= Repetir(0.0) ? indice : Repetir(0.0);
        indice = indice < Repetir(2047.0) ? indice : Repetir(2047.0);
        VectorReal tabla;
        for (std::uint32_t l = 0; l < kCarriles; ++l)
            tabla[l] = TablaSigmoide[static_cast<std::uint32_t>(indice[l])];
        const VectorReal y = neto < Repetir(-8.0) ? Repetir(0.0) : tabla;
        Guardar(valores + c, neto > Repetir(8.0) ? Repetir(0.999) : y);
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
    const double* yOcultas = espacio.salidasOcultas;
    const double* y = espacio.salidas;
    for (std::uint32_t s = 0; s < muestras; ++s) {
        const double* x = entradas[s];
        const double* d = deseadas[s];
        Propagar(red, x, espacio);
        for (std::uint32_t k = 0; k < red.nSalidas; ++k)
            espacio.deltasSalida[k] = (1.0 - y[k]) * (d[k] - y[k]) * y[k];

        // Capa de salida fila a fila (la de cada oculta y la de los sesgos);
        // el error de cada oculta usa su fila ya cambiada.
        for (std::uint32_t j = 0; j <= red.nOcultas; ++j) {
            const std::size_t inicio = static_cast<std::size_t>(j) * red.anchoSalidas;
            double* fila = red.pesosSalida + inicio;
            const double entrada = j < red.nOcultas ? yOcultas[j] : 1.0;
            ActualizarFila(fila, red.incrementosSalida + inicio, red.anchoSalidas, entrada, espacio.deltasSalida,
                           red.alfa, red.eta);
            if (j == red.nOcultas)
                break;
            double suma = 0.0;
            for (std::uint32_t k = 0; k < red.nSalidas; ++k)
                suma += fila[k] * espacio.deltasSalida[k];
            espacio.deltasOcultas[j] = (1.0 - yOcultas[j]) * suma * yOcultas[j];
        }

        for (std::uint32_t i = 0; i <= red.nEntradas; ++i) {
            const std::size_t inicio = static_cast<std::size_t>(i) * red.anchoOcultas;
            const double entrada = i < red.nEntradas ? x[i] : 1.0;
            ActualizarFila(red.pesosOculta + inicio, red.incrementosOculta + inicio, red.anchoOcultas, entrada,
                           espacio.deltasOcultas, red.alfa, red.eta);
        }
    }
}

void MedirMuestras(const DisposicionPerceptron& red, const double* const* entradas, const double* const* deseadas,
                   std::uint32_t desde, std::uint32_t hasta, const EspacioMuestra& espacio, double* errores,
                   std::uint8_t* aciertos)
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
        aciertos[s] = IndiceDelMayor(y, red.nSalidas) == IndiceDelMayor(d, red.nSalidas) ? 1 : 0;
    }
}

} // namespace NIVEL_VECTORIAL

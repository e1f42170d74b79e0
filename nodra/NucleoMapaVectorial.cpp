#include "NucleoMapa.h"

#include "common/Carriles.h"

#include <cstddef>
#include <limits>

namespace redes::nodra {

namespace NIVEL_VECTORIAL {

// Los vectores de reales del mismo nivel (common/Carriles.h).
using namespace ::redes::NIVEL_VECTORIAL;

namespace {

constexpr std::uint32_t kVectoresBloque = kNeuronasBloque / kCarriles;
// Bloques que se recorren juntos: ocho sumas independientes en vuelo, que
// es lo que pide la latencia de la suma para no esperarla.
constexpr std::uint32_t kBloquesJuntos = kCarriles;

using Sumas = VectorReal[kVectoresBloque];

// Índices de los carriles de un vector: 0, 1, ...
VectorEntero Carriles()
{
    VectorEntero indices{};
    for (std::uint32_t c = 0; c < kCarriles; ++c)
        indices[c] = c;
    return indices;
}

// Respuestas a x de las neuronas de G bloques separados `salto` dobles: en
// cada carril, Σ x_j·w_j desde j = 0, como la suma escalar.
template <std::uint32_t G>
void Responder(const double* bloque, std::size_t salto, std::uint32_t componentes, const double* x, Sumas (&suma)[G])
{
    for (std::uint32_t g = 0; g < G; ++g)
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
            suma[g][v] = Repetir(0.0);
    for (std::uint32_t j = 0; j < componentes; ++j) {
        const VectorReal xj = Repetir(x[j]);
        const double* fila = bloque + std::size_t{j} * kNeuronasBloque;
        for (std::uint32_t g = 0; g < G; ++g)
            for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
                suma[g][v] += xj * Cargar(fila + g * salto + v * kCarriles);
    }
}

// Recorre los bloques de la región de G en G y, al final, de uno en uno;
// anotar(sumas, bloque) recibe las respuestas de cada bloque en su orden.
template <class Anotar>
void RecorrerBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero, std::uint32_t paso,
                     std::uint32_t cuantos, const double* x, Anotar anotar)
{
    const std::size_t tamano = std::size_t{componentes} * kNeuronasBloque;
    std::uint32_t i = 0;
    for (; i + kBloquesJuntos <= cuantos; i += kBloquesJuntos) {
        Sumas suma[kBloquesJuntos];
        Responder<kBloquesJuntos>(bloques + i * tamano, tamano, componentes, x, suma);
        for (std::uint32_t g = 0; g < kBloquesJuntos; ++g)
            anotar(suma[g], primero + (i + g) * paso);
    }
    for (; i < cuantos; ++i) {
        Sumas suma[1];
        Responder<1>(bloques + i * tamano, 0, componentes, x, suma);
        anotar(suma[0], primero + i * paso);
    }
}

// Cercanas de las neuronas de G bloques: cada carril recorre las muestras
// en orden y sólo cambia con una respuesta mayor, la regla escalar.
template <std::uint32_t G>
void CercanasGrupo(const double* bloque, std::size_t salto, std::uint32_t componentes, const double* const* muestras,
                   std::uint32_t nMuestras, std::uint32_t* cercanas, std::size_t saltoCercanas)
{
    Sumas mejor[G];
    VectorEntero cual[G][kVectoresBloque];
    Responder<G>(bloque, salto, componentes, muestras[0], mejor);
    for (std::uint32_t g = 0; g < G; ++g)
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
            cual[g][v] = VectorEntero{};
    for (std::uint32_t s = 1; s < nMuestras; ++s) {
        Sumas suma[G];
        Responder<G>(bloque, salto, componentes, muestras[s], suma);
        for (std::uint32_t g = 0; g < G; ++g)
            for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
                const auto toma = suma[g][v] > mejor[g][v];
                mejor[g][v] = toma ? suma[g][v] : mejor[g][v];
                cual[g][v] = toma ? VectorEntero{} + static_cast<std::int64_t>(s) : cual[g][v];
            }
    }
    for (std::uint32_t g = 0; g < G; ++g)
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
            for (std::uint32_t c = 0; c < kCarriles; ++c)
                cercanas[g * saltoCercanas + v * kCarriles + c] = static_cast<std::uint32_t>(cual[g][v][c]);
}

} // namespace

CandidataGanadora GanadoraEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero,
                                    std::uint32_t paso, std::uint32_t cuantos, const double* x)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (primero == 0 && cuantos > 0) {
        // La búsqueda en orden no sale de la neurona 0 si su respuesta es NaN.
        double suma = 0.0;
        for (std::uint32_t j = 0; j < componentes; ++j)
            suma += x[j] * bloques[std::size_t{j} * kNeuronasBloque];
        if (std::isnan(suma))
            return {suma, 0};
    }
    // Cada carril guarda su primera mayor respuesta no NaN; mientras sólo
    // ha visto NaN (o nada) toma la siguiente.
    Sumas mejor;
    VectorEntero neurona[kVectoresBloque];
    for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
        mejor[v] = Repetir(kNaN);
        neurona[v] = VectorEntero{} - 1;
    }
    const VectorEntero carriles = Carriles();
    RecorrerBloques(bloques, componentes, primero, paso, cuantos, x, [&](const Sumas& suma, std::uint32_t b) {
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
            const auto toma = (suma[v] > mejor[v]) | (mejor[v] != mejor[v]);
            mejor[v] = toma ? suma[v] : mejor[v];
            const VectorEntero indices = carriles + static_cast<std::int64_t>(b * kNeuronasBloque + v * kCarriles);
            neurona[v] = toma ? indices : neurona[v];
        }
    });
    CandidataGanadora ganadora{kNaN, kSinNeurona};
    for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
        for (std::uint32_t c = 0; c < kCarriles; ++c)
            if (!std::isnan(mejor[v][c]))
                Juntar(ganadora, {mejor[v][c], static_cast<std::uint32_t>(neurona[v][c])});
    return ganadora;
}

void RespuestasEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero, std::uint32_t paso,
                         std::uint32_t cuantos, std::uint32_t neuronas, const double* x, double* salida)
{
    RecorrerBloques(bloques, componentes, primero, paso, cuantos, x, [&](const Sumas& suma, std::uint32_t b) {
        const std::uint64_t primera = std::uint64_t{b} * kNeuronasBloque;
        if (primera + kNeuronasBloque <= neuronas) {
            for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
                Guardar(salida + primera + v * kCarriles, suma[v]);
            return;
        }
        // El último bloque del mapa: sin los carriles de relleno.
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
            for (std::uint32_t c = 0; c < kCarriles; ++c)
                if (primera + v * kCarriles + c < neuronas)
                    salida[primera + v * kCarriles + c] = suma[v][c];
    });
}

void MoverBloque(double* bloque, std::uint32_t componentes, const double* alfaX, const std::uint32_t* veces)
{
    VectorEntero cuantas[kVectoresBloque];
    std::uint32_t maximo = 0;
    for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
        for (std::uint32_t c = 0; c < kCarriles; ++c) {
            const std::uint32_t n = veces[v * kCarriles + c];
            cuantas[v][c] = n;
            maximo = n > maximo ? n : maximo;
        }
    // Las veces de una neurona van seguidas, cada una desde la anterior; los
    // carriles que ya acabaron (o que no se mueven) guardan lo que tenían.
    for (std::uint32_t vez = 0; vez < maximo; ++vez) {
        Sumas suma;
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v)
            suma[v] = Repetir(0.0);
        for (std::uint32_t j = 0; j < componentes; ++j) {
            const VectorReal a = Repetir(alfaX[j]);
            const double* fila = bloque + std::size_t{j} * kNeuronasBloque;
            for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
                const VectorReal movido = Cargar(fila + v * kCarriles) + a;
                suma[v] += movido * movido;
            }
        }
        Sumas norma;
        VectorEntero mover[kVectoresBloque];
        for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
            norma[v] = RaizCuadrada(suma[v]);
            mover[v] = cuantas[v] > static_cast<std::int64_t>(vez);
        }
        for (std::uint32_t j = 0; j < componentes; ++j) {
            const VectorReal a = Repetir(alfaX[j]);
            double* fila = bloque + std::size_t{j} * kNeuronasBloque;
            for (std::uint32_t v = 0; v < kVectoresBloque; ++v) {
                const VectorReal w = Cargar(fila + v * kCarriles);
                const VectorReal nuevo = (w + a) / norma[v];
                Guardar(fila + v * kCarriles, mover[v] ? nuevo : w);
            }
        }
    }
}

void CercanasEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero, std::uint32_t paso,
                       std::uint32_t cuantos, const double* const* muestras, std::uint32_t nMuestras,
                       std::uint32_t* cercanas)
{
    if (nMuestras == 0)
        return;
    const std::size_t tamano = std::size_t{componentes} * kNeuronasBloque;
    const std::size_t saltoCercanas = std::size_t{paso} * kNeuronasBloque;
    std::uint32_t i = 0;
    for (; i + kBloquesJuntos <= cuantos; i += kBloquesJuntos)
        CercanasGrupo<kBloquesJuntos>(bloques + i * tamano, tamano, componentes, muestras, nMuestras,
                                      cercanas + (primero + std::size_t{i} * paso) * kNeuronasBloque, saltoCercanas);
    for (; i < cuantos; ++i)
        CercanasGrupo<1>(bloques + i * tamano, 0, componentes, muestras, nMuestras,
                         cercanas + (primero + std::size_t{i} * paso) * kNeuronasBloque, 0);
}

} // namespace NIVEL_VECTORIAL

} // namespace redes::nodra

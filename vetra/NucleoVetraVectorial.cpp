#include "BloquesCentros.h"
#include "NucleoVetra.h"

#include "common/Carriles.h"

#include <limits>

namespace redes::vetra {

namespace NIVEL_VECTORIAL {

// Los vectores de reales del mismo nivel (common/Carriles.h).
using namespace ::redes::NIVEL_VECTORIAL;

namespace {

// Vectores por bloque de 8 centros o de 8 salidas.
constexpr std::uint32_t kVectores = kCentrosPorBloque / kCarriles;
// Muestras que recorren juntas cada bloque: 8 sumas independientes en vuelo
// y cada columna del bloque cargada una vez para todas.
constexpr std::uint32_t kTesela = kCarriles;

using Sumas = VectorReal[kTesela][kVectores];

// Las sumas Σ_k (c − x)² de las kTesela filas con los 8 centros del bloque
// b, cada una en su orden desde k = 0.
inline void SumasBloque(const BloquesCentros& centros, std::uint32_t b, const double* const* filas, Sumas& sumas)
{
    const std::uint32_t n = centros.nEntradas;
    const double* bloque = centros.Valores() + static_cast<std::size_t>(b) * n * kCentrosPorBloque;
    for (std::uint32_t t = 0; t < kTesela; ++t)
        for (std::uint32_t v = 0; v < kVectores; ++v)
            sumas[t][v] = Repetir(0.0);
    for (std::uint32_t k = 0; k < n; ++k) {
        const double* columna = bloque + static_cast<std::size_t>(k) * kCentrosPorBloque;
        VectorReal c[kVectores];
        for (std::uint32_t v = 0; v < kVectores; ++v)
            c[v] = Cargar(columna + v * kCarriles);
        for (std::uint32_t t = 0; t < kTesela; ++t) {
            const VectorReal x = Repetir(filas[t][k]);
            for (std::uint32_t v = 0; v < kVectores; ++v) {
                const VectorReal diferencia = c[v] - x;
                sumas[t][v] += diferencia * diferencia;
            }
        }
    }
}

// Para cada bloque de centros, las sumas de las kTesela filas; alBloque(b,
// sumas) las recibe.
template <class AlBloque>
inline void RecorrerTesela(const BloquesCentros& centros, const double* const* filas, AlBloque&& alBloque)
{
    for (std::uint32_t b = 0; b < centros.nBloques; ++b) {
        Sumas sumas;
        SumasBloque(centros, b, filas, sumas);
        alBloque(b, sumas);
    }
}

// Las filas [inicio, inicio + kTesela) de la lista, repitiendo la última
// válida en los huecos: sus resultados se descartan.
inline void FilasTesela(const double* const* filas, std::uint32_t inicio, std::uint32_t fin,
                        const double* (&tesela)[kTesela])
{
    for (std::uint32_t t = 0; t < kTesela; ++t)
        tesela[t] = filas[inicio + t < fin ? inicio + t : fin - 1];
}

constexpr double kSinIndice = 4294967296.0; // mayor que cualquier índice

} // namespace

void AsignarMuestras(const BloquesCentros& centros, const double* const* muestras, std::uint32_t inicio,
                     std::uint32_t fin, std::uint32_t* asignacion)
{
    VectorReal carril[kVectores];
    for (std::uint32_t v = 0; v < kVectores; ++v)
        for (std::uint32_t c = 0; c < kCarriles; ++c)
            carril[v][c] = static_cast<double>(v * kCarriles + c);

    for (std::uint32_t s = inicio; s < fin; s += kTesela) {
        const double* tesela[kTesela];
        FilasTesela(muestras, s, fin, tesela);
        // Por carril, la menor distancia vista y su índice (el primero con <).
        VectorReal minima[kTesela][kVectores];
        VectorReal indice[kTesela][kVectores];
        double primera[kTesela] = {};
        for (std::uint32_t t = 0; t < kTesela; ++t)
            for (std::uint32_t v = 0; v < kVectores; ++v) {
                minima[t][v] = Repetir(std::numeric_limits<double>::infinity());
                indice[t][v] = Repetir(kSinIndice);
            }
        RecorrerTesela(centros, tesela, [&](std::uint32_t b, Sumas& sumas) {
            const VectorReal base = Repetir(static_cast<double>(b * kCentrosPorBloque));
            for (std::uint32_t t = 0; t < kTesela; ++t)
                for (std::uint32_t v = 0; v < kVectores; ++v) {
                    const VectorReal distancia = RaizCuadrada(sumas[t][v]);
                    if (b == 0 && v == 0)
                        primera[t] = distancia[0];
                    const auto menor = distancia < minima[t][v];
                    minima[t][v] = menor ? distancia : minima[t][v];
                    indice[t][v] = menor ? base + carril[v] : indice[t][v];
                }
        });
        for (std::uint32_t t = 0; t < kTesela && s + t < fin; ++t) {
            // El recorrido en orden con < deja el centro 0 si su distancia es
            // NaN y, si no, el menor índice de la mínima que no es NaN; si
            // todas son infinitas o NaN, también el 0.
            double mejor = std::numeric_limits<double>::infinity();
            double elegido = kSinIndice;
            for (std::uint32_t v = 0; v < kVectores; ++v)
                for (std::uint32_t c = 0; c < kCarriles; ++c) {
                    const double m = minima[t][v][c];
                    const double i = indice[t][v][c];
                    if (m < mejor || (m == mejor && i < elegido)) {
                        mejor = m;
                        elegido = i;
                    }
                }
            const bool primeraGana = primera[t] != primera[t] || elegido == kSinIndice;
            asignacion[s + t] = primeraGana ? 0 : static_cast<std::uint32_t>(elegido);
        }
    }
}

void DistanciasCuadradas(const BloquesCentros& centros, const double* const* filas, std::uint32_t nFilas,
                         double* salida)
{
    const std::size_t columnas = centros.Columnas();
    for (std::uint32_t f = 0; f < nFilas; f += kTesela) {
        const double* tesela[kTesela];
        FilasTesela(filas, f, nFilas, tesela);
        RecorrerTesela(centros, tesela, [&](std::uint32_t b, Sumas& sumas) {
            for (std::uint32_t t = 0; t < kTesela && f + t < nFilas; ++t)
                for (std::uint32_t v = 0; v < kVectores; ++v)
                    Guardar(salida + (f + t) * columnas + b * kCentrosPorBloque + v * kCarriles, sumas[t][v]);
        });
    }
}

void DistanciasBloque(const BloquesCentros& centros, const double* const* filas, std::uint32_t nFilas,
                      std::uint32_t bloque, double* salida)
{
    for (std::uint32_t f = 0; f < nFilas; f += kTesela) {
        const double* tesela[kTesela];
        FilasTesela(filas, f, nFilas, tesela);
        Sumas sumas;
        SumasBloque(centros, bloque, tesela, sumas);
        for (std::uint32_t t = 0; t < kTesela && f + t < nFilas; ++t)
            for (std::uint32_t v = 0; v < kVectores; ++v)
                Guardar(salida + static_cast<std::size_t>(f + t) * kCentrosPorBloque + v * kCarriles,
                        RaizCuadrada(sumas[t][v]));
    }
}

namespace {

// y de kFilas filas de φ a la vez: cada peso cargado sirve a todas y cada
// carril suma su salida en el orden de j.
template <std::uint32_t kFilas>
inline void SalidasFilas(const double* pesos, std::uint32_t nOcultas, std::uint32_t columnas, const double* const* phi,
                         double* y)
{
    const double* sesgo = pesos + static_cast<std::size_t>(nOcultas) * columnas;
    for (std::uint32_t o = 0; o < columnas; o += kCentrosPorBloque) {
        VectorReal suma[kFilas][kVectores];
        for (std::uint32_t f = 0; f < kFilas; ++f)
            for (std::uint32_t v = 0; v < kVectores; ++v)
                suma[f][v] = Repetir(0.0);
        for (std::uint32_t j = 0; j < nOcultas; ++j) {
            const double* fila = pesos + static_cast<std::size_t>(j) * columnas + o;
            VectorReal w[kVectores];
            for (std::uint32_t v = 0; v < kVectores; ++v)
                w[v] = Cargar(fila + v * kCarriles);
            for (std::uint32_t f = 0; f < kFilas; ++f) {
                const VectorReal p = Repetir(phi[f][j]);
                for (std::uint32_t v = 0; v < kVectores; ++v)
                    suma[f][v] += w[v] * p;
            }
        }
        for (std::uint32_t f = 0; f < kFilas; ++f)
            for (std::uint32_t v = 0; v < kVectores; ++v)
                Guardar(y + static_cast<std::size_t>(f) * columnas + o + v * kCarriles,
                        suma[f][v] + Cargar(sesgo + o + v * kCarriles));
    }
}

} // namespace

void SalidasLineales(const double* pesos, std::uint32_t nOcultas, std::uint32_t columnas, const double* const* phi,
                     std::uint32_t nFilas, double* y)
{
    std::uint32_t f = 0;
    for (; f + kTesela <= nFilas; f += kTesela)
        SalidasFilas<kTesela>(pesos, nOcultas, columnas, phi + f, y + static_cast<std::size_t>(f) * columnas);
    for (; f < nFilas; ++f)
        SalidasFilas<1>(pesos, nOcultas, columnas, phi + f, y + static_cast<std::size_t>(f) * columnas);
}

void ActualizarPesos(double* pesos, std::uint32_t nOcultas, std::uint32_t columnas, const double* factorDelta,
                     const double* phi)
{
    for (std::uint32_t j = 0; j < nOcultas; ++j) {
        double* fila = pesos + static_cast<std::size_t>(j) * columnas;
        const VectorReal p = Repetir(phi[j]);
        for (std::uint32_t i = 0; i < columnas; i += kCarriles)
            Guardar(fila + i, Cargar(fila + i) + Cargar(factorDelta + i) * p);
    }
    double* sesgo = pesos + static_cast<std::size_t>(nOcultas) * columnas;
    for (std::uint32_t i = 0; i < columnas; i += kCarriles)
        Guardar(sesgo + i, Cargar(sesgo + i) + Cargar(factorDelta + i));
}

} // namespace NIVEL_VECTORIAL

} // namespace redes::vetra

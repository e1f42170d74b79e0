#pragma once
// Núcleos de cálculo de vetra, compilados una vez por nivel vectorial
// (NucleoVetraVectorial.cpp). Cada carril lleva la suma de un centro o de una
// salida en el orden del cálculo escalar, así que todos dan los mismos bits.

#include <cstdint>

namespace redes::vetra {

struct BloquesCentros;

// Filas que conviene dar juntas a distanciasBloque.
inline constexpr std::uint32_t kFilasPorLlamada = 8;

#define DECLARAR_NUCLEO_VETRA(nivel)                                                                                   \
    namespace nivel {                                                                                                  \
    void AsignarMuestras(const BloquesCentros& centros, const double* const* muestras, std::uint32_t inicio,          \
                         std::uint32_t fin, std::uint32_t* asignacion);                                               \
    void DistanciasCuadradas(const BloquesCentros& centros, const double* const* filas, std::uint32_t nFilas,         \
                             double* salida);                                                                          \
    void DistanciasBloque(const BloquesCentros& centros, const double* const* filas, std::uint32_t nFilas,           \
                          std::uint32_t bloque, double* salida);                                                       \
    void SalidasLineales(const double* pesos, std::uint32_t nOcultas, std::uint32_t columnas,                         \
                         const double* const* phi, std::uint32_t nFilas, double* y);                                   \
    void ActualizarPesos(double* pesos, std::uint32_t nOcultas, std::uint32_t columnas, const double* factorDelta,    \
                         const double* phi);                                                                           \
    }
DECLARAR_NUCLEO_VETRA(Basico)
DECLARAR_NUCLEO_VETRA(Avx2)
DECLARAR_NUCLEO_VETRA(Avx512)
#undef DECLARAR_NUCLEO_VETRA

// Las variantes del nivel activo, elegidas al crear cada motor.
struct FuncionesVetra {
    // asignacion[s] para s en [inicio, fin): el centro más cercano por la
    // raíz de la distancia, con < estricto desde el centro 0 (empate al índice
    // menor; una primera distancia NaN gana).
    decltype(&Basico::AsignarMuestras) asignarMuestras;
    // salida[f·Columnas() + j] = Σ_k (c_jk − x_fk)², para j < nCentros.
    decltype(&Basico::DistanciasCuadradas) distanciasCuadradas;
    // salida[f·8 + c] = √Σ_k (c_k − x_fk)² para cada fila f < nFilas y el
    // centro en la posición c del bloque dado, con la misma suma en orden que
    // asignarMuestras. Las filas de una llamada comparten cada columna del
    // bloque: cuantas más (hasta kFilasPorLlamada), menos cuesta cada una.
    decltype(&Basico::DistanciasBloque) distanciasBloque;
    // Pesos traspuestos (nOcultas + 1 filas de `columnas`, múltiplo de 8; la
    // última, el sesgo): y_i = Σ_j w_ji·φ_j + w_Hi para cada una de las
    // nFilas filas de φ, en las filas de y (`columnas` valores cada una).
    decltype(&Basico::SalidasLineales) salidasLineales;
    // w_ji ← w_ji + factorDelta_i·φ_j y w_Hi ← w_Hi + factorDelta_i.
    decltype(&Basico::ActualizarPesos) actualizarPesos;
};

FuncionesVetra FuncionesDelNivel();

} // namespace redes::vetra

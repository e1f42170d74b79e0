#pragma once
// Núcleos del mapa sobre los pesos en bloques de kNeuronasBloque neuronas:
// en cada bloque, componente a componente, los pesos de sus neuronas
// seguidos, así cada carril lleva una neurona y su suma va en orden desde
// j = 0 como en el cálculo escalar. Se compilan en cada nivel vectorial
// (common/NivelVectorial.h) y dan los mismos bits en todos.

#include <cmath>
#include <cstdint>

namespace redes::nodra {

inline constexpr std::uint32_t kNeuronasBloque = 8;
inline constexpr std::uint32_t kSinNeurona = UINT32_MAX;

// La mejor neurona de una parte del mapa; kSinNeurona si todas sus
// respuestas son NaN.
struct CandidataGanadora {
    double respuesta;
    std::uint32_t neurona;
};

// Junta la candidata de otra parte: gana la mayor respuesta y, en empate,
// la de menor índice. La búsqueda en orden arranca con la neurona 0 y
// nada supera un NaN: con respuesta NaN, la neurona 0 gana siempre.
inline void Juntar(CandidataGanadora& mejor, const CandidataGanadora& otra)
{
    if (otra.neurona == kSinNeurona || (mejor.neurona == 0 && std::isnan(mejor.respuesta)))
        return;
    if (mejor.neurona == kSinNeurona || std::isnan(otra.respuesta) || otra.respuesta > mejor.respuesta ||
        (otra.respuesta == mejor.respuesta && otra.neurona < mejor.neurona))
        mejor = otra;
}

// Los núcleos recorren una región: `cuantos` bloques seguidos en memoria
// desde `bloques`, cuyo i-ésimo es el bloque primero + i·paso del mapa (la
// neurona del carril c del bloque b es la b·kNeuronasBloque + c).
#define DECLARAR_NUCLEO_MAPA(nivel)                                                                                    \
    namespace nivel {                                                                                                  \
    /* Neurona de mayor respuesta Σ x_j·w_j entre las de respuesta no NaN; si la región tiene la neurona 0 y su      \
       respuesta es NaN, ésa. */                                                                                       \
    CandidataGanadora GanadoraEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero,     \
                                        std::uint32_t paso, std::uint32_t cuantos, const double* x);                  \
    /* Respuesta a x de cada neurona de la región por debajo de `neuronas`, en salida[k]. */                         \
    void RespuestasEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero,               \
                             std::uint32_t paso, std::uint32_t cuantos, std::uint32_t neuronas, const double* x,      \
                             double* salida);                                                                         \
    /* Mueve veces[c] veces la neurona del carril c: w = (w + αx) / √Σ(w + αx)². */                                    \
    void MoverBloque(double* bloque, std::uint32_t componentes, const double* alfaX, const std::uint32_t* veces);      \
    /* Para cada neurona de la región, la primera muestra de mayor respuesta, como la búsqueda en orden desde la     \
       muestra 0, en cercanas[k]. */                                                                                   \
    void CercanasEnBloques(const double* bloques, std::uint32_t componentes, std::uint32_t primero,                  \
                           std::uint32_t paso, std::uint32_t cuantos, const double* const* muestras,                  \
                           std::uint32_t nMuestras, std::uint32_t* cercanas);                                         \
    }
DECLARAR_NUCLEO_MAPA(Basico)
DECLARAR_NUCLEO_MAPA(Avx2)
DECLARAR_NUCLEO_MAPA(Avx512)
#undef DECLARAR_NUCLEO_MAPA

} // namespace redes::nodra

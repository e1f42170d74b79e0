#pragma once
// Núcleo mínimo compilado en cada nivel vectorial, para comprobar que las
// variantes dan los mismos bits que el cálculo escalar.

#include <cstdint>

namespace redes {

// Para cada fila f de m (filas × n, por filas): sqrt(Σ_j m[f][j]·x[j]) / (f+1).
#define DECLARAR_NUCLEO_PRUEBA(nivel)                                                                                  \
    namespace nivel {                                                                                                  \
    void NormasFilas(const double* m, std::uint32_t filas, std::uint32_t n, const double* x, double* salida);         \
    /* Guarda Repetir(x) en salida; devuelve cuántos carriles tiene. */                                               \
    std::uint32_t Repetido(double x, double* salida);                                                                  \
    }
DECLARAR_NUCLEO_PRUEBA(Basico)
DECLARAR_NUCLEO_PRUEBA(Avx2)
DECLARAR_NUCLEO_PRUEBA(Avx512)
#undef DECLARAR_NUCLEO_PRUEBA

} // namespace redes

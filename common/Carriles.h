#pragma once
// Vector de reales del nivel con que se compila la unidad: 2 carriles con
// SSE2, 4 con AVX2 y 8 con AVX-512. Sólo para fuentes de núcleo compiladas
// por redes_nucleo_vectorial, que define NIVEL_VECTORIAL; todo queda en ese
// espacio de nombres para que las variantes no choquen al enlazar.
//
// Cada operación es la misma operación IEEE en cada carril que la escalar:
// sumas, productos, cocientes y raíces dan los mismos bits, y ninguna se
// funde con otra (-ffp-contract=off).

#ifndef NIVEL_VECTORIAL
#error "Carriles.h sólo se incluye desde una fuente de núcleo vectorial"
#endif

#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace redes {

namespace NIVEL_VECTORIAL {

#if defined(__AVX512F__)
inline constexpr std::uint32_t kCarriles = 8;
#elif defined(__AVX2__)
inline constexpr std::uint32_t kCarriles = 4;
#else
inline constexpr std::uint32_t kCarriles = 2;
#endif

using VectorReal = double __attribute__((vector_size(kCarriles * sizeof(double))));
using VectorEntero = std::int64_t __attribute__((vector_size(kCarriles * sizeof(double))));

inline VectorReal Cargar(const double* p)
{
    VectorReal v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Guardar(double* p, VectorReal v)
{
    std::memcpy(p, &v, sizeof v);
}

// Una copia de x en cada carril, con su signo: VectorReal{} + x daría +0
// para un -0 y cambiaría el signo de los productos nulos.
inline VectorReal Repetir(double x)
{
#if defined(__AVX512F__)
    return _mm512_set1_pd(x);
#elif defined(__AVX2__)
    return _mm256_set1_pd(x);
#else
    return _mm_set1_pd(x);
#endif
}

inline VectorReal RaizCuadrada(VectorReal v)
{
#if defined(__AVX512F__)
    // Con máscara llena es la misma raíz; evita un falso aviso de GCC 12 sobre _mm512_sqrt_pd.
    return _mm512_maskz_sqrt_pd(static_cast<__mmask8>(0xFF), v);
#elif defined(__AVX2__)
    return _mm256_sqrt_pd(v);
#else
    return _mm_sqrt_pd(v);
#endif
}

} // namespace NIVEL_VECTORIAL

} // namespace redes

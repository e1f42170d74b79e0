/*
 * Runs the same numeric kernels at each vector level the processor supports and requires results
 * identical to the bit, not merely close. LimitarNivelVectorial sets a limit that outlives the
 * call, and SegunNivel then picks one of the three variants. Both tests therefore finish by
 * raising the limit to the highest level, so that later tests run unrestricted.
 */
#include "NucleoPrueba.h"
#include "common/NivelVectorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace redes {

namespace {

// Valores con todos los bits de la mantisa en juego, para que cualquier
// cambio de orden o fusión se note.
std::vector<double> Valores(std::size_t n, double semilla)
{
    std::vector<double> v(n);
    // With the positive seeds used here the results stay between 0.001 and about 1.001, so the
    // sums of products are positive and their square root is defined.
    for (std::size_t i = 0; i < n; ++i)
        v[i] = std::fmod(semilla * static_cast<double>(i + 1) * 0.7390851332151607, 1.0) + 1e-3;
    return v;
}

} // namespace

TEST(NivelVectorial, CadaNivelDaLosBitsDelCalculoEscalar)
{
    // Neither size is a multiple of 4 or 8 (37 = 4×8 + 5, 29 = 3×8 + 5), so the elements left over
    // after full vectors are covered too.
    const std::uint32_t filas = 37;
    const std::uint32_t n = 29;
    const std::vector<double> m = Valores(filas * n, 3.14159);
    const std::vector<double> x = Valores(n, 2.71828);
    std::vector<double> esperado(filas);
    for (std::uint32_t f = 0; f < filas; ++f) {
        // The reference adds strictly from left to right. Floating-point addition is not
        // associative, so a variant that regroups the terms can differ in the last bits.
        double suma = 0.0;
        for (std::uint32_t j = 0; j < n; ++j)
            suma += m[f * n + j] * x[j];
        esperado[f] = std::sqrt(suma) / static_cast<double>(f + 1);
    }

    const NivelVectorial procesador = NivelDelProcesador();
    for (NivelVectorial nivel : {NivelVectorial::Basico, NivelVectorial::Avx2, NivelVectorial::Avx512}) {
        if (nivel > procesador)
            continue; // este procesador no puede ejecutar esa variante
        LimitarNivelVectorial(nivel);
        ASSERT_EQ(NivelVectorialActivo(), nivel);
        std::vector<double> salida(filas);
        SegunNivel(&Basico::NormasFilas, &Avx2::NormasFilas, &Avx512::NormasFilas)(m.data(), filas, n, x.data(),
                                                                                   salida.data());
        EXPECT_EQ(std::memcmp(salida.data(), esperado.data(), filas * sizeof(double)), 0) << NombreNivel(nivel);
    }
    LimitarNivelVectorial(NivelVectorial::Avx512);
    EXPECT_EQ(NivelVectorialActivo(), procesador);
}

TEST(NivelVectorial, RepetirConservaLosBitsDelValor)
{
    // Ordinary comparison would not do: NaN differs from itself and -0.0 equals 0.0. The 4.9e-324
    // is the smallest subnormal, which would turn into zero if subnormals were flushed.
    const double valores[] = {-0.0, 0.0, -1.5, 4.9e-324, -std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::quiet_NaN()};
    const NivelVectorial procesador = NivelDelProcesador();
    for (NivelVectorial nivel : {NivelVectorial::Basico, NivelVectorial::Avx2, NivelVectorial::Avx512}) {
        if (nivel > procesador)
            continue;
        LimitarNivelVectorial(nivel);
        for (double valor : valores) {
            // Eight doubles fill a 512-bit vector, the widest case; only the lanes that the call
            // reports are checked.
            double salida[8];
            const std::uint32_t carriles =
                SegunNivel(&Basico::Repetido, &Avx2::Repetido, &Avx512::Repetido)(valor, salida);
            for (std::uint32_t c = 0; c < carriles; ++c)
                EXPECT_EQ(std::memcmp(&salida[c], &valor, sizeof valor), 0) << NombreNivel(nivel) << " " << valor;
        }
    }
    LimitarNivelVectorial(NivelVectorial::Avx512);
}

} // namespace redes

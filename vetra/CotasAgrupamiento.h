#pragma once
// Aritmética de las cotas con que el agrupamiento se salta distancias: cotas
// de la distancia euclídea exacta (la de los números reales) entre una
// muestra y un centro, y la prueba que decide que un centro no puede ganar.
//
// Lo que se compara al asignar no es la distancia exacta D sino la calculada
// d̃ = fl(√fl(Σ_k fl(fl(c_k − x_k)²))), sumada en orden desde k = 0, sin
// fundir operaciones, con N = nEntradas términos y u = 2⁻⁵³:
//   · cada resta, fl(c − x) = (c − x)(1 + δ), |δ| ≤ u (si el resultado es
//     subnormal, la resta es exacta);
//   · cada cuadrado, fl(t²) = t²(1 + η) + ζ, |η| ≤ u y |ζ| ≤ 2⁻¹⁰⁷⁵ (ζ sólo
//     si el cuadrado cae por debajo de los normales);
//   · la suma de N términos no negativos, desde 0: Σ q_k(1 + θ_k) con
//     |θ_k| ≤ γ = (N−1)u / (1 − (N−1)u);
//   · la raíz, (1 + σ), |σ| ≤ u.
// Con T = D² y √(a ± b) entre √a − √b y √a + √b:
//   d̃ ≤ (1+u)·√((1+γ)(1+u)³)·D + (1+u)·√((1+γ)·N·2⁻¹⁰⁷⁵) = r⁺·D + a
//   d̃ ≥ (1−u)·√((1−γ)(1−u)³)·D − (1−u)·√((1+γ)·N·2⁻¹⁰⁷⁵) = r⁻·D − a
// y, como N ≤ kMaximoEntradas < 2¹⁷, r⁺ ≤ 1 + (N+5)u, r⁻ ≥ 1 − (N+5)u y
// a < 2⁻⁵²⁰. Los factores de abajo, 1 ± 2(N+8)u, cubren r⁺, r⁻ y sus
// inversos, y kHolgura = 2⁻⁵¹⁰ cubre a. Nada se desborda porque las
// coordenadas de muestras y centros no pasan de kMagnitudMaxima: con
// |c − x| ≤ 2⁴⁰¹ y N < 2¹⁷, Σ (c − x)² < 2⁸²⁰.
//
// Las cotas se calculan también en coma flotante: cada operación cuyo
// resultado deba quedar por encima (o por debajo) del valor real se corrige
// con el double siguiente (o el anterior), Arriba y Abajo, que siempre
// rebasan el error de un redondeo al más cercano.
//
// Un centro j se descarta frente a otro i cuando una cota inferior λ de D_j
// y una superior U de D_i cumplen λ·bajar > U·subir + 2·kHolgura. Entonces
//   d̃_j ≥ r⁻·D_j − a ≥ λ·bajar − a > U·subir + 2·kHolgura − a ≥ r⁺·D_i + a ≥ d̃_i,
// estrictamente: j no puede ganar ni empatar con i, así que tampoco con el
// ganador del recorrido en orden, cuya distancia calculada es ≤ d̃_i.
//
// Las cotas inferiores se guardan como λ + A y se leen restando lo que se ha
// acumulado después (CAsignacionPodada): lo que se compara es la resta
// calculada x = fl(λ') de una diferencia real λ' ≤ λ. La prueba es
// x > límite con límite ≥ (U·subir + 2·kHolgura)·(1+u)/bajar: así x es
// normal, λ ≥ λ' ≥ x/(1+u) > (U·subir + 2·kHolgura)/bajar. Vale también
// para la menor de varias restas calculadas (cada una es ≥ que ella) y
// para un x exacto.

#include <bit>
#include <cstdint>
#include <limits>

namespace redes::vetra {

// Coordenadas de muestras y centros con las que las cotas valen (ver arriba).
inline constexpr double kMagnitudMaxima = 0x1p400;
// Cubre el error absoluto de los cuadrados que caen por debajo de los normales.
inline constexpr double kHolgura = 0x1p-510;

// Un valor no menor que el real que redondeó a z: el double siguiente.
inline double Arriba(double z)
{
    if (!(z < std::numeric_limits<double>::infinity()))
        return z; // +∞ o NaN
    if (z == 0.0)
        return std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(z);
    return std::bit_cast<double>(z > 0.0 ? bits + 1 : bits - 1);
}

// Un valor no mayor que el real que redondeó a z: el double anterior.
inline double Abajo(double z)
{
    if (!(z > -std::numeric_limits<double>::infinity()))
        return z; // −∞ o NaN
    if (z == 0.0)
        return -std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(z);
    return std::bit_cast<double>(z > 0.0 ? bits - 1 : bits + 1);
}

class CMargenDistancias {
public:
    // Los factores son exactos: 1 ± m·2⁻⁵² con m < 2⁵¹ se representa.
    explicit CMargenDistancias(std::uint32_t nEntradas)
        : m_subir(1.0 + (static_cast<double>(nEntradas) + 8.0) * 0x1p-52),
          m_bajar(1.0 - (static_cast<double>(nEntradas) + 8.0) * 0x1p-52),
          m_entreBajar(Arriba(Arriba(1.0 / m_bajar) * (1.0 + 0x1p-51)))
    {
    }

    // Cota superior de D dada la distancia calculada: d̃·subir + kHolgura ≥ (d̃ + a)/r⁻.
    double CotaSuperior(double calculada) const { return Arriba(Arriba(calculada * m_subir) + kHolgura); }
    // Cota inferior de D: d̃·bajar − kHolgura ≤ (d̃ − a)/r⁺.
    double CotaInferior(double calculada) const { return Abajo(Abajo(calculada * m_bajar) - kHolgura); }

    // El límite de la prueba frente a un rival con cota superior U: una cota
    // inferior restada x descarta si x > límite.
    // (m_entreBajar ≥ (1+u)/bajar: el cociente por arriba, y por 1 + 2u.)
    double Limite(double cotaSuperior) const
    {
        const double umbral = Arriba(Arriba(cotaSuperior * m_subir) + 2.0 * kHolgura);
        return Arriba(umbral * m_entreBajar);
    }

private:
    double m_subir;
    double m_bajar;
    double m_entreBajar;
};

} // namespace redes::vetra

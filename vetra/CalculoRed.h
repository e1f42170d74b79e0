#pragma once
// La red de base radial como la recorren los cálculos, el índice de la
// tabla de activación, las distancias y las medidas sobre un conjunto. Lo
// comparten el entrenamiento, la verificación y la salida de la capa oculta.

#include <cstdint>

namespace redes::vetra {

// La red tal como la recorren los cálculos: punteros a los campos del documento.
struct RedRBF {
    std::uint32_t nEntradas = 0;
    std::uint32_t nOcultas = 0;
    std::uint32_t nSalidas = 0;
    double* const* centros = nullptr; // nOcultas filas de nEntradas
    const double* anchuras = nullptr; // nOcultas
    double* const* pesos = nullptr;   // nSalidas filas de nOcultas + 1; el sesgo al final
};

// Índice de la tabla de activación para la distancia al cuadrado d de una
// unidad de anchura σ: ⌊204.8·q⌋ con q = d / (2σ²), saturado en 10.
std::uint32_t IndiceActivacion(double d, double anchura);

// Σ_k (a_k − b_k)², sumando desde el índice 0.
double DistanciaCuadrada(const double* a, const double* b, std::uint32_t n);
// Su raíz: la distancia euclídea, y también el error de una muestra.
double DistanciaEuclidea(const double* a, const double* b, std::uint32_t n);

struct MedidasRed {
    double errorMaximo = 0.0;
    double sumaErrores = 0.0; // el error total es su raíz
    std::uint32_t aciertos = 0;
};

} // namespace redes::vetra

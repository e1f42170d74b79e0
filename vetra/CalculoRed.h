#pragma once
// Cálculo hacia delante de la red de base radial, ganador de un vector y
// medidas de la red sobre un conjunto de datos. Lo comparten el
// entrenamiento, la verificación y la salida de la capa oculta.

#include <cstdint>

class CConjuntoDatos;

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

// φ_j de cada unidad oculta para la entrada x.
void SalidasOcultas(const RedRBF& red, const double* x, double* phi);
// y_i = Σ_j w_ij·φ_j + w_iH.
void SalidasRed(const RedRBF& red, const double* phi, double* y);

// Σ_k (a_k − b_k)², sumando desde el índice 0.
double DistanciaCuadrada(const double* a, const double* b, std::uint32_t n);
// Su raíz: la distancia euclídea, y también el error de una muestra.
double DistanciaEuclidea(const double* a, const double* b, std::uint32_t n);

struct MedidasRed {
    double errorMaximo = 0.0;
    double sumaErrores = 0.0; // el error total es su raíz
    std::uint32_t aciertos = 0;
};

// Pasa cada muestra del conjunto por la red, en orden; phi e y son de
// trabajo (nOcultas y nSalidas valores).
MedidasRed MedirRed(const RedRBF& red, const CConjuntoDatos& datos, double* phi, double* y);

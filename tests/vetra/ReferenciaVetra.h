#pragma once
// El cálculo de vetra escrito de la forma más directa, muestra a muestra y
// en orden: la referencia con la que se comparan, bit a bit, los núcleos
// vectoriales y los hilos del motor.

#include "vetra/CalculoRed.h"

#include <cstdint>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CMatrizReales;
} // namespace redes

namespace redes::vetra {

// Una iteración del agrupamiento sobre centros (nOcultas × nEntradas); true
// si converge. Si se pide, deja en *asignacion el centro de cada muestra.
bool IterarReferencia(const CConjuntoDatos& datos, CMatrizReales& centros,
                      std::vector<std::uint32_t>* asignacion = nullptr);
// Índice del centro más cercano a x por la distancia euclídea, con < desde el 0.
std::uint32_t CentroMasCercano(double* const* centros, std::uint32_t nCentros, const double* x, std::uint32_t n);
void AnchurasReferencia(const CMatrizReales& centros, double* anchuras);

void SalidasOcultas(const RedRBF& red, const double* x, double* phi);
void SalidasRed(const RedRBF& red, const double* phi, double* y);
void EpocaLMS(const RedRBF& red, const CConjuntoDatos& datos, double factorAprendizaje);
MedidasRed MedirRed(const RedRBF& red, const CConjuntoDatos& datos);

} // namespace redes::vetra

#pragma once
// El cálculo del mapa en orden, neurona a neurona y muestra a muestra: la
// referencia con la que se comparan, bit a bit, los núcleos vectoriales y
// los repartos entre hilos del motor.

#include "nodra/MapaKohonen.h"

#include <cstdint>

namespace redes::nodra {

// Respuesta de la neurona k a x: Σ w_k,j · x_j desde j = 0.
double RespuestaNeurona(const CMatrizReales& pesos, std::uint32_t k, const double* x);
std::uint32_t ReferenciaGanadora(const CMatrizReales& pesos, const double* x);
std::uint32_t ReferenciaAprenderMuestra(CMatrizReales& pesos, GeometriaMapa mapa, const double* x,
                                        std::uint32_t radio, double alfa);
void ReferenciaAprenderEpoca(CMatrizReales& pesos, GeometriaMapa mapa, const CConjuntoDatos& datos,
                             std::uint32_t radio, double alfa);
// Para cada neurona, la primera muestra de mayor respuesta.
std::uint32_t ReferenciaCercana(const CMatrizReales& pesos, std::uint32_t k, const CConjuntoDatos& datos);

} // namespace redes::nodra

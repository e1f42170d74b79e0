#pragma once
// Tamaño máximo de una red y de las muestras que la alimentan. Un fichero de
// datos de doce bytes puede anunciar cualquier dimensión en su cabecera, y un
// documento cualquier tamaño de matriz: sin estos límites una entrada
// maliciosa o estropeada pediría gigabytes antes de que nada la rechace.
//
// Los límites holgan para los conjuntos de datos reales (imágenes de
// decenas de miles de píxeles, cientos de clases) y dejan una red, con todas
// sus matrices, en unos cientos de megas como mucho.

#include <cstdint>
#include <string>

namespace redes {

// Valores por vector de entradas (N) y de salidas deseadas (M).
constexpr std::uint32_t kMaximoEntradas = 100000;
constexpr std::uint32_t kMaximoSalidas = 100000;
// Pesos de una red: todos los de sus matrices (512 MiB en dobles).
constexpr std::uint64_t kMaximoPesos = std::uint64_t{1} << 26;
// Límite de épocas de una red: cada una ocupa una entrada de sus historiales.
constexpr std::uint32_t kMaximoEpocas = 1000000;

// Mensaje para una red de ese número de pesos si pasa del máximo; vacío si cabe.
std::string ExcesoPesos(std::uint64_t pesos);
// Una red guardada con esas dimensiones cabe en los límites.
bool RedDentroDeLimites(std::uint32_t nEntradas, std::uint32_t nSalidas, std::uint64_t pesos,
                        std::uint32_t maxEpocas);

} // namespace redes

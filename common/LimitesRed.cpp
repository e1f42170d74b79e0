/*
 * Compares sizes with the header's constants. Each limit is inclusive: with 67108864 pesos
 * ExcesoPesos returns an empty string, and with 67108865 it returns the message and
 * RedDentroDeLimites returns false.
 */
#include "LimitesRed.h"

namespace redes {

std::string ExcesoPesos(std::uint64_t pesos)
{
    if (pesos <= kMaximoPesos)
        return {};
    return "La red tendría " + std::to_string(pesos) + " pesos y el máximo es " + std::to_string(kMaximoPesos) +
           ": reduzca su tamaño o el número de entradas.";
}

bool RedDentroDeLimites(std::uint32_t nEntradas, std::uint32_t nSalidas, std::uint64_t pesos,
                        std::uint32_t maxEpocas)
{
    return nEntradas <= kMaximoEntradas && nSalidas <= kMaximoSalidas && pesos <= kMaximoPesos &&
           maxEpocas <= kMaximoEpocas;
}

} // namespace redes

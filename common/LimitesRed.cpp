#include "LimitesRed.h"

std::string ExcesoPesos(std::uint64_t pesos)
{
    if (pesos <= kMaximoPesos)
        return {};
    return "La red tendría " + std::to_string(pesos) + " pesos y el máximo es " + std::to_string(kMaximoPesos) +
           ": reduzca su tamaño o el número de entradas.";
}

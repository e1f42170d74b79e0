// Lector y sonda de conjuntos de datos en forma binaria.

#include "ConjuntoFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    redes::ProbarConjunto(datos, tamano, ".bin");
    return 0;
}

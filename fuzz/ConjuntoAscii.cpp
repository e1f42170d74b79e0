// Lector y sonda de conjuntos de datos en forma ASCII.

#include "ConjuntoFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    redes::ProbarConjunto(datos, tamano, ".txt");
    return 0;
}

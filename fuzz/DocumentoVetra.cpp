// Carga de documentos .vetra.

#include "DocumentoFuzz.h"

#include "vetra/CVetraDoc.h"

// Runs the load and save round trip on CVetraDoc; broken properties abort.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    redes::ProbarDocumento<redes::vetra::CVetraDoc>(datos, tamano, ".vetra");
    return 0;
}

// Carga de documentos .nodra.

#include "DocumentoFuzz.h"

#include "nodra/CNodraDoc.h"

// Runs the load and save round trip on CNodraDoc; broken properties abort.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    redes::ProbarDocumento<redes::nodra::CNodraDoc>(datos, tamano, ".nodra");
    return 0;
}

// Carga de documentos .pelca.

#include "DocumentoFuzz.h"

#include "pelca/COndalDoc.h"

// Runs the load and save round trip on COndalDoc; broken properties abort.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    redes::ProbarDocumento<redes::pelca::COndalDoc>(datos, tamano, ".pelca");
    return 0;
}

// Carga de documentos .pelca.

#include "DocumentoFuzz.h"

#include "pelca/COndalDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    ProbarDocumento<COndalDoc>(datos, tamano, ".pelca");
    return 0;
}

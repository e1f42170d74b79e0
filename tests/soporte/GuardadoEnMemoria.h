#pragma once
// Los bytes que un documento escribiría al guardarse, sin tocar el disco.

#include "plataforma/CArchivo.h"
#include "plataforma/CDocumento.h"

#include <cstdint>
#include <vector>

namespace redes {

inline std::vector<std::uint8_t> Guardado(CDocumento& doc)
{
    CArchivo ar;
    doc.Serialize(ar);
    return ar.Bytes();
}

} // namespace redes

#pragma once
// Los números de una capa como CSV: una línea por fila de la imagen (la
// primera, la del origen), los valores separados por comas con punto decimal
// y los dígitos justos para volver a leer el mismo double, sea cual sea la
// configuración regional; líneas acabadas en CR LF.

#include "CapaMapa.h"
#include "OrigenMapa.h"

#include <string>

namespace redes::nodra {

std::string TextoCsvCapa(const CapaMapa& capa, OrigenMapa origen);

} // namespace redes::nodra

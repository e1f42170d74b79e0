#pragma once
// Orden imagen del modo por lotes de nodra: una capa del mapa (etiquetas,
// U-matriz, aciertos o un componente) en PNG, SVG o CSV. Se compila con el
// programa: con ventanas escribe las tres formas; sin ellas, sólo CSV.

#include "shell/lotes/ProgramaLotes.h"

namespace redes::nodra {

DefinicionOrden OrdenImagen();

} // namespace redes::nodra

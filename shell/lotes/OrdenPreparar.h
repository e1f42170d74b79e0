#pragma once
// Orden "preparar" del modo por lotes, la misma en los tres programas: lee
// una tabla, reparte sus muestras entre entrenamiento y verificación, escala
// las entradas y escribe los ficheros de datos (y el de escalado), todos o
// ninguno.

#include "ProgramaLotes.h"

namespace redes {

DefinicionOrden OrdenPreparar();

} // namespace redes

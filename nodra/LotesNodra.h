#pragma once
// Modo por lotes de nodra: "nodra --lote ORDEN ...". Cada orden hace lo mismo que
// su orden de menú, con los campos de los diálogos tomados de las opciones y
// los mensajes en la salida de error.

#include "shell/lotes/ProgramaLotes.h"

namespace redes::nodra {

// Nombre, texto de uso y órdenes del modo por lotes.
const ProgramaLotes& ProgramaLotesNodra();

} // namespace redes::nodra

#pragma once
// Modo por lotes de nodra: "nodra --lote ORDEN ...". Cada orden hace lo
// mismo que su orden de menú, con los campos de los diálogos tomados de las
// opciones y los mensajes en la salida de error.

namespace redes::nodra {

// Ejecuta la orden de la línea; devuelve el estado de salida del proceso.
int EjecutarLotesNodra(int argc, char** argv);

// Texto de uso de las órdenes.
const char* UsoNodra();

} // namespace redes::nodra

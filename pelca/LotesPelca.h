#pragma once
// Modo por lotes de pelca: crear, entrenar, verificar y exportar sin ventanas,
// con el mismo documento y los mismos diálogos que los menús.

#include <string>

namespace redes::pelca {

// Texto de uso de las órdenes.
const std::string& UsoPelca();
// "pelca --lote ORDEN ..." (o --help / --ayuda); devuelve el estado de salida.
int EjecutarLotesPelca(int argc, char** argv);

} // namespace redes::pelca

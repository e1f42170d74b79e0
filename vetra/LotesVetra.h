#pragma once
// Modo por lotes de vetra: "vetra --lote ORDEN ...", con el mismo documento
// y las mismas órdenes que los menús.

namespace redes::vetra {

// Desde main() cuando argv[1] es "--lote", "--help" o "--ayuda".
int EjecutarLotesVetra(int argc, char** argv);

// Texto de uso de las órdenes.
const char* UsoVetra();

} // namespace redes::vetra

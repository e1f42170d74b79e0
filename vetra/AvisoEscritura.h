#pragma once
// Mensaje de una exportación que no se pudo escribir.

#include <string>

namespace redes::vetra {

// Devuelve escrito; si es false, muestra el fichero y la razón.
bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error);

} // namespace redes::vetra

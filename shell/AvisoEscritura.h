#pragma once
// Lo que comparten las exportaciones de los tres programas (pesos, historial,
// salidas): la forma que dice el nombre y el mensaje cuando no se escriben.

#include <string>
#include <string_view>

namespace redes {

// La forma binaria se elige cuando la extensión del nombre es exactamente
// "ie3" o "bin".
bool EsNombreBinario(const std::string& ruta);

// Devuelve escrito; si es false, muestra "No se ha podido <verbo> el fichero
// "ruta": razón.".
bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error,
                       std::string_view verbo = "escribir");

} // namespace redes

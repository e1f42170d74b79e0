#pragma once
// Formato al estilo printf siempre con el punto decimal de la configuración
// "C", sea cual sea la del usuario (Qt fija la del entorno al arrancar).

#include <string>

namespace redes {

std::string FormatoC(const char* formato, ...) __attribute__((format(printf, 1, 2)));

} // namespace redes

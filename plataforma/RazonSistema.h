#pragma once
// Razón de un error del sistema (errno) en castellano, para los mensajes.

#include <string>

namespace redes {

std::string RazonSistema(int codigo);

} // namespace redes

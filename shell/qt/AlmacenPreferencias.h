#pragma once
// Las preferencias en la configuración del usuario (ConfiguracionUsuario.h):
// grupo "Preferencias", con los minutos entre copias de recuperación.

#include <cstdint>
#include <string>

namespace redes {

// Los guardados o, si faltan o no valen, los de omisión.
std::uint32_t CargarMinutosRecuperacion(const std::string& programa);
void GuardarMinutosRecuperacion(const std::string& programa, std::uint32_t minutos);

} // namespace redes

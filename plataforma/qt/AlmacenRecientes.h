#pragma once
// La lista de recientes en la configuración del usuario (ConfiguracionUsuario.h):
// grupo "Recent File List" con File1 a File4.

#include "plataforma/ListaRecientes.h"

#include <string>

namespace redes {

void CargarRecientes(const std::string& programa, ListaRecientes& lista);
void GuardarRecientes(const std::string& programa, const ListaRecientes& lista);

} // namespace redes

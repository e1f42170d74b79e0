#pragma once
// La lista de recientes en la configuración del usuario, como la guardaba el
// registro: organización "Local AppWizard-Generated Applications", aplicación
// = nombre del programa, grupo "Recent File List" con File1 a File4.

#include "plataforma/ListaRecientes.h"

#include <string>

namespace redes {

void CargarRecientes(const std::string& programa, ListaRecientes& lista);
void GuardarRecientes(const std::string& programa, const ListaRecientes& lista);

} // namespace redes

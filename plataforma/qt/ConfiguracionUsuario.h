#pragma once
// La configuración del usuario de un programa, como la guardaba el registro:
// organización "Local AppWizard-Generated Applications", aplicación = nombre
// del programa.

#include <QSettings>

#include <string>

namespace redes {

QSettings ConfiguracionUsuario(const std::string& programa);

} // namespace redes

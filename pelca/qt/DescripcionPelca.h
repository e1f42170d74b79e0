#pragma once
// Lo que hace de pelca un programa de ventanas: nombres, menús, cerrar
// todas, acerca de, ayuda, su documento, su vista y sus formas.

#include "shell/qt/DescripcionPrograma.h"

namespace redes::pelca {

// carpetaAyuda vacía: el manual se busca junto al programa y en su instalación.
DescripcionPrograma DescripcionPelca(const std::string& carpetaAyuda = {});

} // namespace redes::pelca

#pragma once
// nodra como programa de ventanas: nombres, menús, diálogos, documento y vista.

#include "shell/qt/DescripcionPrograma.h"

namespace redes::nodra {

DescripcionPrograma DescripcionNodra();

} // namespace redes::nodra

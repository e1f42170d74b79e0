#pragma once
// vetra como programa de ventanas: nombres, menús, textos, su documento, su
// vista y las formas de sus diálogos.

#include "shell/qt/DescripcionPrograma.h"

namespace redes::vetra {

DescripcionPrograma DescripcionVetra();

} // namespace redes::vetra

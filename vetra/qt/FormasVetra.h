#pragma once

namespace redes {
class InterfazQt;
} // namespace redes

namespace redes::vetra {

// Formas Qt de los cuatro diálogos de vetra: parámetros de una red nueva
// (130), salida de la capa oculta (134), fichero de verificación (135) y
// resultados de la verificación (136). Las clases de diálogo del núcleo
// llevan los valores, las comprobaciones y los botones Examinar.

void RegistrarFormasVetra(InterfazQt& interfaz);

} // namespace redes::vetra

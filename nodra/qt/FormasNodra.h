#pragma once

namespace redes {
class InterfazQt;
} // namespace redes

namespace redes::nodra {

// Formas Qt de los cinco diálogos de nodra sobre sus clases del núcleo.

void RegistrarFormasNodra(InterfazQt& interfaz);

} // namespace redes::nodra

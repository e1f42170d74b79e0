#pragma once
// Lectura de un conjunto de datos con cada configuración de los programas y
// las propiedades que el resto del código da por supuestas.

#include <cstddef>
#include <cstdint>
#include <string>

namespace redes {

void ProbarConjunto(const std::uint8_t* datos, std::size_t tamano, const std::string& extension);

} // namespace redes

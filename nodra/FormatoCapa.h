#pragma once
// Forma del fichero en que se escribe una capa, según su nombre, y el tamaño
// de sus imágenes.

#include <cstdint>
#include <optional>
#include <string>

namespace redes::nodra {

// Lado de una celda en una imagen si no se dice otro, en píxeles.
constexpr std::uint32_t kEscalaImagen = 20;
// Lado máximo de una imagen PNG, en píxeles.
constexpr std::uint32_t kLadoMaximoImagen = 10000;

enum class FormatoCapa { Csv, Png, Svg };

// Por la extensión, con mayúsculas o minúsculas: ".csv", ".png" o ".svg".
std::optional<FormatoCapa> FormatoCapaDeNombre(const std::string& ruta);

} // namespace redes::nodra

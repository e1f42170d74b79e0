#pragma once
// Forma del fichero en que se escribe una capa, según su nombre.

#include <optional>
#include <string>

namespace redes::nodra {

enum class FormatoCapa { Csv, Png, Svg };

// Por la extensión, con mayúsculas o minúsculas: ".csv", ".png" o ".svg".
std::optional<FormatoCapa> FormatoCapaDeNombre(const std::string& ruta);

} // namespace redes::nodra

/*
 * Chooses the format of a layer file from its extension alone, matched whole after lower-casing:
 * "mapa.PNG" gives Png, while "mapa" or "mapa.jpeg" gives nullopt.
 */
#include "FormatoCapa.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace redes::nodra {

std::optional<FormatoCapa> FormatoCapaDeNombre(const std::string& ruta)
{
    std::string extension = std::filesystem::path(ruta).extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".csv")
        return FormatoCapa::Csv;
    if (extension == ".png")
        return FormatoCapa::Png;
    if (extension == ".svg")
        return FormatoCapa::Svg;
    return std::nullopt;
}

} // namespace redes::nodra

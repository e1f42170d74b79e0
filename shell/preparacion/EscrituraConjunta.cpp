/*
 * Writes the files one after another, reading each file's old bytes just before overwriting it. If
 * a write fails, the loop over the earlier files puts back the saved bytes, or removes the file
 * where nothing was saved, and the error of that failed write is returned. The old contents stay
 * in memory until the call ends.
 */
#include "EscrituraConjunta.h"

#include "plataforma/EscrituraSegura.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace redes {

namespace {

// Lo que tiene ahora un fichero regular; nullopt si no existe.
std::optional<std::string> ContenidoAnterior(const std::string& ruta)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(ruta, error))
        return std::nullopt;
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    return bytes.str();
}

} // namespace

std::string EscribirTodosONinguno(const std::vector<std::pair<std::string, std::string>>& ficheros)
{
    std::vector<std::optional<std::string>> anteriores;
    for (const auto& [ruta, bytes] : ficheros) {
        anteriores.push_back(ContenidoAnterior(ruta));
        std::string error;
        if (EscribirFicheroSeguro(ruta, bytes, error))
            continue;
        // El que falló sigue como estaba; los anteriores vuelven atrás.
        for (std::size_t k = 0; k + 1 < anteriores.size(); ++k) {
            std::string ignorado;
            std::error_code sinBorrar;
            if (anteriores[k])
                EscribirFicheroSeguro(ficheros[k].first, *anteriores[k], ignorado);
            else
                std::filesystem::remove(ficheros[k].first, sinBorrar);
        }
        return "No se ha podido escribir el fichero \"" + ruta + "\": " + error + ".";
    }
    return {};
}

} // namespace redes

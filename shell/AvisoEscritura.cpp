/*
 * Picks the export format from the file name and reports a failed write, passing the result
 * through to the caller.
 */
#include "AvisoEscritura.h"

#include "plataforma/Interfaz.h"

namespace redes {

bool EsNombreBinario(const std::string& ruta)
{
    const std::size_t barra = ruta.find_last_of('/');
    const std::size_t punto = ruta.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.bin/pesos" has no extension.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra))
        return false;
    const std::string_view extension = std::string_view(ruta).substr(punto + 1);
    // Case counts: "pesos.BIN" is not binary.
    return extension == "ie3" || extension == "bin";
}

bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error, std::string_view verbo)
{
    if (!escrito)
        MostrarMensaje("No se ha podido " + std::string(verbo) + " el fichero \"" + ruta + "\": " + error + ".");
    return escrito;
}

} // namespace redes

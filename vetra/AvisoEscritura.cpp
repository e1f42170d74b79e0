/*
 * Passes the write result through unchanged, so an export can report a failure and return in one
 * expression.
 */
#include "AvisoEscritura.h"

#include "plataforma/Interfaz.h"

namespace redes::vetra {

bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error)
{
    if (!escrito)
        MostrarMensaje("No se ha podido escribir el fichero \"" + ruta + "\": " + error + ".");
    return escrito;
}

} // namespace redes::vetra

/*
 * Saves to the document's current path, or asks for one when that path is empty; cancelling
 * returns false before OnSaveDocument is called.
 */
#include "GuardadoDocumento.h"

namespace redes {

bool GuardarComo(CDocumento& documento, const PeticionFichero& peticion)
{
    std::string ruta;
    if (!InterfazActual().PedirFichero(peticion, ruta))
        return false;
    return documento.OnSaveDocument(ruta);
}

bool GuardarConRuta(CDocumento& documento, const PeticionFichero& peticionSinRuta)
{
    if (documento.GetPathName().empty())
        return GuardarComo(documento, peticionSinRuta);
    return documento.OnSaveDocument(documento.GetPathName());
}

} // namespace redes

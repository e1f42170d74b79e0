/*
 * Runs a document's creation or loading under a handler for std::bad_alloc, turning that one
 * exception into a message and a false result; other exception types pass through to the caller.
 */
#include "CreacionDocumento.h"

#include "plataforma/CDocumento.h"
#include "plataforma/Interfaz.h"

#include <new>

namespace redes {

bool CrearDocumento(CDocumento& documento)
{
    try {
        // A false returned here goes back unchanged, with no message added.
        return documento.OnNewDocument();
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para crear el documento.");
        return false;
    }
}

bool CargarDocumento(CDocumento& documento, const std::string& ruta)
{
    try {
        return documento.OnOpenDocument(ruta);
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para abrir \"" + ruta + "\".");
        return false;
    }
}

void AvisarFaltaDeMemoriaEnOrden()
{
    MostrarMensaje("No hay memoria suficiente para completar la orden.");
}

} // namespace redes

#pragma once
// Guardar un documento donde ya está o, si aún no tiene fichero, donde el
// usuario diga en el diálogo de guardar.

#include "plataforma/CDocumento.h"
#include "plataforma/Interfaz.h"

namespace redes {

// true si quedó guardado; false si el usuario canceló el diálogo o el
// guardado falló (ya se avisó y el fichero anterior sigue intacto).
bool GuardarConRuta(CDocumento& documento, const PeticionFichero& peticionSinRuta);
// Guardar como: siempre pregunta el nombre.
bool GuardarComo(CDocumento& documento, const PeticionFichero& peticion);

} // namespace redes

/*
 * Composes the divergence warning, ending it with advice or a plain full stop.
 */
#include "Divergencia.h"

#include "plataforma/FormatoC.h"

namespace redes {

std::string MensajeDivergencia(std::uint32_t epoca, const DescripcionDivergencia& descripcion)
{
    // Needs epoca >= 1: 7 names 6 as the state kept, while 0 would wrap around.
    return FormatoC("El entrenamiento diverge en la época %u: %s dejan de ser números finitos. %s queda como tras la "
                    "época %u",
                    epoca, descripcion.noFinitos, descripcion.documento, epoca - 1) +
           (descripcion.sugerirFactor ? "; pruebe con un factor de aprendizaje menor." : ".");
}

} // namespace redes

/*
 * Shows the warnings of a data read before its reason, then returns its verdict unchanged,
 * whatever was shown.
 */
#include "MostrarInforme.h"

#include "plataforma/Interfaz.h"

#include <cstdio>

namespace redes {

bool MostrarInforme(const InformeLectura& informe)
{
    for (const std::string& aviso : informe.avisos)
        MostrarMensaje(aviso);
    if (!informe.motivo.empty())
        MostrarMensaje(informe.motivo);
    if (informe.sinLineasDeDatos)
        std::fputs("Faltan datos.\n", stderr);
    return informe.valido;
}

} // namespace redes

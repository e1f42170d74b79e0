#pragma once
// La orden que pidió una lectura de datos muestra lo que ésta dijo, una vez.

#include "common/InformeLectura.h"

namespace redes {

// Cada aviso y el motivo, si lo hay, en una caja de mensaje por texto; un
// fichero sin líneas de datos, en la salida de error. Devuelve si la lectura
// valió, para que quien llama siga o diga su propio mensaje.
bool MostrarInforme(const InformeLectura& informe);

} // namespace redes

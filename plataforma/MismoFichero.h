#pragma once
// Si dos nombres llevan al mismo fichero, se escriban como se escriban
// ("d.txt", "./d.txt", la ruta absoluta, un enlace duro o simbólico): el
// mismo dispositivo e inodo. Uno que aún no existe es lo que crearía un
// guardado con ese nombre (siguiendo sus enlaces): la carpeta que lo tendría
// (su dispositivo e inodo) y su nombre en ella; sin esa carpeta, su ruta
// absoluta normalizada.

#include <string>

namespace redes {

bool MismoFichero(const std::string& a, const std::string& b);

} // namespace redes

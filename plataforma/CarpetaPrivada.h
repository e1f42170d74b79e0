#pragma once
// Una carpeta sólo del usuario, para guardar en ella lo que lleva sus datos
// (las copias de recuperación): se crea con 0700 si falta y se abre sin
// seguir un enlace. No vale un enlace simbólico (sus permisos y su contenido
// serían los de otra carpeta), una carpeta de otro usuario ni una en la que
// pueden escribir otros (ya podrían haber dejado en ella lo que quisieran).
// A la que vale se le quitan los permisos de los demás, sobre el descriptor.

#include <string>

namespace redes {

// El descriptor de la carpeta (O_DIRECTORY, que el que llama cierra) o -1
// con el motivo en una frase sin punto final: «la carpeta "X" es un enlace
// simbólico».
int AbrirCarpetaPrivada(const std::string& carpeta, std::string& motivo);

} // namespace redes

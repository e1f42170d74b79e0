/*
 * Turns an errno value into a fixed phrase without reading errno itself, so the caller must save
 * the value before another call overwrites it.
 */
#include "RazonSistema.h"

#include <cerrno>

namespace redes {

// Los casos que un usuario encuentra; el resto, con su número.
std::string RazonSistema(int codigo)
{
    switch (codigo) {
    case ENOENT: return "el fichero o la carpeta no existe";
    // Both codes give the same text, so the message does not tell them apart.
    case EACCES:
    case EPERM: return "permiso denegado";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EROFS: return "el sistema de ficheros es de sólo lectura";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EFBIG: return "el fichero es demasiado grande";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case ENXIO: return "el dispositivo o la tubería no está disponible";
    case ELOOP: return "hay demasiados enlaces simbólicos seguidos";
    case EIO: return "error de entrada/salida";
    // EINVAL, 22 on Linux, has no case and gives "error del sistema 22".
    default: return "error del sistema " + std::to_string(codigo);
    }
}

} // namespace redes

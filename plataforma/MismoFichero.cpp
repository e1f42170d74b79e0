/*
 * Reduces each name to an identity read from the file system at the moment of the call, then
 * compares the two identities.
 */
#include "MismoFichero.h"

#include "EscrituraSegura.h"

#include <filesystem>
#include <sys/stat.h>

namespace redes {

namespace {

enum class Clase { Existente, Nuevo, SinCarpeta };

struct Identidad {
    Clase clase;
    dev_t dispositivo = 0;
    ino_t inodo = 0;
    std::string nombre; // el nombre en la carpeta, o la ruta sin carpeta

    // clase takes part too: a new file in a folder and the folder itself carry the same device and
    // inode.
    bool operator==(const Identidad&) const = default;
};

Identidad IdentidadDe(const std::string& ruta)
{
    namespace fs = std::filesystem;
    struct stat info {};
    if (::stat(ruta.c_str(), &info) == 0)
        return {Clase::Existente, info.st_dev, info.st_ino, {}};
    fs::path fichero;
    std::string error;
    if (!FicheroDelGuardado(ruta, fichero, error))
        fichero = ruta;
    // A bare "d.txt" has no parent path, and stat fails on an empty one, so its folder is ".".
    const fs::path carpeta = fichero.has_parent_path() ? fichero.parent_path() : ".";
    if (::stat(carpeta.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {Clase::Nuevo, info.st_dev, info.st_ino, fichero.filename().string()};
    // With an error_code, absolute reports a file system failure there instead of throwing.
    std::error_code errorRuta;
    return {Clase::SinCarpeta, 0, 0, fs::absolute(fichero, errorRuta).lexically_normal().string()};
}

} // namespace

bool MismoFichero(const std::string& a, const std::string& b)
{
    return IdentidadDe(a) == IdentidadDe(b);
}

} // namespace redes

/*
 * Creates a folder if it is missing and returns a descriptor to it only when it is a real
 * directory, owned by the effective user and not writable by group or others. Ownership and
 * permissions are read and changed through the open descriptor, not the path, so they concern the
 * very directory that is returned.
 */
#include "CarpetaPrivada.h"

#include "FormatoC.h"
#include "RazonSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace {

std::string Nombrada(const std::string& carpeta)
{
    return "la carpeta \"" + carpeta + "\"";
}

// Por qué no se pudo abrir como carpeta sin seguir enlaces.
std::string MotivoAlAbrir(const std::string& carpeta, int error)
{
    // The link test comes first and does not look at error, because opening a link with
    // O_DIRECTORY and O_NOFOLLOW can also give ENOTDIR, the code for a plain file.
    struct stat info {};
    if (::lstat(carpeta.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return Nombrada(carpeta) + " es un enlace simbólico";
    if (error == ENOTDIR && ::lstat(carpeta.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return "\"" + carpeta + "\" no es una carpeta";
    return "no se ha podido abrir " + Nombrada(carpeta) + ": " + RazonSistema(error);
}

} // namespace

int AbrirCarpetaPrivada(const std::string& carpeta, std::string& motivo)
{
    // Las de encima, como cualquier carpeta del usuario; la última, sólo suya
    // desde que nace.
    std::error_code ignorado;
    std::filesystem::create_directories(std::filesystem::path(carpeta).parent_path(), ignorado);
    // An entry that already exists is accepted at this point; whether it is a folder, and whose,
    // is decided after opening it.
    if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) {
        motivo = "no se ha podido crear " + Nombrada(carpeta) + ": " + RazonSistema(errno);
        return -1;
    }
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        motivo = MotivoAlAbrir(carpeta, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        motivo = "no se ha podido abrir " + Nombrada(carpeta) + ": " + RazonSistema(errno);
    } else if (info.st_uid != ::geteuid()) {
        motivo = Nombrada(carpeta) + " es de otro usuario";
    } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        // Mode 0775 ends here with "0775" in the message, whereas 0755 gets past this test and is
        // reduced to 0700 by the next one.
        motivo = "en " + Nombrada(carpeta) + " pueden escribir otros usuarios (permisos " +
                 FormatoC("%04o", static_cast<unsigned>(info.st_mode & 07777)) + ")";
    } else if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        motivo = "no se han podido quitar a los demás usuarios los permisos de " + Nombrada(carpeta) + ": " +
                 RazonSistema(errno);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace redes

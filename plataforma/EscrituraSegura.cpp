#include "EscrituraSegura.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Razón del sistema en castellano para los casos que un usuario encuentra.
std::string RazonSistema(int codigo)
{
    switch (codigo) {
    case ENOENT: return "el fichero o la carpeta no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EROFS: return "el sistema de ficheros es de sólo lectura";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case EFBIG: return "el fichero es demasiado grande";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EIO: return "error de entrada/salida";
    default: return "error del sistema " + std::to_string(codigo);
    }
}

} // namespace

bool LeerFicheroCompleto(const std::string& ruta, std::vector<std::uint8_t>& bytes, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = RazonSistema(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "es una carpeta" : "no es un fichero normal";
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t leidos = 0;
    while (leidos < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + leidos, bytes.size() - leidos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = RazonSistema(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break; // el fichero encogió mientras se leía
        leidos += static_cast<std::size_t>(n);
    }
    bytes.resize(leidos);
    ::close(fd);
    return true;
}

bool EscribirFicheroSeguro(const std::string& ruta, std::string_view bytes, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path destino(ruta);
    fs::path temporal = destino;
    temporal += ".tmp-XXXXXX";
    std::string plantilla = temporal.string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        error = RazonSistema(errno);
        return false;
    }
    // Los permisos siguen a los del fichero que se sustituye, o los habituales.
    struct stat info {};
    const mode_t modo = ::stat(ruta.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0666 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    ::fchmod(fd, modo);

    std::size_t escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, bytes.size() - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = RazonSistema(errno);
            ::close(fd);
            ::unlink(plantilla.c_str());
            return false;
        }
        escritos += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = RazonSistema(errno);
        ::unlink(plantilla.c_str());
        return false;
    }
    if (::rename(plantilla.c_str(), ruta.c_str()) != 0) {
        error = RazonSistema(errno);
        ::unlink(plantilla.c_str());
        return false;
    }
    return true;
}

bool EscribirFicheroSeguro(const std::string& ruta, const std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
    return EscribirFicheroSeguro(
        ruta, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

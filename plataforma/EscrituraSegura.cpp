#include "EscrituraSegura.h"

#include "RazonSistema.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// El temporal de un guardado se llama "NOMBRE.tmp-PID-XXXXXX": el pid del
// proceso que lo escribe y los seis caracteres de mkstemp.
constexpr const char* kMarcaTemporal = ".tmp-";

// Pid del proceso que escribió el temporal "nombre" del fichero "destino",
// o 0 si el nombre no es exactamente de esa forma.
pid_t PidDelTemporal(const std::string& nombre, const std::string& destino)
{
    const std::string prefijo = destino + kMarcaTemporal;
    if (nombre.compare(0, prefijo.size(), prefijo) != 0)
        return 0;
    const std::string resto = nombre.substr(prefijo.size());
    const std::size_t guion = resto.find('-');
    if (guion == 0 || guion == std::string::npos || guion > 9 || resto.size() - guion - 1 != 6)
        return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < guion; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(resto[i])))
            return 0;
        pid = pid * 10 + (resto[i] - '0');
    }
    for (std::size_t i = guion + 1; i < resto.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(resto[i])))
            return 0;
    return pid;
}

// ¿Escribe todavía alguien el temporal? Quien escribe un temporal lo tiene
// bloqueado (flock) hasta renombrarlo o borrarlo; el sistema suelta el
// bloqueo cuando el proceso muere.
bool TemporalBloqueado(const std::filesystem::path& ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool bloqueado = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return bloqueado;
}

// Borra los temporales del destino que dejaron guardados interrumpidos.
// Nunca uno que otro proceso pueda estar escribiendo: hace falta que el
// proceso de su nombre ya no exista y que nadie lo tenga bloqueado. La edad
// del fichero no sirve, porque un guardado lento o parado en el depurador
// puede durar cualquier tiempo. El pid sólo falla si ya lo usa otro proceso
// (el temporal se queda: sobra, pero no se pierde nada) o si el temporal es
// de otra máquina que comparte la carpeta (para eso está el bloqueo). Los
// del propio proceso se quedan, por si otro hilo guarda el mismo destino.
void BorrarTemporalesHuerfanos(const std::filesystem::path& destino)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    const std::string nombre = destino.filename().string();
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        const pid_t pid = PidDelTemporal(it->path().filename().string(), nombre);
        std::error_code errorTipo;
        if (pid <= 0 || pid == ::getpid() || !it->is_regular_file(errorTipo) || it->is_symlink(errorTipo))
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH && !TemporalBloqueado(it->path()))
            ::unlink(it->path().c_str());
    }
}

} // namespace

bool EscribirFicheroSeguro(const std::string& ruta, std::string_view bytes, std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path destino(ruta);
    fs::path temporal = destino;
    temporal += kMarcaTemporal + std::to_string(::getpid()) + "-XXXXXX";
    std::string plantilla = temporal.string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) {
        error = RazonSistema(errno);
        return false;
    }
    ::flock(fd, LOCK_EX); // dice a los demás que se está escribiendo; se suelta al cerrar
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
    BorrarTemporalesHuerfanos(destino);
    return true;
}

bool EscribirFicheroSeguro(const std::string& ruta, const std::vector<std::uint8_t>& bytes,
                           std::string& error)
{
    return EscribirFicheroSeguro(
        ruta, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

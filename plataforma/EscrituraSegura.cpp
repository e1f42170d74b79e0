#include "EscrituraSegura.h"

#include "RazonSistema.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <string>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace {

// El temporal de un guardado se llama "NOMBRE.tmp-PID-XXXXXX": el pid del
// proceso que lo escribe y seis letras o cifras al azar. Si así pasa del
// largo máximo de un nombre en su carpeta, NOMBRE se acorta lo justo (sin
// partir un carácter UTF-8): un nombre que se puede abrir se puede guardar.
constexpr const char* kMarcaTemporal = ".tmp-";
constexpr std::size_t kLargoAzar = 6;
constexpr char kCaracteresAzar[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Nombres que se prueban antes de dar la carpeta por llena de temporales.
constexpr int kIntentosTemporal = 100;

std::size_t LargoMaximoNombre(const std::filesystem::path& carpeta)
{
    const long largo = ::pathconf(carpeta.empty() ? "." : carpeta.c_str(), _PC_NAME_MAX);
    return largo > 0 ? static_cast<std::size_t>(largo) : 255;
}

// "NOMBRE.tmp-PID-", acortado para que quepan detrás los seis del azar.
std::string PrefijoTemporal(const std::string& nombre, pid_t pid, std::size_t largoMaximo)
{
    const std::string cola = kMarcaTemporal + std::to_string(pid) + "-";
    const std::size_t fijo = cola.size() + kLargoAzar;
    std::size_t largo = std::min(nombre.size(), largoMaximo > fijo ? largoMaximo - fijo : 0);
    while (largo > 0 && largo < nombre.size() && (static_cast<unsigned char>(nombre[largo]) & 0xC0) == 0x80)
        --largo;
    return nombre.substr(0, largo) + cola;
}

// Pid del proceso que escribió el temporal "nombre" del fichero "destino",
// o 0 si el nombre no es exactamente el que ese proceso le habría dado.
pid_t PidDelTemporal(const std::string& nombre, const std::string& destino, std::size_t largoMaximo)
{
    if (nombre.size() < kLargoAzar + 2)
        return 0;
    const std::size_t finPid = nombre.size() - kLargoAzar - 1;
    for (std::size_t i = finPid + 1; i < nombre.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(nombre[i])))
            return 0;
    if (nombre[finPid] != '-')
        return 0;
    std::size_t inicioPid = finPid;
    while (inicioPid > 0 && finPid - inicioPid < 9 && std::isdigit(static_cast<unsigned char>(nombre[inicioPid - 1])))
        --inicioPid;
    if (inicioPid == finPid)
        return 0;
    pid_t pid = 0;
    for (std::size_t i = inicioPid; i < finPid; ++i)
        pid = pid * 10 + (nombre[i] - '0');
    if (pid <= 0 || nombre.compare(0, finPid + 1, PrefijoTemporal(destino, pid, largoMaximo)) != 0)
        return 0;
    return pid;
}

// Crea el temporal "prefijo" seguido de seis caracteres al azar, sólo si
// aún no existe, y deja su nombre en ruta. Sus permisos son los de cualquier
// fichero nuevo: 0666 menos la máscara del proceso (o los que diga la ACL de
// la carpeta), que aplica el sistema al crearlo. mkstemp lo crea con 0600, y
// leer la máscara con umask() la cambia un momento para todos los hilos: un
// fichero que otro hilo creara entonces quedaría abierto a cualquiera.
int CrearTemporal(const std::string& prefijo, std::string& ruta)
{
    for (int intento = 0; intento < kIntentosTemporal; ++intento) {
        unsigned char azar[kLargoAzar];
        if (::getrandom(azar, sizeof azar, 0) != static_cast<ssize_t>(sizeof azar))
            return -1;
        ruta = prefijo;
        for (unsigned char byte : azar)
            ruta += kCaracteresAzar[byte % (sizeof kCaracteresAzar - 1)];
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
    const std::size_t largoMaximo = LargoMaximoNombre(carpeta);
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        const pid_t pid = PidDelTemporal(it->path().filename().string(), nombre, largoMaximo);
        std::error_code errorTipo;
        if (pid <= 0 || pid == ::getpid() || !it->is_regular_file(errorTipo) || it->is_symlink(errorTipo))
            continue;
        if (::kill(pid, 0) != 0 && errno == ESRCH && !TemporalBloqueado(it->path()))
            ::unlink(it->path().c_str());
    }
}

// Por qué no se sustituye lo que hay con ese tipo.
std::string RazonNoEsFichero(mode_t tipo)
{
    if (S_ISDIR(tipo))
        return "es una carpeta";
    if (S_ISCHR(tipo) || S_ISBLK(tipo))
        return "es un dispositivo, no un fichero normal";
    if (S_ISFIFO(tipo))
        return "es una tubería, no un fichero normal";
    return "no es un fichero normal";
}

} // namespace

bool FicheroDelGuardado(const std::filesystem::path& ruta, std::filesystem::path& fichero, std::string& error)
{
    constexpr int kMaximoSaltos = 40;
    fichero = ruta;
    for (int saltos = 0;; ++saltos) {
        struct stat info {};
        if (::lstat(fichero.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return true; // fichero nuevo
            error = RazonSistema(errno);
            return false;
        }
        if (S_ISREG(info.st_mode))
            return true;
        if (!S_ISLNK(info.st_mode)) {
            error = RazonNoEsFichero(info.st_mode);
            return false;
        }
        if (saltos == kMaximoSaltos) {
            error = RazonSistema(ELOOP);
            return false;
        }
        std::error_code errorEnlace;
        const std::filesystem::path apuntado = std::filesystem::read_symlink(fichero, errorEnlace);
        if (errorEnlace) {
            error = RazonSistema(errorEnlace.value());
            return false;
        }
        fichero = apuntado.is_absolute() ? apuntado : fichero.parent_path() / apuntado;
    }
}

bool DestinoGuardable(const std::string& ruta, std::string& error)
{
    std::filesystem::path fichero;
    if (!FicheroDelGuardado(ruta, fichero, error))
        return false;
    const std::filesystem::path carpeta = fichero.has_parent_path() ? fichero.parent_path() : ".";
    struct stat info {};
    int codigo = 0;
    if (::stat(carpeta.c_str(), &info) != 0)
        codigo = errno;
    else if (!S_ISDIR(info.st_mode))
        codigo = ENOTDIR;
    else if (::access(carpeta.c_str(), W_OK | X_OK) != 0)
        codigo = errno;
    if (codigo != 0)
        error = RazonSistema(codigo);
    return codigo == 0;
}

bool EscribirCompleto(int fd, const char* datos, std::size_t n, std::size_t* escritos)
{
    std::size_t hechos = 0;
    while (hechos < n) {
        const ssize_t r = ::write(fd, datos + hechos, n - hechos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            if (escritos != nullptr)
                *escritos = hechos;
            return false;
        }
        hechos += static_cast<std::size_t>(r);
    }
    if (escritos != nullptr)
        *escritos = hechos;
    return true;
}

bool EscribirFicheroSeguro(const std::string& ruta, std::string_view bytes, std::string& error)
{
    namespace fs = std::filesystem;
    fs::path destino;
    if (!FicheroDelGuardado(ruta, destino, error))
        return false;
    const fs::path carpeta = destino.parent_path();
    std::string plantilla;
    const int fd = CrearTemporal(
        (carpeta / PrefijoTemporal(destino.filename().string(), ::getpid(), LargoMaximoNombre(carpeta))).string(),
        plantilla);
    if (fd < 0) {
        error = RazonSistema(errno);
        return false;
    }
    ::flock(fd, LOCK_EX); // dice a los demás que se está escribiendo; se suelta al cerrar
    // Los permisos siguen a los del fichero que se sustituye; uno nuevo se
    // queda con los que recibió al crearse.
    struct stat info {};
    if (::stat(destino.c_str(), &info) == 0)
        ::fchmod(fd, info.st_mode & 07777);

    if (!EscribirCompleto(fd, bytes.data(), bytes.size())) {
        error = RazonSistema(errno);
        ::close(fd);
        ::unlink(plantilla.c_str());
        return false;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = RazonSistema(errno);
        ::unlink(plantilla.c_str());
        return false;
    }
    if (::rename(plantilla.c_str(), destino.c_str()) != 0) {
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

} // namespace redes

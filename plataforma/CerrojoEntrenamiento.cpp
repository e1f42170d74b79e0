#include "CerrojoEntrenamiento.h"

#include "EscrituraSegura.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace {

// Vueltas que se dan si el cerrojo cambia de fichero entre abrirlo y
// bloquearlo (otros lo toman y lo sueltan sin parar): entonces está ocupado.
constexpr int kIntentos = 100;

// Un nombre que ya roza el largo máximo no cabe con ".cerrojo" detrás: el
// cerrojo se llama entonces por un resumen del nombre (FNV-1a de 64 bits),
// el mismo en todos los procesos.
std::string NombreResumido(const std::string& nombre)
{
    std::uint64_t resumen = 14695981039346656037ull;
    for (const char c : nombre) {
        resumen ^= static_cast<unsigned char>(c);
        resumen *= 1099511628211ull;
    }
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(resumen));
    return texto;
}

// ".NOMBRE.cerrojo" en la carpeta.
std::string FicheroCerrojo(const std::filesystem::path& carpeta, const std::string& nombre)
{
    std::string oculto = ".";
    oculto += nombre;
    oculto += ".cerrojo";
    return (carpeta / oculto).string();
}

// Abre (o crea) el fichero del cerrojo sin esperar: si alguien dejó ahí una
// tubería, abrirla no se queda parado.
int AbrirCerrojo(const std::filesystem::path& carpeta, const std::string& nombre, std::string& fichero)
{
    constexpr int kModo = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    fichero = FicheroCerrojo(carpeta, nombre);
    int fd = ::open(fichero.c_str(), kModo, 0666);
    if (fd < 0 && errno == ENAMETOOLONG) {
        fichero = FicheroCerrojo(carpeta, NombreResumido(nombre));
        fd = ::open(fichero.c_str(), kModo, 0666);
    }
    return fd;
}

bool MismoFichero(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

CCerrojoEntrenamiento::Toma CCerrojoEntrenamiento::Tomar(const std::string& ruta)
{
    Soltar();
    std::filesystem::path documento;
    std::string error;
    // Lo que no se puede guardar lo rechazará el guardado con su razón.
    if (!FicheroDelGuardado(ruta, documento, error))
        return Toma::SinCerrojo;
    const std::filesystem::path carpeta = documento.has_parent_path() ? documento.parent_path() : ".";
    const std::string nombre = documento.filename().string();
    for (int intento = 0; intento < kIntentos; ++intento) {
        std::string fichero;
        const int fd = AbrirCerrojo(carpeta, nombre, fichero);
        if (fd < 0)
            return Toma::SinCerrojo;
        struct stat abierto {};
        if (::fstat(fd, &abierto) != 0 || !S_ISREG(abierto.st_mode)) {
            ::close(fd);
            return Toma::SinCerrojo;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool ocupado = errno == EWOULDBLOCK;
            ::close(fd);
            return ocupado ? Toma::Ocupado : Toma::SinCerrojo;
        }
        struct stat nombrado {};
        if (::lstat(fichero.c_str(), &nombrado) == 0 && MismoFichero(abierto, nombrado)) {
            m_fd = fd;
            m_fichero = fichero;
            return Toma::Tomado;
        }
        ::close(fd); // lo borró quien lo soltaba: otra vuelta, con el nuevo
    }
    return Toma::Ocupado;
}

void CCerrojoEntrenamiento::Soltar()
{
    if (m_fd < 0)
        return;
    ::unlink(m_fichero.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_fichero.clear();
}

std::string MensajeDocumentoOcupado(const std::string& ruta)
{
    return "Otro proceso está entrenando \"" + ruta + "\" y lo guardará al acabar; no se puede entrenar a la vez. "
           "Espere a que termine.";
}

} // namespace redes

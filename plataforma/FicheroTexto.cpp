#include "FicheroTexto.h"

#include "Cp1252.h"
#include "EscrituraSegura.h"
#include "RazonSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace {

// La razón de un registro que no es un fichero regular, como la de los
// ficheros de datos.
constexpr const char* kNoRegular = "no es un fichero regular";

} // namespace

std::string TextoWindows(const std::string& utf8)
{
    const std::string cp1252 = Utf8ACp1252(utf8);
    std::string salida;
    salida.reserve(cp1252.size() + cp1252.size() / 16);
    for (char c : cp1252) {
        if (c == '\n')
            salida += '\r';
        salida += c;
    }
    return salida;
}

bool GuardarTextoSeguro(const std::string& ruta, const std::string& utf8, std::string& error)
{
    return EscribirFicheroSeguro(ruta, TextoWindows(utf8), error);
}

CFicheroRegistro::~CFicheroRegistro()
{
    Cerrar();
}

bool CFicheroRegistro::Abrir(const std::string& ruta)
{
    Cerrar();
    // Sólo un fichero regular, como los de datos, y sin esperar a abrirlo:
    // en una tubería (con lector o sin él) o un dispositivo la escritura
    // podría quedarse esperando para siempre, y con ella el trabajador, que
    // ya no vería Detener ni las señales. Sin lector, open falla con ENXIO.
    m_fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat info {};
    if (m_fd < 0 && errno != ENXIO) {
        m_error = RazonSistema(errno);
        return false;
    }
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Cerrar();
        m_error = kNoRegular;
        return false;
    }
    ::fcntl(m_fd, F_SETFL, O_APPEND);
    return true;
}

bool CFicheroRegistro::Escribir(const std::string& utf8)
{
    if (m_fd < 0) {
        m_error = RazonSistema(EBADF);
        return false;
    }
    // Una sola llamada salvo que el disco se llene a mitad: el resto, si
    // cabe, sigue detrás; si no, lo escrito se quita y el fallo lleva su razón.
    const std::string bytes = TextoWindows(utf8);
    std::size_t escritos = 0;
    if (!EscribirCompleto(m_fd, bytes.data(), bytes.size(), &escritos)) {
        m_error = RazonSistema(errno);
        Deshacer(escritos);
        return false;
    }
    return true;
}

void CFicheroRegistro::Deshacer(std::size_t escritos)
{
    // Con O_APPEND la posición queda justo tras lo añadido. Si otro proceso
    // ya añadió detrás, cortar se llevaría lo suyo: entonces se deja (como si
    // no se pudiera cortar; el mensaje del fallo ya dice que el registro no
    // está entero).
    const off_t fin = ::lseek(m_fd, 0, SEEK_CUR);
    const auto largo = static_cast<off_t>(escritos);
    struct stat info {};
    if (escritos > 0 && fin >= largo && ::fstat(m_fd, &info) == 0 && info.st_size == fin)
        ::ftruncate(m_fd, fin - largo);
}

bool CFicheroRegistro::Cerrar()
{
    if (m_fd < 0)
        return true;
    const bool bien = ::close(m_fd) == 0;
    if (!bien)
        m_error = RazonSistema(errno);
    m_fd = -1;
    return bien;
}

} // namespace redes

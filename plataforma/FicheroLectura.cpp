/*
 * Opens a path for reading, accepts it only if it is a regular file, and serves its bytes through
 * one descriptor that the object owns. Leer and Rebobinar work on that descriptor, so Abrir has to
 * return Abierto first.
 */
#include "FicheroLectura.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

CFicheroLectura::~CFicheroLectura()
{
    Cerrar();
}

CFicheroLectura::Apertura CFicheroLectura::Abrir(const std::string& ruta)
{
    Cerrar();
    m_fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return Apertura::NoSePuedeAbrir;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        return FallarApertura();
    // The type is checked on the open descriptor, not on the path, so the file checked is the one
    // that will be read.
    if (!S_ISREG(info.st_mode)) {
        Cerrar();
        return Apertura::NoRegular;
    }
    const int banderas = ::fcntl(m_fd, F_GETFL);
    if (banderas < 0 || ::fcntl(m_fd, F_SETFL, banderas & ~O_NONBLOCK) != 0)
        return FallarApertura();
    m_tamano = static_cast<std::uint64_t>(info.st_size);
    return Apertura::Abierto;
}

CFicheroLectura::Apertura CFicheroLectura::FallarApertura()
{
    // close() may overwrite errno, so the reason for the failure is kept across Cerrar.
    const int error = errno;
    Cerrar();
    errno = error;
    return Apertura::NoSePuedeAbrir;
}

void CFicheroLectura::Cerrar()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_tamano = 0;
}

std::size_t CFicheroLectura::Leer(void* destino, std::size_t n)
{
    auto* p = static_cast<char*>(destino);
    std::size_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::read(m_fd, p + leidos, n - leidos);
        if (r < 0 && errno == EINTR)
            continue;
        // Zero is end of file and a negative value a failure; both end the loop with a short
        // count.
        if (r <= 0)
            break;
        leidos += static_cast<std::size_t>(r);
    }
    return leidos;
}

void CFicheroLectura::Rebobinar()
{
    ::lseek(m_fd, 0, SEEK_SET);
}

std::string MensajeNoRegular(const std::string& ruta)
{
    return "No se puede leer \"" + ruta + "\": no es un fichero regular.";
}

} // namespace redes

/*
 * Opens a regular file read-only, records its size and keeps the descriptor until the destructor
 * closes it.
 */
#include "FicheroNormal.h"

#include "RazonSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFicheroNormal::~CFicheroNormal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFicheroNormal::Abrir(const std::string& ruta, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = RazonSistema(errno);
        return false;
    }
    struct stat info {};
    // Checking after open() means the type belongs to the file actually held; m_fd is set only
    // once this passes, so a rejected path leaves the object unchanged.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "es una carpeta" : "no es un fichero normal";
        ::close(fd);
        return false;
    }
    // Un fichero normal nunca bloquea; el modo se devuelve por si acaso.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_tamano = static_cast<std::uint64_t>(info.st_size);
    return true;
}

#include "FicheroTexto.h"

#include "Cp1252.h"
#include "EscrituraSegura.h"
#include "RazonSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace redes {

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
    // Una tubería sin lector no deja esperando al trabajador: falla al abrir.
    m_fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (m_fd < 0) {
        m_error = RazonSistema(errno);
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
    // cabe, sigue detrás; si no, el fallo lleva su razón.
    const std::string bytes = TextoWindows(utf8);
    if (!EscribirCompleto(m_fd, bytes.data(), bytes.size())) {
        m_error = RazonSistema(errno);
        return false;
    }
    return true;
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

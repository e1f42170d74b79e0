#include "FicheroTexto.h"

#include "Cp1252.h"
#include "EscrituraSegura.h"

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
    m_fichero = std::fopen(ruta.c_str(), "ab");
    return m_fichero != nullptr;
}

bool CFicheroRegistro::Escribir(const std::string& utf8)
{
    if (m_fichero == nullptr)
        return false;
    const std::string bytes = TextoWindows(utf8);
    return std::fwrite(bytes.data(), 1, bytes.size(), m_fichero) == bytes.size();
}

bool CFicheroRegistro::Cerrar()
{
    if (m_fichero == nullptr)
        return true;
    const bool bien = std::fclose(m_fichero) == 0;
    m_fichero = nullptr;
    return bien;
}

#pragma once
// Ficheros de texto de los programas: Windows-1252 con CR LF. El texto se
// da en UTF-8 con '\n'; la conversión se hace al escribir.
//
// Una exportación se compone en memoria y se escribe de una vez con
// GuardarTextoSeguro (nunca deja un fichero a medias bajo el nombre pedido);
// los registros de entrenamiento se añaden al final con CFicheroRegistro.

#include <cstddef>
#include <string>

namespace redes {

// Texto UTF-8 con '\n' → bytes Windows-1252 con "\r\n".
std::string TextoWindows(const std::string& utf8);

// Escribe el texto convertido; false con la razón si no se pudo.
bool GuardarTextoSeguro(const std::string& ruta, const std::string& utf8, std::string& error);

// Fichero abierto para añadir al final (HNODRA.txt y semejantes). Cada
// Escribir es un solo añadido (O_APPEND, una llamada a write): las líneas
// de varios procesos que escriben a la vez en el mismo fichero nunca se
// parten ni se mezclan, y un añadido que no cabe entero no deja nada.
class CFicheroRegistro {
public:
    CFicheroRegistro() = default;
    CFicheroRegistro(const CFicheroRegistro&) = delete;
    CFicheroRegistro& operator=(const CFicheroRegistro&) = delete;
    ~CFicheroRegistro();

    // Lo crea si falta; false con la razón en Error() si no se pudo o si no
    // es un fichero regular.
    bool Abrir(const std::string& ruta);
    bool EstaAbierto() const { return m_fd >= 0; }
    // Añade el texto convertido entero; si no cabe, nada, y false con la
    // razón en Error().
    bool Escribir(const std::string& utf8);
    bool Cerrar();
    // Razón del último fallo, como la da el sistema.
    const std::string& Error() const { return m_error; }

private:
    // Quita los últimos bytes añadidos por un Escribir que falló a medias.
    void Deshacer(std::size_t escritos);

    int m_fd = -1;
    std::string m_error;
};

} // namespace redes

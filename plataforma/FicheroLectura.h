#pragma once
// Fichero que nombra el usuario, abierto para leerlo. Sólo se acepta un
// fichero regular: una FIFO sin escritor dejaría open() esperando para
// siempre antes de ninguna comprobación, un dispositivo como /dev/zero no se
// acaba nunca, y los lectores necesitan un tamaño y poder volver al principio.

#include <cstddef>
#include <cstdint>
#include <string>

namespace redes {

class CFicheroLectura {
public:
    enum class Apertura { Abierto, NoSePuedeAbrir, NoRegular };

    CFicheroLectura() = default;
    CFicheroLectura(const CFicheroLectura&) = delete;
    CFicheroLectura& operator=(const CFicheroLectura&) = delete;
    ~CFicheroLectura();

    // Sin bloquearse nunca: abre sin esperar a un escritor y, si es un
    // fichero regular, vuelve al modo bloqueante normal. Con NoSePuedeAbrir
    // errno queda con el motivo del sistema.
    Apertura Abrir(const std::string& ruta);
    void Cerrar();

    // Tamaño al abrirlo.
    std::uint64_t Tamano() const { return m_tamano; }
    // Hasta n bytes; menos sólo al final del fichero o si la lectura falla.
    std::size_t Leer(void* destino, std::size_t n);
    void Rebobinar();

private:
    Apertura FallarApertura();

    int m_fd = -1;
    std::uint64_t m_tamano = 0;
};

// Motivo para el usuario de un fichero de datos que no es regular.
std::string MensajeNoRegular(const std::string& ruta);

} // namespace redes

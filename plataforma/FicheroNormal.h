#pragma once
// Apertura para leer de un fichero que tiene que ser un fichero normal. Se
// abre sin bloquearse: una tubería con nombre esperaría para siempre a quien
// escriba en ella, y un dispositivo como /dev/zero no acaba nunca; ninguno de
// los dos puede ser un documento ni un conjunto de datos.

#include <cstdint>
#include <string>

class CFicheroNormal {
public:
    CFicheroNormal() = default;
    CFicheroNormal(const CFicheroNormal&) = delete;
    CFicheroNormal& operator=(const CFicheroNormal&) = delete;
    ~CFicheroNormal();

    // false con la razón si no se puede abrir o no es un fichero normal.
    bool Abrir(const std::string& ruta, std::string& error);
    int Descriptor() const { return m_fd; }
    // Longitud del fichero al abrirlo.
    std::uint64_t Tamano() const { return m_tamano; }

private:
    int m_fd = -1;
    std::uint64_t m_tamano = 0;
};

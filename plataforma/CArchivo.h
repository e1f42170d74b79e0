#pragma once
// Archivo binario little-endian de los documentos: se guarda en memoria y se
// escribe de una vez; se carga desde los bytes completos del fichero, de modo
// que cada lectura sabe cuántos bytes quedan antes de reservar nada.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Error de archivo: el fichero se acabó antes de lo que su contenido anuncia.
class CExcepcionArchivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CArchivo {
public:
    enum class Modo { Guardar, Cargar };

    // Archivo para guardar: empieza vacío.
    CArchivo();
    // Archivo para cargar los bytes dados.
    explicit CArchivo(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return m_modo == Modo::Guardar; }
    bool IsLoading() const { return m_modo == Modo::Cargar; }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t BytesRestantes() const { return m_bytes.size() - m_posicion; }

    // Lanza CExcepcionArchivo si no quedan n bytes; se usa antes de reservar.
    void ExigirBytes(std::uint64_t n) const;
    // Igual para n elementos de tamano bytes, sin desbordar el producto.
    void ExigirElementos(std::uint64_t n, std::uint64_t tamano) const;

    void EscribirBytes(const void* datos, std::size_t n);
    void LeerBytes(void* destino, std::size_t n);

    void EscribirU8(std::uint8_t v);
    void EscribirU16(std::uint16_t v);
    void EscribirU32(std::uint32_t v);
    void EscribirI32(std::int32_t v);
    void EscribirDouble(double v);
    std::uint8_t LeerU8();
    std::uint16_t LeerU16();
    std::uint32_t LeerU32();
    std::int32_t LeerI32();
    double LeerDouble();

    // Cadena: prefijo de longitud de 1, 3 o 7 bytes y los caracteres en
    // Windows-1252 sin terminador. En memoria las cadenas van en UTF-8.
    void EscribirCadena(const std::string& utf8);
    std::string LeerCadena();

    // Valores double en bloque (imagen binaria, sin conversión).
    void EscribirDoubles(const double* valores, std::size_t n);
    void LeerDoubles(double* destino, std::size_t n);

private:
    Modo m_modo;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_posicion = 0;
};

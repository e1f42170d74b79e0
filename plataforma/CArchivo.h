#pragma once
// Archivo binario little-endian de los documentos. Al guardar se compone en
// memoria y se escribe de una vez. Al cargar se lee de unos bytes en memoria
// o de un fichero abierto, a medida que se pide: cada lectura sabe cuántos
// bytes quedan antes de reservar nada, y un fichero enorme o disperso no se
// lee más allá de lo que su contenido justifica.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace redes {

// Error de archivo: el fichero se acabó antes de lo que su contenido anuncia,
// no se pudo leer o tiene un valor que ningún documento guarda.
class CExcepcionArchivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CFicheroLectura;

class CArchivo {
public:
    enum class Modo { Guardar, Cargar };

    // Archivo para guardar: empieza vacío.
    CArchivo();
    // Archivo para guardar en la memoria de un búfer ya usado (se vacía y
    // conserva su capacidad: sus páginas ya están puestas).
    static CArchivo ParaGuardarEn(std::vector<std::uint8_t> bufer);
    // Archivo para cargar los bytes dados.
    explicit CArchivo(std::vector<std::uint8_t> bytes);
    // Archivo para cargar del fichero abierto (al principio, y de quien
    // llama: tiene que durar lo que dure el archivo).
    explicit CArchivo(CFicheroLectura& fichero);

    bool IsStoring() const { return m_modo == Modo::Guardar; }
    bool IsLoading() const { return m_modo == Modo::Cargar; }

    // Lo guardado.
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // Lo guardado, sin copiarlo: el archivo queda vacío.
    std::vector<std::uint8_t> SoltarBytes() { return std::move(m_bytes); }
    std::uint64_t BytesRestantes() const { return m_tamano - m_posicion; }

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
    // Los documentos sólo guardan números finitos: un NaN o un infinito es un
    // error de archivo (la red o sus cálculos serían basura en silencio).
    double LeerDouble();

    // Cadena: prefijo de longitud de 1, 3 o 7 bytes y los caracteres en
    // Windows-1252 sin terminador. En memoria las cadenas van en UTF-8. Al
    // cargar, una cadena de más de kMaximoCadena bytes es un error de archivo.
    void EscribirCadena(const std::string& utf8);
    std::string LeerCadena();
    static constexpr std::uint32_t kMaximoCadena = 1 << 20;

    // Valores double en bloque (imagen binaria, sin conversión); al cargar,
    // finitos como LeerDouble.
    void EscribirDoubles(const double* valores, std::size_t n);
    void LeerDoubles(double* destino, std::size_t n);

private:
    // Lleva al búfer lo que haga falta del fichero; lanza si no se puede leer.
    void LeerDelFichero(void* destino, std::size_t n);

    Modo m_modo;
    std::vector<std::uint8_t> m_bytes; // lo guardado, los bytes dados o el búfer de lectura
    std::uint64_t m_tamano = 0;        // bytes que se pueden cargar en total
    std::uint64_t m_posicion = 0;      // bytes ya cargados
    CFicheroLectura* m_fichero = nullptr; // al cargar de un fichero
    std::size_t m_inicioBufer = 0;     // bytes del búfer aún por entregar: [inicio, fin)
    std::size_t m_finBufer = 0;
};

} // namespace redes

/*
 * Serialises numbers, strings and blocks of doubles to a growing byte vector, and reads them back
 * from memory or from an open file. Every typed read ends in LeerBytes, which checks the remaining
 * byte count, takes what the buffer holds and asks LeerDelFichero for the rest. The same vector
 * serves as output, as input or as read buffer, depending on the constructor used. Failures are
 * reported by exception.
 */
#include "CArchivo.h"

#include "Cp1252.h"
#include "FicheroLectura.h"
#include "ValoresFinitos.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace redes {

static_assert(std::endian::native == std::endian::little,
              "los formatos de fichero son little-endian y se copian tal cual");

namespace {

// Lecturas pequeñas (cabeceras, cadenas) pasan por un búfer; los bloques de
// valores mayores van directamente a su destino.
constexpr std::size_t kTamBufer = 64 * 1024;

void ExigirFinitos(const double* valores, std::size_t n)
{
    if (!ValoresFinitos(valores, n))
        throw CExcepcionArchivo("tiene un valor que no es un número finito");
}

} // namespace

CArchivo::CArchivo() : m_modo(Modo::Guardar) {}

CArchivo CArchivo::ParaGuardarEn(std::vector<std::uint8_t> bufer)
{
    CArchivo ar;
    bufer.clear();
    ar.m_bytes = std::move(bufer);
    return ar;
}

// The sizes are read from m_bytes after the move, which works because m_bytes is declared before
// them. The whole input counts as buffered, so a read that passes ExigirBytes never reaches the
// null m_fichero.
CArchivo::CArchivo(std::vector<std::uint8_t> bytes)
    : m_modo(Modo::Cargar), m_bytes(std::move(bytes)), m_tamano(m_bytes.size()), m_finBufer(m_bytes.size())
{
}

CArchivo::CArchivo(CFicheroLectura& fichero)
    : m_modo(Modo::Cargar), m_tamano(fichero.Tamano()), m_fichero(&fichero)
{
}

void CArchivo::ExigirBytes(std::uint64_t n) const
{
    if (n > BytesRestantes())
        throw CExcepcionArchivo("fin de archivo inesperado");
}

void CArchivo::ExigirElementos(std::uint64_t n, std::uint64_t tamano) const
{
    // Dividing avoids the overflow of n * tamano: 2^61 elements of 8 bytes would wrap to 0 and
    // pass. With 20 bytes left, 20 / 8 = 2, so 3 elements are refused. A size of zero accepts any
    // n.
    if (tamano != 0 && n > BytesRestantes() / tamano)
        throw CExcepcionArchivo("fin de archivo inesperado");
}

void CArchivo::EscribirBytes(const void* datos, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(datos);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void CArchivo::LeerBytes(void* destino, std::size_t n)
{
    ExigirBytes(n);
    auto* p = static_cast<std::uint8_t*>(destino);
    const std::size_t delBufer = std::min(n, m_finBufer - m_inicioBufer);
    if (delBufer != 0)
        std::memcpy(p, m_bytes.data() + m_inicioBufer, delBufer);
    m_inicioBufer += delBufer;
    // Must be counted before going to the file: LeerDelFichero relies on BytesRestantes() being
    // just what the file still holds. Reading 30 bytes with 10 buffered advances 10 here and 20
    // after the file read.
    m_posicion += delBufer;
    if (delBufer < n) {
        LeerDelFichero(p + delBufer, n - delBufer);
        m_posicion += n - delBufer;
    }
}

void CArchivo::LeerDelFichero(void* destino, std::size_t n)
{
    // El búfer está vacío. Un bloque grande va directo; uno pequeño llena
    // antes el búfer con lo que quede del fichero, hasta su tamaño.
    auto* p = static_cast<std::uint8_t*>(destino);
    // A direct read leaves the buffer window empty, so the next read goes to the file again.
    const bool directo = n >= kTamBufer;
    std::uint8_t* hacia = p;
    std::size_t pedidos = n;
    if (!directo) {
        m_bytes.resize(kTamBufer);
        pedidos = static_cast<std::size_t>(std::min<std::uint64_t>(kTamBufer, BytesRestantes()));
        hacia = m_bytes.data();
    }
    // Menos de lo pedido: el fichero encogió mientras se leía o falló la lectura.
    const std::size_t leidos = m_fichero->Leer(hacia, pedidos);
    // Compared with n, not with pedidos: a partly filled buffer is accepted as long as it covers
    // this request.
    if (leidos < n)
        throw CExcepcionArchivo("fin de archivo inesperado");
    if (!directo) {
        std::memcpy(p, m_bytes.data(), n);
        // The first n bytes have just been delivered; what stays available is [n, leidos).
        m_inicioBufer = n;
        m_finBufer = leidos;
    }
}

void CArchivo::EscribirU8(std::uint8_t v) { EscribirBytes(&v, 1); }
void CArchivo::EscribirU16(std::uint16_t v) { EscribirBytes(&v, 2); }
void CArchivo::EscribirU32(std::uint32_t v) { EscribirBytes(&v, 4); }
void CArchivo::EscribirI32(std::int32_t v) { EscribirBytes(&v, 4); }
void CArchivo::EscribirDouble(double v) { EscribirBytes(&v, 8); }

std::uint8_t CArchivo::LeerU8() { std::uint8_t v; LeerBytes(&v, 1); return v; }
std::uint16_t CArchivo::LeerU16() { std::uint16_t v; LeerBytes(&v, 2); return v; }
std::uint32_t CArchivo::LeerU32() { std::uint32_t v; LeerBytes(&v, 4); return v; }
std::int32_t CArchivo::LeerI32() { std::int32_t v; LeerBytes(&v, 4); return v; }

double CArchivo::LeerDouble()
{
    double v;
    // Goes through the block version so that a single value gets the same finite check.
    LeerDoubles(&v, 1);
    return v;
}

void CArchivo::EscribirCadena(const std::string& utf8)
{
    const std::string bytes = Utf8ACp1252(utf8);
    const std::size_t longitud = bytes.size();
    // The length counts Windows-1252 bytes, not UTF-8 ones. Up to 254 it takes one byte; 300 is
    // written as 255 and then 300 in 16 bits; from 65534 on, 255 and 65535 announce a 32-bit
    // length.
    if (longitud < 255) {
        EscribirU8(static_cast<std::uint8_t>(longitud));
    } else if (longitud < 65534) {
        EscribirU8(255);
        EscribirU16(static_cast<std::uint16_t>(longitud));
    } else {
        EscribirU8(255);
        EscribirU16(65535);
        EscribirU32(static_cast<std::uint32_t>(longitud));
    }
    EscribirBytes(bytes.data(), longitud);
}

std::string CArchivo::LeerCadena()
{
    // Each reserved value (255, then 65535) means that the real length follows in a wider field,
    // mirroring EscribirCadena.
    std::uint32_t longitud = LeerU8();
    if (longitud == 255) {
        longitud = LeerU16();
        if (longitud == 65535)
            longitud = LeerU32();
    }
    ExigirBytes(longitud);
    // Las cadenas de un documento son nombres de fichero y textos de estado:
    // un mega basta y sobra, y una longitud mayor no se reserva.
    if (longitud > kMaximoCadena)
        throw CExcepcionArchivo("tiene una cadena de " + std::to_string(longitud) + " bytes");
    std::string bytes(longitud, '\0');
    LeerBytes(bytes.data(), longitud);
    return Cp1252AUtf8(bytes);
}

void CArchivo::EscribirDoubles(const double* valores, std::size_t n)
{
    EscribirBytes(valores, n * sizeof(double));
}

void CArchivo::LeerDoubles(double* destino, std::size_t n)
{
    LeerBytes(destino, n * sizeof(double));
    // The check runs after the copy, so when it throws the destination already holds the rejected
    // values and the read position has moved past them.
    ExigirFinitos(destino, n);
}

} // namespace redes

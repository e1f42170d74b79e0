#include "CArchivo.h"

#include "Cp1252.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "los formatos de fichero son little-endian y se copian tal cual");

CArchivo::CArchivo() : m_modo(Modo::Guardar) {}

CArchivo::CArchivo(std::vector<std::uint8_t> bytes)
    : m_modo(Modo::Cargar), m_bytes(std::move(bytes)) {}

void CArchivo::ExigirBytes(std::uint64_t n) const
{
    if (n > BytesRestantes())
        throw CExcepcionArchivo("fin de archivo inesperado");
}

void CArchivo::ExigirElementos(std::uint64_t n, std::uint64_t tamano) const
{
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
    if (n != 0)
        std::memcpy(destino, m_bytes.data() + m_posicion, n);
    m_posicion += n;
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
double CArchivo::LeerDouble() { double v; LeerBytes(&v, 8); return v; }

void CArchivo::EscribirCadena(const std::string& utf8)
{
    const std::string bytes = Utf8ACp1252(utf8);
    const std::size_t longitud = bytes.size();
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
    std::uint32_t longitud = LeerU8();
    if (longitud == 255) {
        longitud = LeerU16();
        if (longitud == 65535)
            longitud = LeerU32();
    }
    ExigirBytes(longitud);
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
}

#include "Cp1252.h"

#include <array>
#include <cstdint>

namespace redes {

namespace {

// Puntos de código de los bytes 0x80..0x9F; 0 donde el byte no está definido.
constexpr std::array<char32_t, 32> kAlto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AnadirUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Byte de Windows-1252 del carácter; -1 si no lo tiene. Los cinco bytes sin
// definir vuelven a sí mismos, como los lee Cp1252AUtf8.
int ByteCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == c || (kAlto[i] == 0 && c == 0x80 + i))
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

CaracterUtf8 LeerCaracterUtf8(std::string_view texto, std::size_t posicion)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(texto.data()) + posicion;
    const std::size_t resto = texto.size() - posicion;
    const std::uint8_t b = p[0];
    const CaracterUtf8 invalido{b, 1, false};
    if (b < 0x80)
        return {b, 1, true};
    const std::size_t largo = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (largo == 0 || largo > resto)
        return invalido;
    char32_t c = b & (0xFF >> (largo + 1));
    for (std::size_t k = 1; k < largo; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return invalido;
        c = (c << 6) | (p[k] & 0x3F);
    }
    // Forma más corta, fuera de las suplentes y dentro de Unicode.
    constexpr char32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimo[largo] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return invalido;
    return {c, largo, true};
}

bool CabeEnCp1252(char32_t codigo)
{
    return ByteCp1252(codigo) >= 0;
}

std::string Utf8ACp1252(const std::string& utf8)
{
    std::string salida;
    salida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const CaracterUtf8 caracter = LeerCaracterUtf8(utf8, i);
        i += caracter.largo;
        if (!caracter.valido) {
            // Byte suelto que no es UTF-8: se toma como carácter de Windows-1252.
            salida += static_cast<char>(caracter.codigo);
            continue;
        }
        const int byte = ByteCp1252(caracter.codigo);
        salida += byte >= 0 ? static_cast<char>(byte) : '?';
    }
    return salida;
}

std::string Cp1252AUtf8(const std::string& cp1252)
{
    std::string salida;
    salida.reserve(cp1252.size());
    for (unsigned char b : cp1252) {
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0)
            c = kAlto[b - 0x80] ? kAlto[b - 0x80] : b;
        AnadirUtf8(salida, c);
    }
    return salida;
}

} // namespace redes

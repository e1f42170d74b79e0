#include "Cp1252.h"

#include <array>
#include <cstdint>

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

char ACp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kAlto.size(); ++i)
        if (kAlto[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string Utf8ACp1252(const std::string& utf8)
{
    std::string salida;
    salida.reserve(utf8.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t b = p[i];
        std::size_t largo = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (largo == 0 || i + largo > n) {
            // Byte suelto que no es UTF-8: se toma como carácter de Windows-1252.
            salida += static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t c = largo == 1 ? b : b & (0xFF >> (largo + 1));
        bool valido = true;
        for (std::size_t k = 1; k < largo; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) { valido = false; break; }
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (!valido) {
            salida += static_cast<char>(b);
            ++i;
            continue;
        }
        salida += ACp1252(c);
        i += largo;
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

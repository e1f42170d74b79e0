#include "NumeroExacto.h"

#include <charconv>
#include <cmath>

namespace redes {

std::string TextoExacto(double valor)
{
    if (std::isnan(valor))
        return "nan";
    if (std::isinf(valor))
        return valor > 0 ? "inf" : "-inf";
    // to_chars no mira la configuración regional; 32 caracteres bastan
    // para cualquier double en su forma más corta.
    char texto[32];
    const std::to_chars_result fin = std::to_chars(texto, texto + sizeof texto, valor);
    return std::string(texto, fin.ptr);
}

} // namespace redes

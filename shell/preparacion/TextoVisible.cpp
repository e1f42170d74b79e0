/*
 * Builds a quoted, length-limited copy of a text for messages, walking it one decoded character at
 * a time and escaping what cannot be shown.
 */
#include "TextoVisible.h"

#include "plataforma/Cp1252.h"
#include "plataforma/FormatoC.h"

namespace redes {

std::string ComillasVisibles(std::string_view texto)
{
    std::string visible = "\"";
    std::size_t caracteres = 0;
    std::size_t i = 0;
    for (; i < texto.size() && caracteres < kMaximoVisible; ++caracteres) {
        const CaracterUtf8 caracter = LeerCaracterUtf8(texto, i);
        if (!caracter.valido || caracter.codigo < 0x20 || caracter.codigo == 0x7F)
            visible += FormatoC("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(texto[i])));
        else
            visible += texto.substr(i, caracter.largo);
        i += caracter.largo;
    }
    // Testing the position, not the count, leaves a text of exactly kMaximoVisible characters
    // uncut.
    if (i == texto.size())
        return visible + "\"";
    return visible + "…\" (" + std::to_string(texto.size()) + " bytes)";
}

} // namespace redes

#pragma once
// Un texto de la tabla (una celda, el nombre de una columna, una clase) tal
// como puede ir entre comillas en un mensaje: los caracteres de control y los
// bytes que no forman UTF-8 como \xHH (un NUL, un salto de línea), y cortado
// tras kMaximoVisible caracteres con "…" y los bytes que tenía, para que una
// celda de cien megas no acabe entera en la salida de error.

#include <cstddef>
#include <string>
#include <string_view>

namespace redes {

constexpr std::size_t kMaximoVisible = 200;

// Entre comillas: "texto" o, si se corta, "texto…" (N bytes).
std::string ComillasVisibles(std::string_view texto);

} // namespace redes

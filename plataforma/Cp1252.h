#pragma once
// Conversión entre UTF-8 (Linux) y Windows-1252 (ficheros de texto y cadenas
// de los documentos). Lo que Windows-1252 no puede representar pasa a '?'.

#include <cstddef>
#include <string>
#include <string_view>

namespace redes {

std::string Utf8ACp1252(const std::string& utf8);
std::string Cp1252AUtf8(const std::string& cp1252);

// Un carácter leído de un texto UTF-8 en la posición dada: su punto de
// código y los bytes que ocupa. Un byte que no empieza una secuencia
// completa y en su forma más corta (o que pasa de Unicode) es inválido y
// ocupa 1; su código es el byte mismo.
struct CaracterUtf8 {
    char32_t codigo = 0;
    std::size_t largo = 1;
    bool valido = false;
};
CaracterUtf8 LeerCaracterUtf8(std::string_view texto, std::size_t posicion);

// Windows-1252 tiene el carácter: ida y vuelta sin pérdida.
bool CabeEnCp1252(char32_t codigo);

} // namespace redes

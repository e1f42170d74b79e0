#pragma once
// Conversión entre UTF-8 (Linux) y Windows-1252 (ficheros de texto y cadenas
// de los documentos). Lo que Windows-1252 no puede representar pasa a '?'.

#include <string>

std::string Utf8ACp1252(const std::string& utf8);
std::string Cp1252AUtf8(const std::string& cp1252);

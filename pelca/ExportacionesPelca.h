#pragma once
// Contenido de las exportaciones de pelca, compuesto en memoria.

#include <string>

namespace redes::pelca {

class COndalDoc;
struct ContenidoPerceptron;

// Una línea por época entrenada, con coma decimal y sin cabecera (texto UTF-8
// con '\n'); sólo las publicadas, así que se compone mientras el trabajador sigue.
std::string TextoHistorial(const COndalDoc& doc);
// Pesos y sesgos de cada neurona oculta y luego de cada salida, "%.4f " cada uno.
std::string TextoPesos(const ContenidoPerceptron& red);
// Los mismos valores en binary32 little-endian, sin cabecera.
std::string BytesPesos(const ContenidoPerceptron& red);

} // namespace redes::pelca

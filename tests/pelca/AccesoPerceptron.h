#pragma once
// Entrada de las pruebas al contenido privado de un documento de pelca, sin
// trabajador: leen y preparan la red como la dejaría una orden, y publican
// lo cambiado para que las vistas lo vean.

#include "pelca/COndalDoc.h"

namespace redes::pelca {

class CAccesoPerceptron {
public:
    static ContenidoPerceptron& Contenido(COndalDoc& doc) { return doc.m_red; }
    static const ContenidoPerceptron& Contenido(const COndalDoc& doc) { return doc.m_red; }
    static void Publicar(COndalDoc& doc) { doc.PublicarContenido(); }
};

inline ContenidoPerceptron& Contenido(COndalDoc& doc) { return CAccesoPerceptron::Contenido(doc); }
inline const ContenidoPerceptron& Contenido(const COndalDoc& doc) { return CAccesoPerceptron::Contenido(doc); }
inline void Publicar(COndalDoc& doc) { CAccesoPerceptron::Publicar(doc); }

} // namespace redes::pelca

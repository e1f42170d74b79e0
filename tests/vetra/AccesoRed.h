#pragma once
// Entrada de las pruebas al contenido privado de un documento de vetra, sin
// trabajador: leen y preparan la red como la dejaría una orden, y publican
// lo cambiado para que las vistas lo vean.

#include "vetra/CVetraDoc.h"

namespace redes::vetra {

class CAccesoRed {
public:
    static ContenidoRed& Contenido(CVetraDoc& doc) { return doc.m_red; }
    static const ContenidoRed& Contenido(const CVetraDoc& doc) { return doc.m_red; }
    static void Publicar(CVetraDoc& doc) { doc.PublicarContenido(); }
};

inline ContenidoRed& Contenido(CVetraDoc& doc) { return CAccesoRed::Contenido(doc); }
inline const ContenidoRed& Contenido(const CVetraDoc& doc) { return CAccesoRed::Contenido(doc); }
inline void Publicar(CVetraDoc& doc) { CAccesoRed::Publicar(doc); }

} // namespace redes::vetra

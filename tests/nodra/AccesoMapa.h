#pragma once
// Entrada de las pruebas al contenido privado de un documento de nodra, sin
// trabajador: leen y preparan el mapa como lo dejaría una orden, y publican
// lo cambiado para que las vistas lo vean.

#include "nodra/CNodraDoc.h"

namespace redes::nodra {

class CAccesoMapa {
public:
    static ContenidoMapa& Mapa(CNodraDoc& doc) { return doc.m_mapa; }
    static const ContenidoMapa& Mapa(const CNodraDoc& doc) { return doc.m_mapa; }
    static bool Reentrenar(const CNodraDoc& doc) { return doc.m_reentrenar; }
    static void Publicar(CNodraDoc& doc) { doc.PublicarContenido(); }
};

inline ContenidoMapa& Mapa(CNodraDoc& doc) { return CAccesoMapa::Mapa(doc); }
inline const ContenidoMapa& Mapa(const CNodraDoc& doc) { return CAccesoMapa::Mapa(doc); }
inline void Publicar(CNodraDoc& doc) { CAccesoMapa::Publicar(doc); }

} // namespace redes::nodra

#pragma once
// Colores y rótulo de la celda de una neurona en el dibujo del mapa, según
// su etiqueta y el número de clases; sin dependencia de la interfaz.

#include <cstdint>
#include <string>

namespace redes::nodra {

struct ColorRGB {
    std::uint8_t rojo;
    std::uint8_t verde;
    std::uint8_t azul;
    bool operator==(const ColorRGB&) const = default;
};

struct CeldaMapa {
    ColorRGB relleno;
    ColorRGB texto;
    std::string rotulo;
};

// Errónea: negro; libre: gris claro; clase L de K: rojo ⌊255 (K − L) / K⌋,
// azul (256 − rojo) mod 256, verde (7 L ⌊255 / K⌋) mod 256 y el texto en el
// color complementario. Con K = 0 (etiquetas de un fichero sin salidas,
// todas de clase 0) se colorea como con una sola clase.
CeldaMapa CeldaDeEtiqueta(std::int32_t etiqueta, std::uint32_t nClases);

} // namespace redes::nodra

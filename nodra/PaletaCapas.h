#pragma once
// Colores de las celdas de una capa: las etiquetas con los colores de la
// vista del mapa y los números con una escala de grises o de color.

#include "CapaMapa.h"
#include "ColoresMapa.h"

#include <cstddef>

namespace redes::nodra {

enum class Paleta {
    Grises, // del blanco (mínimo) al negro (máximo)
    Color,  // de morado oscuro (mínimo) a amarillo (máximo) pasando por azul y verde, de luz creciente
};

// Las neuronas que no ganan ninguna muestra, fuera de las dos escalas.
inline constexpr ColorRGB kColorSinAciertos{255, 190, 190};

// El color de la escala en la fracción t (de 0 a 1) del recorrido.
ColorRGB ColorEnPaleta(Paleta paleta, double t);

// El color de la neurona k: el de su etiqueta en la capa de etiquetas, el de
// los ceros en la de aciertos y, si no, el de su valor en la escala.
ColorRGB ColorDeNeurona(const CapaMapa& capa, std::size_t k, Paleta paleta);

} // namespace redes::nodra

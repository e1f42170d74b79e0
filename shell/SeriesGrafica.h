#pragma once
// Lo que se dibuja de cada curva del historial en una gráfica, sin
// pantalla: la época (desde 1) en x y el valor en y. Un valor que no se
// puede dibujar (no finito o, en escala logarítmica, no positivo) corta la
// línea en tramos. Un historial largo se reduce para dibujarse deprisa: de
// cada tramo, en cada columna del ancho de la gráfica, quedan su primer
// punto, su mínimo, su máximo y su último, así que los picos y los extremos
// de cada tramo siguen a la vista. La lectura bajo el puntero no usa esta
// reducción: lee el historial.

#include "EscalasGrafica.h"
#include "HistorialGraficas.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace redes {

struct PuntoSerie {
    double epoca = 0.0;
    double valor = 0.0;
    friend bool operator==(const PuntoSerie&, const PuntoSerie&) = default;
};

struct SerieGrafica {
    // Líneas de dos puntos o más, en orden de épocas.
    std::vector<std::vector<PuntoSerie>> tramos;
    // Puntos que se dibujan como marcas: tramos de una sola época o que
    // caben enteros en una columna.
    std::vector<PuntoSerie> sueltos;
};

// Finito y, en escala logarítmica, mayor que 0.
bool Dibujable(double valor, EscalaEje escala);

// La curva en las épocas del rango, más la anterior y la siguiente para que
// las líneas lleguen a los bordes, reducida a `columnas` columnas.
SerieGrafica SerieDelHistorial(const HistorialGraficas& historial, CurvaHistorial curva, const RangoEje& epocas,
                               EscalaEje escala, std::uint32_t columnas);

// El menor y el mayor valor dibujable de la curva en las épocas del rango;
// nada si no hay ninguno.
std::optional<RangoEje> ExtremosDelHistorial(const HistorialGraficas& historial, CurvaHistorial curva,
                                             const RangoEje& epocas, EscalaEje escala);

} // namespace redes

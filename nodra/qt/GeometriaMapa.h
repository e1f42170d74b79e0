#pragma once
// Aritmética del dibujo del mapa, sin pantalla: qué ventana de neuronas se
// ve según las barras, la extensión lógica (una celda son 140 × 140
// unidades con media celda de margen) y el rectángulo de cada celda, con la
// fila primera abajo.

#include "plataforma/qt/MapeoLogico.h"

#include <cstdint>

namespace redes::nodra {

// Como mucho se dibujan 14 × 14 neuronas, sea cual sea el mapa.
constexpr std::uint32_t kCeldasVisibles = 14;
constexpr std::int64_t kLadoCelda = 140;
constexpr std::int64_t kMargenMapa = 70;

struct VentanaMapa {
    std::uint32_t primeraFila = 0;
    std::uint32_t primeraColumna = 0;
    std::uint32_t filas = 0;    // visibles
    std::uint32_t columnas = 0; // visibles
};

// Tope del recorrido de una barra: 0 si caben todas.
std::uint32_t MaximoBarra(std::uint32_t neuronas);

// Filas y columnas visibles desde las posiciones de las barras, que se
// recortan para no pasar del final del mapa.
VentanaMapa VentanaVisible(std::uint32_t nFilas, std::uint32_t nColumnas, std::uint32_t posicionVertical,
                           std::uint32_t posicionHorizontal);

// Mapeo anisótropo sobre un rectángulo de píxeles: x a la derecha, y hacia
// arriba desde la esquina inferior izquierda.
MapeoLogico MapeoMapa(const VentanaMapa& ventana, std::int64_t x, std::int64_t y, std::int64_t ancho,
                      std::int64_t alto);

struct RectanguloCelda {
    std::int64_t izquierda;
    std::int64_t arriba;
    std::int64_t derecha;
    std::int64_t abajo;
};

// Celda de la fila y columna visibles rr, cc (0 abajo a la izquierda).
RectanguloCelda CeldaVisible(std::uint32_t rr, std::uint32_t cc);

} // namespace redes::nodra

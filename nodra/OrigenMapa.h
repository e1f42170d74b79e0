#pragma once
// El origen de la imagen de un mapa: en un toro no hay bordes, así que la
// imagen puede empezar en cualquier neurona. Con el origen (f0, c0), la celda
// de la fila r y la columna c de la imagen (contadas desde el origen) pinta
// la neurona de la fila (f0 + r) mod filas y la columna (c0 + c) mod columnas:
// el mapa entero, girado en el toro.

#include "MapaKohonen.h"

#include <cstdint>

namespace redes::nodra {

struct OrigenMapa {
    std::uint32_t fila = 0;
    std::uint32_t columna = 0;
    bool operator==(const OrigenMapa&) const = default;
};

struct PosicionNeurona {
    std::uint32_t fila;
    std::uint32_t columna;
    bool operator==(const PosicionNeurona&) const = default;
};

// La neurona de la celda r, c de la imagen.
PosicionNeurona NeuronaEnCelda(GeometriaMapa mapa, OrigenMapa origen, std::uint32_t r, std::uint32_t c);

// Dónde queda esa neurona en la imagen (lo contrario de NeuronaEnCelda).
PosicionNeurona CeldaDeNeurona(GeometriaMapa mapa, OrigenMapa origen, PosicionNeurona neurona);

// El origen movido d filas y d columnas, con cualquier signo y tamaño,
// dando la vuelta al toro.
OrigenMapa DesplazarOrigen(GeometriaMapa mapa, OrigenMapa origen, std::int64_t dFilas, std::int64_t dColumnas);

// El origen que deja la neurona en la celda central de la imagen (la fila
// filas / 2 y la columna columnas / 2, por abajo).
OrigenMapa CentrarEn(GeometriaMapa mapa, PosicionNeurona neurona);

} // namespace redes::nodra

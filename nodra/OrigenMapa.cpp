/*
 * Converts between neurons of a map and cells of its image by adding or subtracting the origin,
 * modulo the map size. All the functions go through Modulo, which divides by that size, so neither
 * dimension may be 0.
 */
#include "OrigenMapa.h"

namespace redes::nodra {

namespace {

// a mod n en 0..n−1, también para a negativo.
std::uint32_t Modulo(std::int64_t a, std::uint32_t n)
{
    // The remainder takes the sign of a: -1 % 10 is -1, and adding n gives 9.
    const std::int64_t resto = a % std::int64_t{n};
    return static_cast<std::uint32_t>(resto < 0 ? resto + n : resto);
}

} // namespace

PosicionNeurona NeuronaEnCelda(GeometriaMapa mapa, OrigenMapa origen, std::uint32_t r, std::uint32_t c)
{
    return {Modulo(std::int64_t{origen.fila} + r, mapa.filas), Modulo(std::int64_t{origen.columna} + c, mapa.columnas)};
}

PosicionNeurona CeldaDeNeurona(GeometriaMapa mapa, OrigenMapa origen, PosicionNeurona neurona)
{
    // Widening to 64 bits lets the difference go negative: row 1 with origin 3 in 10 rows gives
    // -2, and so cell 8.
    return {Modulo(std::int64_t{neurona.fila} - origen.fila, mapa.filas),
            Modulo(std::int64_t{neurona.columna} - origen.columna, mapa.columnas)};
}

OrigenMapa DesplazarOrigen(GeometriaMapa mapa, OrigenMapa origen, std::int64_t dFilas, std::int64_t dColumnas)
{
    // The shift is reduced before the origin is added, so a huge one can't overflow the sum.
    return {Modulo(origen.fila + dFilas % mapa.filas, mapa.filas),
            Modulo(origen.columna + dColumnas % mapa.columnas, mapa.columnas)};
}

OrigenMapa CentrarEn(GeometriaMapa mapa, PosicionNeurona neurona)
{
    // With 10 rows, centring on row 2 gives 2 - 5 = -3, so origin 7; cell 5 then shows row 12 mod
    // 10 = 2.
    return {Modulo(std::int64_t{neurona.fila} - mapa.filas / 2, mapa.filas),
            Modulo(std::int64_t{neurona.columna} - mapa.columnas / 2, mapa.columnas)};
}

} // namespace redes::nodra

/*
 * Turns the values of a layer into colours. ColorDeNeurona chooses the rule by layer type: labels
 * take their class colour, neurons with zero hits a fixed one, and other values become a fraction
 * that ColorEnPaleta places on the grey or colour scale.
 */
#include "PaletaCapas.h"

#include <algorithm>
#include <cmath>

namespace redes::nodra {

namespace {

// Nueve colores a intervalos iguales; entre ellos, la recta. Su luz crece
// de uno al siguiente, así que la escala se lee también en gris.
constexpr ColorRGB kEscalaColor[] = {{68, 1, 84},    {71, 44, 122},  {59, 81, 139},
                                     {44, 113, 142}, {33, 144, 141}, {39, 173, 129},
                                     {92, 200, 99},  {170, 220, 50}, {253, 231, 37}};

// The bytes are promoted to int, so b - a may be negative: from 68 to 59 with t = 0.5 gives 63.5,
// rounded to 64.
std::uint8_t Mezcla(std::uint8_t a, std::uint8_t b, double t)
{
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

} // namespace

ColorRGB ColorEnPaleta(Paleta paleta, double t)
{
    // NaN is caught first because clamp would let it through, and converting it to an integer
    // below would be undefined.
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    if (paleta == Paleta::Grises) {
        const auto gris = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - t)));
        return {gris, gris, gris};
    }
    constexpr std::size_t tramos = std::size(kEscalaColor) - 1;
    const double posicion = t * tramos;
    // With 8 segments, t = 0.3 gives 2.4: segment 2, 0.4 of the way along. At t = 1 the cap holds
    // i at 7 and dentro becomes 1, which yields the last colour without reading past the table.
    const std::size_t i = std::min(static_cast<std::size_t>(posicion), tramos - 1);
    const double dentro = posicion - static_cast<double>(i);
    const ColorRGB& a = kEscalaColor[i];
    const ColorRGB& b = kEscalaColor[i + 1];
    return {Mezcla(a.rojo, b.rojo, dentro), Mezcla(a.verde, b.verde, dentro), Mezcla(a.azul, b.azul, dentro)};
}

ColorRGB ColorDeNeurona(const CapaMapa& capa, std::size_t k, Paleta paleta)
{
    const double valor = capa.valores[k];
    if (capa.tipo == TipoCapa::Etiquetas)
        return CeldaDeEtiqueta(static_cast<std::int32_t>(valor), capa.clases).relleno;
    if (capa.tipo == TipoCapa::Aciertos && valor == 0.0)
        return kColorSinAciertos;
    return ColorEnPaleta(paleta, FraccionEnRecorrido(capa, valor));
}

} // namespace redes::nodra

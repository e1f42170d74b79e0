/*
 * Integer geometry that scales a chart and places its reference label.
 */
#include "GraficosVetra.h"

namespace redes::vetra {

namespace {

std::int64_t Techo(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

} // namespace

MapeoLogico MapeoGrafico(std::uint32_t limiteEpocas, int ancho, int alto)
{
    // Negative height makes logical y grow upward; alto 110 puts the origin at 104.
    return {AnchoVentanaGrafico(limiteEpocas), 110, ancho, -alto, Techo(ancho, 20), alto - Techo(alto, 20)};
}

std::int64_t XEtiquetaGrafico(std::uint32_t limiteEpocas, int alto)
{
    // Widened before multiplying, so large limits don't overflow 32 bits.
    return 11 * static_cast<std::int64_t>(limiteEpocas) * alto / 20;
}

} // namespace redes::vetra

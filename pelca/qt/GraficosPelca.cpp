/*
 * Computes the logical-to-pixel mapping of the charts and the x positions of their reference
 * labels.
 */
#include "GraficosPelca.h"

#include <cmath>

namespace redes::pelca {

MapeoLogico MapeoGraficoPelca(int ancho, int alto, std::uint32_t maxEpocas)
{
    MapeoLogico mapeo;
    mapeo.ventanaX = AnchoVentanaGrafico(maxEpocas);
    mapeo.ventanaY = 110;
    mapeo.vistaX = ancho;
    // The negative extent makes y grow upwards. For 410 by 210 pixels the origin is (21, 199).
    mapeo.vistaY = -alto;
    mapeo.origenX = static_cast<std::int64_t>(std::ceil(0.05 * ancho));
    mapeo.origenY = alto - static_cast<std::int64_t>(std::ceil(0.05 * alto));
    return mapeo;
}

std::int64_t XEtiquetaError(int alto, std::uint32_t maxEpocas)
{
    return (static_cast<std::uint32_t>(alto) * maxEpocas * 3u) / 4u;
}

std::int64_t XEtiquetaAciertos(int alto, std::uint32_t maxEpocas)
{
    // Divides before multiplying, unlike XEtiquetaError: with height 100 and 5 epochs this gives 3
    // * 100 = 300, the other 1500 / 4 = 375.
    return static_cast<std::int64_t>(((maxEpocas * 3u) / 4u) * static_cast<std::uint32_t>(alto));
}

} // namespace redes::pelca

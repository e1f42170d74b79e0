/*
 * Computes the learning rate of an epoch and passes the epoch's training on to the map engine,
 * CEspacioMapa.
 */
#include "MapaKohonen.h"

#include "EspacioMapa.h"

namespace redes::nodra {

double TasaAprendizaje(std::uint32_t epoca, std::uint32_t muestras)
{
    // The casts keep the fraction: epoch 50 with 100 samples gives 25 / 1.5, about 16.67, where
    // integer division would give 25.
    return 25.0 / (static_cast<double>(epoca) / static_cast<double>(muestras) + 1.0);
}

bool AprenderEpoca(CMatrizReales& pesos, const CConjuntoDatos& datos, std::uint32_t radio, double alfa,
                   CEspacioMapa& espacio)
{
    return espacio.AprenderEpoca(pesos, datos, radio, alfa);
}

} // namespace redes::nodra

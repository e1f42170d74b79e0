/*
 * Lays centres out in interleaved blocks for vector code. Reservar sets the sizes and allocates,
 * so it must run before Copiar, which fills the lanes from row pointers.
 */
#include "BloquesCentros.h"

#include <algorithm>
#include <limits>

namespace redes::vetra {

void BloquesCentros::Reservar(std::uint32_t centros, std::uint32_t entradas)
{
    nCentros = centros;
    nEntradas = entradas;
    nBloques = (centros + kCentrosPorBloque - 1) / kCentrosPorBloque;
    const std::size_t cuantos = static_cast<std::size_t>(nBloques) * entradas * kCentrosPorBloque;
    memoria = CMemoriaGrande(cuantos * sizeof(double));
    // Copiar writes only the first nCentros lanes, so the padding lanes must get their NaN here.
    std::fill_n(Valores(), cuantos, std::numeric_limits<double>::quiet_NaN());
}

void BloquesCentros::Copiar(const double* const* filas, const std::uint32_t* orden)
{
    for (std::uint32_t j = 0; j < nCentros; ++j) {
        // With 3 inputs, j = 10 starts at 1 × 3 × 8 + 2 = 26.
        double* destino = Valores() + static_cast<std::size_t>(j / kCentrosPorBloque) * nEntradas * kCentrosPorBloque +
                          j % kCentrosPorBloque;
        const double* centro = filas[orden != nullptr ? orden[j] : j];
        for (std::uint32_t k = 0; k < nEntradas; ++k)
            destino[static_cast<std::size_t>(k) * kCentrosPorBloque] = centro[k];
    }
}

} // namespace redes::vetra

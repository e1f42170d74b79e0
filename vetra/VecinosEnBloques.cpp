/*
 * Groups centres greedily: it measures a batch of unplaced centres against all the others, then
 * lets each one still free open a block and take the nearest free centres until the block is full.
 * Ordenar works on the buffers that Reservar sizes, so Reservar must run first with the same
 * number of centres.
 */
#include "VecinosEnBloques.h"

#include "BloquesCentros.h"

#include <algorithm>
#include <limits>

namespace redes::vetra {

void CVecinosEnBloques::Reservar(std::uint32_t nCentros)
{
    // Rounds up to whole blocks: with 8 per block, 20 centres give (20 + 7) / 8 = 3 blocks and 24
    // columns, so the last block can be copied whole, unused positions included.
    const std::uint32_t nBloques = (nCentros + kCentrosPorBloque - 1) / kCentrosPorBloque;
    m_columnas = nBloques * kCentrosPorBloque;
    m_distancias.resize(static_cast<std::size_t>(kFilasPorLlamada) * m_columnas);
    m_colocado.resize(nCentros);
}

void CVecinosEnBloques::Ordenar(const BloquesCentros& natural, const double* const* centros,
                                const FuncionesVetra& funciones, std::uint32_t* orden)
{
    const std::uint32_t h = natural.nCentros;
    std::fill(m_colocado.begin(), m_colocado.end(), false);
    std::uint32_t colocados = 0;
    std::uint32_t siguiente = 0;
    while (colocados < h) {
        // Las distancias de hasta kFilasPorLlamada semillas (las de menor
        // índice sin colocar) a todos los centros, en una pasada.
        std::uint32_t semillas[kFilasPorLlamada];
        const double* filas[kFilasPorLlamada];
        std::uint32_t n = 0;
        // `siguiente` never goes back: whatever lies behind it is already placed or is a seed of
        // this batch, placed before the batch ends.
        for (; siguiente < h && n < kFilasPorLlamada; ++siguiente)
            if (!m_colocado[siguiente]) {
                semillas[n] = siguiente;
                filas[n++] = centros[siguiente];
            }
        double bloque[kFilasPorLlamada * kCentrosPorBloque];
        for (std::uint32_t b = 0; b < natural.nBloques; ++b) {
            funciones.distanciasBloque(natural, filas, n, b, bloque);
            for (std::uint32_t t = 0; t < n; ++t)
                std::copy(bloque + t * kCentrosPorBloque, bloque + (t + 1) * kCentrosPorBloque,
                          m_distancias.begin() + t * m_columnas + b * kCentrosPorBloque);
        }
        // Cada semilla que siga sin colocar abre un bloque con sus vecinos.
        for (std::uint32_t t = 0; t < n; ++t) {
            // An earlier seed of the same batch may have taken this one as a neighbour; placing it
            // again would duplicate it in `orden`.
            if (m_colocado[semillas[t]])
                continue;
            const double* distancias = m_distancias.data() + static_cast<std::size_t>(t) * m_columnas;
            m_colocado[semillas[t]] = true;
            orden[colocados++] = semillas[t];
            for (std::uint32_t resto = 1; resto < kCentrosPorBloque && colocados < h; ++resto) {
                std::uint32_t cercano = h;
                double menor = std::numeric_limits<double>::infinity();
                // `cercano == h` accepts the first free centre whatever its distance, so the index
                // is valid even if no distance is below infinity.
                for (std::uint32_t j = 0; j < h; ++j)
                    if (!m_colocado[j] && (cercano == h || distancias[j] < menor)) {
                        cercano = j;
                        menor = distancias[j];
                    }
                m_colocado[cercano] = true;
                orden[colocados++] = cercano;
            }
        }
    }
}

} // namespace redes::vetra

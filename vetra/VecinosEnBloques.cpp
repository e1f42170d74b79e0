#include "VecinosEnBloques.h"

#include "BloquesCentros.h"

#include <algorithm>
#include <limits>

namespace redes::vetra {

void CVecinosEnBloques::Reservar(std::uint32_t nCentros)
{
    const std::uint32_t nBloques = (nCentros + kCentrosPorBloque - 1) / kCentrosPorBloque;
    m_distancias.resize(static_cast<std::size_t>(nBloques) * kCentrosPorBloque);
    m_colocado.resize(nCentros);
}

void CVecinosEnBloques::Ordenar(const BloquesCentros& natural, const double* const* centros,
                                const FuncionesVetra& funciones, std::uint32_t* orden)
{
    const std::uint32_t h = natural.nCentros;
    std::fill(m_colocado.begin(), m_colocado.end(), false);
    std::uint32_t colocados = 0;
    std::uint32_t semilla = 0;
    while (colocados < h) {
        while (m_colocado[semilla])
            ++semilla;
        m_colocado[semilla] = true;
        orden[colocados++] = semilla;
        // Distancias de la semilla a todos los centros.
        for (std::uint32_t b = 0; b < natural.nBloques; ++b)
            funciones.distanciasBloque(natural, centros + semilla, 1, b,
                                       m_distancias.data() + static_cast<std::size_t>(b) * kCentrosPorBloque);
        for (std::uint32_t resto = 1; resto < kCentrosPorBloque && colocados < h; ++resto) {
            std::uint32_t cercano = h;
            double menor = std::numeric_limits<double>::infinity();
            for (std::uint32_t j = 0; j < h; ++j)
                if (!m_colocado[j] && (cercano == h || m_distancias[j] < menor)) {
                    cercano = j;
                    menor = m_distancias[j];
                }
            m_colocado[cercano] = true;
            orden[colocados++] = cercano;
        }
    }
}

} // namespace redes::vetra

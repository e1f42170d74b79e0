/*
 * Evaluates φ for batches of samples against a trained hidden layer. The constructor lays the
 * centres out in blocks and sizes the scratch space; CalcularPhi then splits the rows among
 * threads, each computing squared distances and looking them up in the activation table.
 */
#include "CapaOcultaFija.h"

#include "TablaActivacion.h"
#include "common/EquipoCalculo.h"

#include <algorithm>

namespace redes::vetra {

CCapaOcultaFija::CCapaOcultaFija(const RedRBF& red, const CEquipoCalculo& equipo)
    : m_red(red), m_funciones(FuncionesDelNivel())
{
    m_bloques.Reservar(red.nOcultas, red.nEntradas);
    // Only the centres are copied: the widths are still read through red.anchuras, so that array
    // must outlive this object unchanged.
    m_bloques.Copiar(red.centros);
    m_cuadrados.resize(static_cast<std::size_t>(kFilasPorPaso) * m_bloques.Columnas() * equipo.Hilos());
}

void CCapaOcultaFija::CalcularPhi(const double* const* filas, std::uint32_t n, double* const* phi,
                                  CEquipoCalculo& equipo)
{
    const double* tabla = TablaActivacion();
    const std::size_t columnas = m_bloques.Columnas();
    auto calcular = [&](unsigned parte, unsigned partes) {
        std::uint32_t inicio = 0;
        std::uint32_t fin = 0;
        CEquipoCalculo::Tramo(n, kFilasPorPaso, parte, partes, inicio, fin);
        // Each parte writes only its own slice, so partes must not exceed the Hilos() seen at
        // construction.
        double* cuadrados = m_cuadrados.data() + parte * kFilasPorPaso * columnas;
        for (std::uint32_t primera = inicio; primera < fin; primera += kFilasPorPaso) {
            const std::uint32_t cuantas = std::min(kFilasPorPaso, fin - primera);
            m_funciones.distanciasCuadradas(m_bloques, filas + primera, cuantas, cuadrados);
            for (std::uint32_t f = 0; f < cuantas; ++f) {
                const double* d = cuadrados + f * columnas;
                double* destino = phi[primera + f];
                for (std::uint32_t j = 0; j < m_red.nOcultas; ++j)
                    destino[j] = tabla[IndiceActivacion(d[j], m_red.anchuras[j])];
            }
        }
    };
    equipo.Repartir(calcular);
}

} // namespace redes::vetra

/*
 * Trains and measures the linear output layer on a transposed, padded copy of the document's
 * weights. EpocaLMS saves that copy, updates it sample by sample and writes it back; DeshacerEpoca
 * restores the saved one. Medir only reads the weights, so it splits the samples among threads and
 * then gathers their errors and hits.
 */
#include "CapaSalida.h"

#include "BloquesCentros.h"
#include "PhiConjunto.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/IndiceDelMayor.h"

#include <algorithm>

namespace redes::vetra {

// nSalidas is rounded up to whole blocks: with blocks of 8, 10 outputs take 16 columns, and the 6
// spare ones start at zero weight.
CCapaSalida::CCapaSalida(const RedRBF& red, std::uint32_t muestrasPorTramo, const CEquipoCalculo& equipo)
    : m_red(red), m_funciones(FuncionesDelNivel()),
      m_columnas((red.nSalidas + kCentrosPorBloque - 1) / kCentrosPorBloque * kCentrosPorBloque),
      m_pesos(static_cast<std::size_t>(red.nOcultas + 1) * m_columnas, 0.0), m_pesosAntes(m_pesos.size()),
      m_y(static_cast<std::size_t>(kFilasPorPaso) * m_columnas * equipo.Hilos()), m_factorDelta(m_columnas, 0.0),
      m_errores(muestrasPorTramo), m_aciertos(equipo.Hilos())
{
    for (std::uint32_t i = 0; i < red.nSalidas; ++i)
        for (std::uint32_t j = 0; j <= red.nOcultas; ++j)
            m_pesos[static_cast<std::size_t>(j) * m_columnas + i] = red.pesos[i][j];
}

void CCapaSalida::DevolverPesos() const
{
    for (std::uint32_t i = 0; i < m_red.nSalidas; ++i)
        for (std::uint32_t j = 0; j <= m_red.nOcultas; ++j)
            m_red.pesos[i][j] = m_pesos[static_cast<std::size_t>(j) * m_columnas + i];
}

void CCapaSalida::EpocaLMS(CPhiConjunto& phi, const CConjuntoDatos& datos, double factorAprendizaje,
                           CEquipoCalculo& equipo)
{
    std::copy(m_pesos.begin(), m_pesos.end(), m_pesosAntes.begin());
    double* y = m_y.data();
    for (std::uint32_t inicio = 0; inicio < datos.m_nMuestras; inicio += phi.Tramo()) {
        const std::uint32_t n = std::min(phi.Tramo(), datos.m_nMuestras - inicio);
        const double* const* filas = phi.Filas(inicio, n, equipo);
        // One sample at a time: each must see the weights left by the previous one, so this loop
        // cannot be batched or split among threads.
        for (std::uint32_t f = 0; f < n; ++f) {
            m_funciones.salidasLineales(m_pesos.data(), m_red.nOcultas, m_columnas, filas + f, 1, y);
            for (std::uint32_t i = 0; i < m_red.nSalidas; ++i) {
                const double delta = datos.m_Salidas.m_ppFilas[inicio + f][i] - y[i];
                // With a factor of 0.1, a desired 1 and y = 0.4, this is 0.06: φ = 0.5 adds 0.03
                // to its weight and the bias gets 0.06. Spare columns keep factor 0.
                m_factorDelta[i] = factorAprendizaje * delta;
            }
            m_funciones.actualizarPesos(m_pesos.data(), m_red.nOcultas, m_columnas, m_factorDelta.data(), filas[f]);
        }
    }
    DevolverPesos();
}

void CCapaSalida::DeshacerEpoca()
{
    // Goes back one epoch only. Before the first EpocaLMS m_pesosAntes is all zeros, and this
    // would wipe the weights.
    std::copy(m_pesosAntes.begin(), m_pesosAntes.end(), m_pesos.begin());
    DevolverPesos();
}

MedidasRed CCapaSalida::Medir(CPhiConjunto& phi, const CConjuntoDatos& datos, CEquipoCalculo& equipo,
                              std::uint32_t* predichas)
{
    MedidasRed medidas;
    // Cleared once per call, not per tramo, since hits accumulate over the whole set.
    std::fill(m_aciertos.begin(), m_aciertos.end(), 0u);
    for (std::uint32_t inicio = 0; inicio < datos.m_nMuestras; inicio += phi.Tramo()) {
        const std::uint32_t n = std::min(phi.Tramo(), datos.m_nMuestras - inicio);
        const double* const* filas = phi.Filas(inicio, n, equipo);
        auto medir = [&](unsigned parte, unsigned partes) {
            std::uint32_t desde = 0;
            std::uint32_t hasta = 0;
            CEquipoCalculo::Tramo(n, kFilasPorPaso, parte, partes, desde, hasta);
            double* y = m_y.data() + static_cast<std::size_t>(parte) * kFilasPorPaso * m_columnas;
            for (std::uint32_t primera = desde; primera < hasta; primera += kFilasPorPaso) {
                const std::uint32_t cuantas = std::min(kFilasPorPaso, hasta - primera);
                m_funciones.salidasLineales(m_pesos.data(), m_red.nOcultas, m_columnas, filas + primera, cuantas, y);
                for (std::uint32_t f = 0; f < cuantas; ++f) {
                    const std::uint32_t s = inicio + primera + f;
                    const double* deseada = m_red.nSalidas != 0 ? datos.m_Salidas.m_ppFilas[s] : nullptr;
                    const double* salidas = y + static_cast<std::size_t>(f) * m_columnas;
                    // Indexed within the tramo, so phi.Tramo() must not exceed the
                    // muestrasPorTramo given at construction. Desired (1, 0) against (0.4, 0.8)
                    // gives error 1 and no hit.
                    m_errores[primera + f] = DistanciaEuclidea(deseada, salidas, m_red.nSalidas);
                    const std::uint32_t obtenida = IndiceDelMayor(salidas, m_red.nSalidas);
                    if (obtenida == IndiceDelMayor(deseada, m_red.nSalidas))
                        ++m_aciertos[parte];
                    if (predichas != nullptr)
                        predichas[s] = obtenida;
                }
            }
        };
        equipo.Repartir(medir);
        for (std::uint32_t f = 0; f < n; ++f) {
            medidas.sumaErrores += m_errores[f];
            // A NaN error fails this comparison and leaves errorMaximo untouched; it shows up only
            // in sumaErrores, so callers must check the sum too.
            if (m_errores[f] > medidas.errorMaximo)
                medidas.errorMaximo = m_errores[f];
        }
    }
    for (std::uint32_t aciertos : m_aciertos)
        medidas.aciertos += aciertos;
    return medidas;
}

} // namespace redes::vetra

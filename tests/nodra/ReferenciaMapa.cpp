/*
 * Computes responses, winners and learning steps of the map with plain nested loops. An epoch runs
 * the samples in order, and each one finds its winner by weighted sums and then moves and
 * renormalises the winner's neighbourhood in the same matrix, so every sample sees the changes of
 * the previous ones. Reordering samples or sums would change the rounding and with it the exact
 * results. Ties go to the lowest index.
 */
#include "ReferenciaMapa.h"

#include <cmath>
#include <vector>

namespace redes::nodra {

double RespuestaNeurona(const CMatrizReales& pesos, std::uint32_t k, const double* x)
{
    const double* w = pesos.m_ppFilas[k];
    double suma = 0.0;
    for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
        suma += x[j] * w[j];
    return suma;
}

std::uint32_t ReferenciaGanadora(const CMatrizReales& pesos, const double* x)
{
    std::uint32_t ganadora = 0;
    // Neuron 0 is the starting candidate, so the matrix needs at least one row.
    double mejor = RespuestaNeurona(pesos, 0, x);
    for (std::uint32_t k = 1; k < pesos.m_nFilas; ++k) {
        const double respuesta = RespuestaNeurona(pesos, k, x);
        if (respuesta > mejor) {
            mejor = respuesta;
            ganadora = k;
        }
    }
    return ganadora;
}

std::uint32_t ReferenciaAprenderMuestra(CMatrizReales& pesos, GeometriaMapa mapa, const double* x,
                                        std::uint32_t radio, double alfa)
{
    const std::uint32_t n1 = pesos.m_nColumnas;
    std::vector<double> v(n1);
    const std::uint32_t ganadora = ReferenciaGanadora(pesos, x);
    const std::uint32_t filaGanadora = ganadora / mapa.columnas;
    const std::uint32_t columnaGanadora = ganadora % mapa.columnas;
    const std::uint32_t lado = 2 * radio + 1;
    for (std::uint32_t df = 0; df < lado; ++df) {
        // Rows wrap around as on a torus. Adding mapa.filas before subtracting keeps the unsigned
        // value from going below zero while the radius does not exceed the rows: with 5 rows,
        // winner 0 and radius 1, the rows are 4, 0 and 1.
        const std::uint32_t fila = (filaGanadora + df + mapa.filas - radio) % mapa.filas;
        for (std::uint32_t dc = 0; dc < lado; ++dc) {
            const std::uint32_t columna = (columnaGanadora + dc + mapa.columnas - radio) % mapa.columnas;
            double* w = pesos.m_ppFilas[fila * mapa.columnas + columna];
            for (std::uint32_t j = 0; j < n1; ++j)
                v[j] = w[j] + alfa * x[j];
            double suma = 0.0;
            for (std::uint32_t j = 0; j < n1; ++j)
                suma += v[j] * v[j];
            // The moved vector must not be zero, since it is divided by this length.
            const double norma = std::sqrt(suma);
            for (std::uint32_t j = 0; j < n1; ++j)
                w[j] = v[j] / norma;
        }
    }
    return ganadora;
}

void ReferenciaAprenderEpoca(CMatrizReales& pesos, GeometriaMapa mapa, const CConjuntoDatos& datos,
                             std::uint32_t radio, double alfa)
{
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        ReferenciaAprenderMuestra(pesos, mapa, datos.m_Entradas.m_ppFilas[s], radio, alfa);
}

std::uint32_t ReferenciaCercana(const CMatrizReales& pesos, std::uint32_t k, const CConjuntoDatos& datos)
{
    std::uint32_t cercana = 0;
    // Needs at least one sample, as the first one is read unconditionally.
    double mejor = RespuestaNeurona(pesos, k, datos.m_Entradas.m_ppFilas[0]);
    for (std::uint32_t s = 1; s < datos.m_nMuestras; ++s) {
        const double respuesta = RespuestaNeurona(pesos, k, datos.m_Entradas.m_ppFilas[s]);
        if (respuesta > mejor) {
            mejor = respuesta;
            cercana = s;
        }
    }
    return cercana;
}

} // namespace redes::nodra

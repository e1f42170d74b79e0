#include "Agrupamiento.h"

#include "CalculoRed.h"
#include "common/CConjuntoDatos.h"

#include <cmath>
#include <cstring>

CAgrupamiento::CAgrupamiento(std::uint32_t nOcultas, std::uint32_t nEntradas, std::uint32_t nMuestras)
    : m_nOcultas(nOcultas), m_nEntradas(nEntradas), m_asignacion(nMuestras), m_miembros(nOcultas)
{
    m_previos.Redimensionar(nOcultas, nEntradas);
}

void CAgrupamiento::ColocarIniciales(const CConjuntoDatos& datos, CMatrizReales& centros) const
{
    if (m_nEntradas == 0)
        return;
    for (std::uint32_t j = 0; j < m_nOcultas; ++j)
        std::memcpy(centros.m_ppFilas[j], datos.m_Entradas.m_ppFilas[j], m_nEntradas * sizeof(double));
}

bool CAgrupamiento::Iterar(const CConjuntoDatos& datos, CMatrizReales& centros)
{
    if (m_nEntradas == 0 || m_nOcultas == 0)
        return true; // sin coordenadas o sin centros no hay nada que mover
    const std::uint32_t n = m_nEntradas;
    for (std::uint32_t j = 0; j < m_nOcultas; ++j) {
        std::memcpy(m_previos.m_ppFilas[j], centros.m_ppFilas[j], n * sizeof(double));
        std::memset(centros.m_ppFilas[j], 0, n * sizeof(double));
    }

    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        const double* x = datos.m_Entradas.m_ppFilas[s];
        std::uint32_t elegido = 0;
        double minima = DistanciaEuclidea(m_previos.m_ppFilas[0], x, n);
        for (std::uint32_t j = 1; j < m_nOcultas; ++j) {
            const double distancia = DistanciaEuclidea(m_previos.m_ppFilas[j], x, n);
            if (distancia < minima) {
                minima = distancia;
                elegido = j;
            }
        }
        m_asignacion[s] = elegido;
    }

    for (std::uint32_t j = 0; j < m_nOcultas; ++j)
        m_miembros[j] = 0;
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        double* c = centros.m_ppFilas[m_asignacion[s]];
        const double* x = datos.m_Entradas.m_ppFilas[s];
        for (std::uint32_t k = 0; k < n; ++k)
            c[k] += x[k];
        ++m_miembros[m_asignacion[s]];
    }

    bool convergido = true;
    for (std::uint32_t j = 0; j < m_nOcultas; ++j) {
        double* c = centros.m_ppFilas[j];
        const double* p = m_previos.m_ppFilas[j];
        if (m_miembros[j] == 0) {
            // Sin muestras la media no existe: el centro no se mueve.
            std::memcpy(c, p, n * sizeof(double));
            continue;
        }
        for (std::uint32_t k = 0; k < n; ++k) {
            c[k] /= m_miembros[j];
            if (std::fabs(c[k] - p[k]) > kTolerancia)
                convergido = false;
        }
    }
    return convergido;
}

void CAgrupamiento::CalcularAnchuras(const CMatrizReales& centros, std::uint32_t nOcultas, std::uint32_t nEntradas,
                                     double* anchuras)
{
    for (std::uint32_t j = 0; j < nOcultas; ++j) {
        if (nEntradas == 0) {
            anchuras[j] = 0.0;
            continue;
        }
        // Primer candidato (j+1) mod H; luego los demás en ciclo hasta (j−1) mod H.
        const double* c = centros.m_ppFilas[j];
        double minima = DistanciaEuclidea(c, centros.m_ppFilas[(j + 1) % nOcultas], nEntradas);
        for (std::uint32_t paso = 2; paso < nOcultas; ++paso) {
            const double distancia = DistanciaEuclidea(c, centros.m_ppFilas[(j + paso) % nOcultas], nEntradas);
            if (distancia < minima)
                minima = distancia;
        }
        anchuras[j] = minima;
    }
}

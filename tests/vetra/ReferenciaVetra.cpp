/*
 * Computes clustering, widths, network outputs, a training epoch and the error measures with plain
 * loops over the samples. IterarReferencia moves the centres in place and is meant to be repeated
 * until it returns true; AnchurasReferencia then derives the widths from the centres.
 * SalidasOcultas fills phi and SalidasRed turns it into y, and both EpocaLMS and MedirRed chain
 * the two for each sample. The order of the additions is part of the result, since floating-point
 * sums change with it.
 */
#include "ReferenciaVetra.h"

#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"
#include "common/IndiceDelMayor.h"
#include "vetra/Agrupamiento.h"
#include "vetra/TablaActivacion.h"

#include <cmath>
#include <cstring>

namespace redes::vetra {

std::uint32_t CentroMasCercano(double* const* centros, std::uint32_t nCentros, const double* x, std::uint32_t n)
{
    std::uint32_t elegido = 0;
    // Centre 0 is read without checking nCentros, so there must be at least one.
    double minima = DistanciaEuclidea(centros[0], x, n);
    for (std::uint32_t j = 1; j < nCentros; ++j) {
        const double distancia = DistanciaEuclidea(centros[j], x, n);
        // On a tie the lower index stays: with centres 0 and 2, x = 1 is at distance 1 from both
        // and goes to centre 0.
        if (distancia < minima) {
            minima = distancia;
            elegido = j;
        }
    }
    return elegido;
}

bool IterarReferencia(const CConjuntoDatos& datos, CMatrizReales& centros, std::vector<std::uint32_t>* asignacionPedida)
{
    const std::uint32_t h = centros.m_nFilas;
    const std::uint32_t n = centros.m_nColumnas;
    // With nothing to move it reports convergence and leaves *asignacionPedida as it was.
    if (n == 0 || h == 0)
        return true;
    // The copy is needed because centros is reused below as the accumulator, while the old
    // positions still serve to assign samples, to restore units without members and to measure the
    // shift.
    CMatrizReales previos(centros);
    std::vector<std::uint32_t> asignacion(datos.m_nMuestras);
    std::vector<std::uint32_t> miembros(h, 0);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        asignacion[s] = CentroMasCercano(previos.m_ppFilas, h, datos.m_Entradas.m_ppFilas[s], n);
    for (std::uint32_t j = 0; j < h; ++j)
        std::memset(centros.m_ppFilas[j], 0, n * sizeof(double));
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        double* c = centros.m_ppFilas[asignacion[s]];
        for (std::uint32_t k = 0; k < n; ++k)
            c[k] += datos.m_Entradas.m_ppFilas[s][k];
        ++miembros[asignacion[s]];
    }
    if (asignacionPedida != nullptr)
        *asignacionPedida = asignacion;
    bool convergido = true;
    for (std::uint32_t j = 0; j < h; ++j) {
        double* c = centros.m_ppFilas[j];
        const double* p = previos.m_ppFilas[j];
        // A unit without samples goes back to its old position. This avoids 0/0 and, as it has not
        // moved, does not hold back convergence.
        if (miembros[j] == 0) {
            std::memcpy(c, p, n * sizeof(double));
            continue;
        }
        for (std::uint32_t k = 0; k < n; ++k) {
            c[k] /= miembros[j];
            // The shift is checked component by component, not as a distance. The loop goes on
            // after a large one because the remaining sums still have to be divided into means.
            if (std::fabs(c[k] - p[k]) > CAgrupamiento::kTolerancia)
                convergido = false;
        }
    }
    return convergido;
}

void AnchurasReferencia(const CMatrizReales& centros, double* anchuras)
{
    const std::uint32_t h = centros.m_nFilas;
    for (std::uint32_t j = 0; j < h; ++j) {
        const double* c = centros.m_ppFilas[j];
        // Neighbours are visited in a circle from j + 1, so j itself is skipped: with h = 3 and j
        // = 1 the order is 2, 0. With a single centre the neighbour is j itself and the width is
        // 0.
        double minima = DistanciaEuclidea(c, centros.m_ppFilas[(j + 1) % h], centros.m_nColumnas);
        for (std::uint32_t paso = 2; paso < h; ++paso) {
            const double distancia = DistanciaEuclidea(c, centros.m_ppFilas[(j + paso) % h], centros.m_nColumnas);
            if (distancia < minima)
                minima = distancia;
        }
        anchuras[j] = minima;
    }
}

void SalidasOcultas(const RedRBF& red, const double* x, double* phi)
{
    const double* tabla = TablaActivacion();
    for (std::uint32_t j = 0; j < red.nOcultas; ++j) {
        const double d = red.nEntradas != 0 ? DistanciaCuadrada(red.centros[j], x, red.nEntradas) : 0.0;
        // The table is indexed from the squared distance and the width: d = 4 with width 1 gives
        // entry 409.
        phi[j] = tabla[IndiceActivacion(d, red.anchuras[j])];
    }
}

void SalidasRed(const RedRBF& red, const double* phi, double* y)
{
    for (std::uint32_t i = 0; i < red.nSalidas; ++i) {
        const double* w = red.pesos[i];
        double suma = 0.0;
        for (std::uint32_t j = 0; j < red.nOcultas; ++j)
            suma += w[j] * phi[j];
        // Each row of weights has nOcultas + 1 values; the bias is the last and is added after the
        // whole sum.
        y[i] = suma + w[red.nOcultas];
    }
}

// Although red is const, the weights it points to are modified. Each sample is evaluated with the
// weights left by the previous one, so the order of the samples matters.
void EpocaLMS(const RedRBF& red, const CConjuntoDatos& datos, double factorAprendizaje)
{
    std::vector<double> phi(red.nOcultas);
    std::vector<double> y(red.nSalidas);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        SalidasOcultas(red, datos.m_Entradas.m_ppFilas[s], phi.data());
        SalidasRed(red, phi.data(), y.data());
        for (std::uint32_t i = 0; i < red.nSalidas; ++i) {
            // y was computed before any weight changed for this sample. With factor 0.1, a desired
            // 1 and y = 0.6, delta is 0.4 and the bias rises by 0.04.
            const double delta = datos.m_Salidas.m_ppFilas[s][i] - y[i];
            double* w = red.pesos[i];
            for (std::uint32_t j = 0; j < red.nOcultas; ++j)
                w[j] = w[j] + factorAprendizaje * delta * phi[j];
            w[red.nOcultas] = w[red.nOcultas] + factorAprendizaje * delta;
        }
    }
}

MedidasRed MedirRed(const RedRBF& red, const CConjuntoDatos& datos)
{
    std::vector<double> phi(red.nOcultas);
    std::vector<double> y(red.nSalidas);
    MedidasRed medidas;
    for (std::uint32_t v = 0; v < datos.m_nMuestras; ++v) {
        const double* deseada = red.nSalidas != 0 ? datos.m_Salidas.m_ppFilas[v] : nullptr;
        SalidasOcultas(red, datos.m_Entradas.m_ppFilas[v], phi.data());
        SalidasRed(red, phi.data(), y.data());
        const double error = DistanciaEuclidea(deseada, y.data(), red.nSalidas);
        // This is the plain sum; the root shown as total error is taken by whoever presents it.
        medidas.sumaErrores += error;
        if (error > medidas.errorMaximo)
            medidas.errorMaximo = error;
        // A hit means that the largest output is at the same index as the largest desired value,
        // whatever the size of the error.
        if (IndiceDelMayor(y.data(), red.nSalidas) == IndiceDelMayor(deseada, red.nSalidas))
            ++medidas.aciertos;
    }
    return medidas;
}

} // namespace redes::vetra

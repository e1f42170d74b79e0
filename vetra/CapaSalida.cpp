#include "CapaSalida.h"

#include "common/CConjuntoDatos.h"

void EpocaLMS(const RedRBF& red, const CConjuntoDatos& datos, double factorAprendizaje, double* phi, double* y)
{
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        SalidasOcultas(red, datos.m_Entradas.m_ppFilas[s], phi);
        SalidasRed(red, phi, y);
        for (std::uint32_t i = 0; i < red.nSalidas; ++i) {
            const double delta = datos.m_Salidas.m_ppFilas[s][i] - y[i];
            double* w = red.pesos[i];
            for (std::uint32_t j = 0; j < red.nOcultas; ++j)
                w[j] = w[j] + factorAprendizaje * delta * phi[j];
            w[red.nOcultas] = w[red.nOcultas] + factorAprendizaje * delta;
        }
    }
}

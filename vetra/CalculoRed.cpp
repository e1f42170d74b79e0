#include "CalculoRed.h"

#include "TablaActivacion.h"
#include "common/CConjuntoDatos.h"
#include "common/IndiceDelMayor.h"

#include <cmath>

std::uint32_t IndiceActivacion(double d, double anchura)
{
    double q = d / (2.0 * (anchura * anchura));
    // !(q <= 10) también satura un q que no es un número.
    if (!(q <= kExponenteMaximo) || anchura == 0.0)
        q = kExponenteMaximo;
    return static_cast<std::uint32_t>(std::floor(kPasosPorUnidad * q));
}

void SalidasOcultas(const RedRBF& red, const double* x, double* phi)
{
    const double* tabla = TablaActivacion();
    for (std::uint32_t j = 0; j < red.nOcultas; ++j) {
        const double d = red.nEntradas != 0 ? DistanciaCuadrada(red.centros[j], x, red.nEntradas) : 0.0;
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
        y[i] = suma + w[red.nOcultas];
    }
}

double DistanciaCuadrada(const double* a, const double* b, std::uint32_t n)
{
    double suma = 0.0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const double diferencia = a[k] - b[k];
        suma += diferencia * diferencia;
    }
    return suma;
}

double DistanciaEuclidea(const double* a, const double* b, std::uint32_t n)
{
    return std::sqrt(DistanciaCuadrada(a, b, n));
}

MedidasRed MedirRed(const RedRBF& red, const CConjuntoDatos& datos, double* phi, double* y)
{
    MedidasRed medidas;
    for (std::uint32_t v = 0; v < datos.m_nMuestras; ++v) {
        const double* deseada = red.nSalidas != 0 ? datos.m_Salidas.m_ppFilas[v] : nullptr;
        SalidasOcultas(red, datos.m_Entradas.m_ppFilas[v], phi);
        SalidasRed(red, phi, y);
        const double error = DistanciaEuclidea(deseada, y, red.nSalidas);
        medidas.sumaErrores += error;
        if (error > medidas.errorMaximo)
            medidas.errorMaximo = error;
        if (IndiceDelMayor(y, red.nSalidas) == IndiceDelMayor(deseada, red.nSalidas))
            ++medidas.aciertos;
    }
    return medidas;
}

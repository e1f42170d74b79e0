#include "MapaKohonen.h"

#include "EspacioMapa.h"

double RespuestaNeurona(const CMatrizReales& pesos, std::uint32_t k, const double* x)
{
    const double* w = pesos.m_ppFilas[k];
    double suma = 0.0;
    for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
        suma += x[j] * w[j];
    return suma;
}

double TasaAprendizaje(std::uint32_t epoca, std::uint32_t muestras)
{
    return 25.0 / (static_cast<double>(epoca) / static_cast<double>(muestras) + 1.0);
}

void AprenderEpoca(CMatrizReales& pesos, const CConjuntoDatos& datos, std::uint32_t radio, double alfa,
                   CEspacioMapa& espacio)
{
    espacio.CargarPesos(pesos);
    espacio.AprenderMuestras(datos, radio, alfa);
    espacio.DevolverPesos(pesos);
}

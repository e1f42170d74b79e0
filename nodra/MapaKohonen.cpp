#include "MapaKohonen.h"

#include <cmath>

double RespuestaNeurona(const CMatrizReales& pesos, std::uint32_t k, const double* x)
{
    const double* w = pesos.m_ppFilas[k];
    double suma = 0.0;
    for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
        suma += x[j] * w[j];
    return suma;
}

std::uint32_t NeuronaGanadora(const CMatrizReales& pesos, const double* x)
{
    std::uint32_t ganadora = 0;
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

double TasaAprendizaje(std::uint32_t epoca, std::uint32_t muestras)
{
    return 25.0 / (static_cast<double>(epoca) / static_cast<double>(muestras) + 1.0);
}

std::uint32_t AprenderMuestra(CMatrizReales& pesos, GeometriaMapa mapa, const double* x, std::uint32_t radio,
                              double alfa, double* v)
{
    const std::uint32_t n1 = pesos.m_nColumnas;
    const std::uint32_t ganadora = NeuronaGanadora(pesos, x);
    const std::uint32_t filaGanadora = ganadora / mapa.columnas;
    const std::uint32_t columnaGanadora = ganadora % mapa.columnas;
    // Cuadrado de lado 2r+1 centrado en la ganadora y envuelto en el toro.
    // Ejemplo: 5 × 8, r = 2, ganadora (0, 0): filas 3, 4, 0, 1, 2 y columnas
    // 6, 7, 0, 1, 2. Si 2r+1 supera las filas (o columnas), una fila se
    // alcanza dos veces y sus neuronas se mueven otra vez desde lo ya movido.
    const std::uint32_t lado = 2 * radio + 1;
    for (std::uint32_t df = 0; df < lado; ++df) {
        const std::uint32_t fila = (filaGanadora + df + mapa.filas - radio) % mapa.filas;
        for (std::uint32_t dc = 0; dc < lado; ++dc) {
            const std::uint32_t columna = (columnaGanadora + dc + mapa.columnas - radio) % mapa.columnas;
            double* w = pesos.m_ppFilas[fila * mapa.columnas + columna];
            for (std::uint32_t j = 0; j < n1; ++j)
                v[j] = w[j] + alfa * x[j];
            double suma = 0.0;
            for (std::uint32_t j = 0; j < n1; ++j)
                suma += v[j] * v[j];
            const double norma = std::sqrt(suma);
            for (std::uint32_t j = 0; j < n1; ++j)
                w[j] = v[j] / norma;
        }
    }
    return ganadora;
}

void AprenderEpoca(CMatrizReales& pesos, GeometriaMapa mapa, const CConjuntoDatos& datos, std::uint32_t radio,
                   double alfa, double* auxiliar)
{
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        AprenderMuestra(pesos, mapa, datos.m_Entradas.m_ppFilas[s], radio, alfa, auxiliar);
}

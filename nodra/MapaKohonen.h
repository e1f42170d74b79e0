#pragma once
// Cálculo del mapa autoorganizado: búsqueda de la neurona ganadora y
// aprendizaje de una época con vecindad cuadrada sobre un toro. Los pesos
// son una fila de N+1 valores por neurona, en orden fila a fila del mapa.

#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"

#include <cstdint>

// Neurona de mayor producto escalar con x (N+1 componentes); en empate, la
// de menor índice.
std::uint32_t NeuronaGanadora(const CMatrizReales& pesos, const double* x);

// Respuesta de la neurona k a x: Σ w_k,j · x_j desde j = 0.
double RespuestaNeurona(const CMatrizReales& pesos, std::uint32_t k, const double* x);

// α de la época t sobre P muestras: 25 / (t / P + 1).
double TasaAprendizaje(std::uint32_t epoca, std::uint32_t muestras);

// Filas y columnas del mapa.
struct GeometriaMapa {
    std::uint32_t filas;
    std::uint32_t columnas;
};

// Acerca a x la neurona ganadora y su vecindad de radio r y devuelve la
// ganadora; auxiliar tiene N+1 valores y se reserva una vez por ejecución.
std::uint32_t AprenderMuestra(CMatrizReales& pesos, GeometriaMapa mapa, const double* x, std::uint32_t radio,
                              double alfa, double* auxiliar);

// Una época: cada muestra del conjunto normalizado, en orden.
void AprenderEpoca(CMatrizReales& pesos, GeometriaMapa mapa, const CConjuntoDatos& datos, std::uint32_t radio,
                   double alfa, double* auxiliar);

#pragma once
// Cálculo del mapa autoorganizado: α por época y aprendizaje de una época
// con vecindad cuadrada sobre un toro. Los pesos son una fila de N+1
// valores por neurona, en orden fila a fila del mapa; las respuestas de
// las neuronas, la búsqueda de la ganadora y el movimiento de la vecindad
// los hace el motor del mapa (EspacioMapa.h).

#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"

#include <cstdint>

namespace redes::nodra {

class CEspacioMapa;

// α de la época t sobre P muestras: 25 / (t / P + 1).
double TasaAprendizaje(std::uint32_t epoca, std::uint32_t muestras);

// Filas y columnas del mapa.
struct GeometriaMapa {
    std::uint32_t filas;
    std::uint32_t columnas;
};

// Una época: cada muestra del conjunto normalizado, en orden, acerca a x su
// ganadora y la vecindad de radio r. Trabaja en el espacio (creado para este
// mapa) y deja el resultado en pesos y también en el espacio; false si algún
// peso dejó de ser un número finito (entonces los dos quedan como estaban).
bool AprenderEpoca(CMatrizReales& pesos, const CConjuntoDatos& datos, std::uint32_t radio, double alfa,
                   CEspacioMapa& espacio);

} // namespace redes::nodra

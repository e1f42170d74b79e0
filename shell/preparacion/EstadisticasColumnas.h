#pragma once
// Lo que se sabe de cada columna de una tabla antes de preparar sus datos:
// mínimo, máximo y media de sus números, celdas vacías y celdas con texto.

#include "Tabla.h"

#include <cstddef>
#include <vector>

namespace redes {

struct EstadisticasColumna {
    std::size_t numeros = 0;
    std::size_t vacias = 0;
    std::size_t textos = 0; // celdas que no son números
    double minimo = 0;
    double maximo = 0;
    double media = 0;
};

std::vector<EstadisticasColumna> CalcularEstadisticas(const Tabla& tabla);

} // namespace redes

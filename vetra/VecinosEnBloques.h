#pragma once
// Orden de los centros en los bloques de 8 con que el agrupamiento se salta
// distancias: cada bloque junta centros cercanos entre sí, así que una
// muestra lejos de uno de ellos suele estarlo de los 8 y una sola cota
// descarta el bloque entero. Cada bloque empieza por uno de los centros de
// menor índice aún sin colocar (se toman de kFilasPorLlamada en
// kFilasPorLlamada, para calcular sus distancias juntas) y se completa con
// los más cercanos a él (a igual distancia, el de menor índice). El orden
// sólo decide qué distancias se calculan juntas: cada una da los mismos bits
// en cualquier posición.

#include "NucleoVetra.h"

#include <cstdint>
#include <vector>

namespace redes::vetra {

struct BloquesCentros;

class CVecinosEnBloques {
public:
    void Reservar(std::uint32_t nCentros);
    // orden[i] ← centro en la posición i; `natural` tiene los centros en su
    // orden y `centros`, sus filas.
    void Ordenar(const BloquesCentros& natural, const double* const* centros, const FuncionesVetra& funciones,
                 std::uint32_t* orden);

private:
    std::uint32_t m_columnas = 0;
    std::vector<double> m_distancias; // kFilasPorLlamada filas de m_columnas
    std::vector<bool> m_colocado;
};

} // namespace redes::vetra

#pragma once
// Centros de las unidades ocultas dispuestos para los núcleos vectoriales:
// bloques de 8 centros y, dentro de cada bloque, componente a componente las
// 8 coordenadas seguidas. Así cada carril lleva la suma de un centro en su
// orden. Los huecos del último bloque valen NaN: su distancia nunca gana ni
// se lee. Los centros van en su orden o en el que se pida (el agrupamiento
// junta vecinos en cada bloque); el cálculo de cada carril es el mismo.

#include "common/MemoriaGrande.h"

#include <cstdint>

namespace redes::vetra {

inline constexpr std::uint32_t kCentrosPorBloque = 8;

struct BloquesCentros {
    std::uint32_t nCentros = 0;
    std::uint32_t nEntradas = 0;
    std::uint32_t nBloques = 0;
    CMemoriaGrande memoria; // nBloques × nEntradas × kCentrosPorBloque dobles

    double* Valores() { return static_cast<double*>(memoria.Datos()); }
    const double* Valores() const { return static_cast<const double*>(memoria.Datos()); }

    // Centros redondeados a bloques enteros: el ancho de una fila de distancias.
    std::uint32_t Columnas() const { return nBloques * kCentrosPorBloque; }

    void Reservar(std::uint32_t centros, std::uint32_t entradas);
    // Copia los nCentros centros dados por filas: en la posición j el centro
    // orden[j], o el j sin orden.
    void Copiar(const double* const* filas, const std::uint32_t* orden = nullptr);
};

} // namespace redes::vetra

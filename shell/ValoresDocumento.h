#pragma once
// Valores que lee un documento y que tienen que estar dentro de lo que el
// programa admite (los rangos de sus diálogos, las etiquetas posibles...):
// uno fuera rechaza el documento con el campo, su valor y lo admitido. El
// programa no escribe valores así, y entrenar con ellos acaba en números que
// no son finitos.

#include "plataforma/Rango.h"

#include <cstdint>
#include <limits>
#include <string>

namespace redes {

class CArrayReales;

// Cifras que no pueden ser negativas (errores, anchuras) y tasas de aciertos.
constexpr Rango<double> kNoNegativo{0.0, std::numeric_limits<double>::max()};
constexpr Rango<double> kPorCiento{0.0, 100.0};
constexpr Rango<double> kPorUno{0.0, 1.0};

// Si el valor no está en el rango, CExcepcionArchivo con la razón "CAMPO es
// VALOR y tiene que estar entre MÍNIMO y MÁXIMO" (o "ser MÍNIMO o más").
void ExigirEnRango(const std::string& campo, std::uint32_t valor, Rango<std::uint32_t> rango);
void ExigirEnRango(const std::string& campo, std::int32_t valor, Rango<std::int32_t> rango);
void ExigirEnRango(const std::string& campo, double valor, Rango<double> rango);
// Cada entrada de un historial: la razón nombra su época, "CAMPO de la época E".
void ExigirEnRango(const std::string& campo, const CArrayReales& historial, Rango<double> rango);

} // namespace redes

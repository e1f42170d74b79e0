#pragma once
// Reparto de las muestras entre entrenamiento y verificación, estratificado
// por clase: cada clase (o todas juntas, sin clase) da a la verificación
// round(n·f) de sus n muestras, redondeando las medias hacia arriba, pero
// nunca todas: con n > 0 al menos una queda para el entrenamiento.
//
// Con semilla, el orden es el de std::mt19937 sembrado con ella (su
// sucesión la fija la norma de C++, igual en toda máquina) en un barajado de
// Fisher-Yates propio: para i de n−1 a 1 se toma j = r mod (i+1) con el
// primer r de 32 bits menor que el mayor múltiplo de i+1 que cabe en 2^32, y
// se cambian i y j. Se baraja cada clase (en orden de clase) y la
// verificación son sus primeras muestras; después se barajan las dos partes
// enteras, primero el entrenamiento. Sin semilla se guarda el orden del
// fichero y la verificación son las últimas muestras de cada clase.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace redes {

struct Particion {
    std::vector<std::size_t> entrenamiento;
    std::vector<std::size_t> verificacion;
};

// claseDe: la clase de cada muestra (vacío: una sola clase); fraccion en
// [0, 1].
Particion Partir(std::size_t muestras, const std::vector<std::size_t>& claseDe, std::size_t clases, double fraccion,
                 std::optional<std::uint32_t> semilla);

// Barajado determinista descrito arriba, expuesto para probarlo.
void Barajar(std::vector<std::size_t>& indices, std::uint32_t semilla);

} // namespace redes

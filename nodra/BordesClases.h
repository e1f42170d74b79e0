#pragma once
// Bordes entre clases sobre la imagen de un mapa: los lados de celda que
// separan dos neuronas vecinas etiquetadas con clases distintas. Con el
// entrenamiento de nodra cada vecina acaba con los pesos de casi una sola
// muestra y la U-matriz sale granulada; las etiquetas sí dicen dónde se
// tocan las clases, y estos bordes lo dibujan sobre cualquier capa.

#include "MapaKohonen.h"
#include "OrigenMapa.h"

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace redes::nodra {

// Un lado de la celda (fila, columna) de la imagen; la fila 0, la del
// origen, va abajo.
enum class LadoCelda : std::uint8_t {
    Izquierdo, // entre la celda y la de su izquierda (columna − 1)
    Inferior,  // entre la celda y la de debajo (fila − 1)
};

struct BordeClases {
    std::uint32_t fila;
    std::uint32_t columna;
    LadoCelda lado;
    auto operator<=>(const BordeClases&) const = default;
};

// Los bordes de la imagen con ese origen, en orden: por filas desde abajo,
// en cada fila de izquierda a derecha, el lado izquierdo de una celda antes
// que el inferior. Sólo los de dentro de la imagen: la vuelta del toro de su
// última columna a la primera (o de su fila de arriba a la de abajo) no se
// dibuja. Una neurona errónea o libre no hace borde con ninguna. Las
// etiquetas van una por neurona en el orden de los pesos; las que falten
// cuentan como libres.
std::vector<BordeClases> BordesEntreClases(GeometriaMapa mapa, const std::vector<std::int32_t>& etiquetas,
                                           OrigenMapa origen);

// Por qué un mapa con esas etiquetas no puede tener bordes (ninguna neurona
// con clase, o todas de la misma); vacío si puede tenerlos.
std::string MotivoSinBordes(const std::vector<std::int32_t>& etiquetas);

} // namespace redes::nodra

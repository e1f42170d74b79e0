#pragma once
// Las capas del mapa a partir de sus pesos, sus etiquetas o un conjunto de
// datos. Los pesos son una fila de N+1 valores por neurona en el orden de las
// neuronas; las distancias y los componentes son los de esas N+1 (las
// entradas aumentadas y normalizadas viven en ese mismo espacio).

#include "CapaMapa.h"
#include "MapaKohonen.h"

#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"

#include <cstdint>
#include <vector>

namespace redes::nodra {

class CEspacioMapa;

// La etiqueta de cada neurona, con las K clases de sus colores.
CapaMapa CapaEtiquetas(GeometriaMapa mapa, const std::vector<std::int32_t>& etiquetas, std::uint32_t clases);

// Para cada neurona, la media de sus distancias euclídeas a las vecinas de
// arriba, abajo, izquierda y derecha, envolviendo el toro como al entrenar.
// Siempre entre cuatro: en un mapa de una fila la vecina de arriba y la de
// abajo son la propia neurona y suman 0, y un mapa de una neurona da 0.
CapaMapa CapaUMatriz(GeometriaMapa mapa, const CMatrizReales& pesos);

// El peso k (desde 1, hasta N+1) de cada neurona.
CapaMapa CapaComponente(GeometriaMapa mapa, const CMatrizReales& pesos, std::uint32_t componente);

// Cuántas muestras del conjunto (normalizado) gana cada neurona, con la
// búsqueda de la ganadora del entrenamiento; el espacio tiene los pesos del
// mapa.
CapaMapa CapaAciertos(GeometriaMapa mapa, CEspacioMapa& espacio, const CConjuntoDatos& datos);

} // namespace redes::nodra

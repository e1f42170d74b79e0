#pragma once
// Contenido de los ficheros que exporta nodra (historial, pesos, salidas
// filtradas).

#include "ContenidoMapa.h"

#include <string>

namespace redes::nodra {

class CNodraDoc;

// Una línea "%u\t%7.6f\n" por época entrenada, con coma decimal; sólo las
// entradas publicadas, así que se compone mientras el trabajador sigue.
std::string TextoHistorial(const CNodraDoc& doc);
// Una línea por neurona, cada componente "%.4f ".
std::string TextoPesos(const CMatrizReales& pesos);
// Cada componente como binary32 little-endian, sin cabecera.
std::string BytesPesos(const CMatrizReales& pesos);
// Fichero de datos ASCII con las salidas filtradas (y las deseadas).
std::string TextoSalidasFiltradas(const ContenidoMapa& mapa, const FiltradoMapa& filtrado);
// Fichero de datos binario con las salidas filtradas (y las deseadas).
std::string BytesSalidasFiltradas(const ContenidoMapa& mapa, const FiltradoMapa& filtrado);

} // namespace redes::nodra

#pragma once
// Contenido de los ficheros que exporta nodra (historial, pesos, salidas
// filtradas) y su escritura segura.

#include "ContenidoMapa.h"

#include <functional>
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

// Escribe la exportación entera o nada; si falla, lo dice con un mensaje.
bool EscribirExportacion(const std::string& ruta, const std::string& contenido, bool binario);

// Diálogo de guardar con ese título y los filtros de datos; escribe la forma
// binaria o la de texto según el nombre elegido. Cancelar no escribe nada.
// true si se escribió.
bool ExportarDatos(const std::string& titulo, const std::function<std::string()>& formaBinaria,
                   const std::function<std::string()>& formaTexto);

} // namespace redes::nodra

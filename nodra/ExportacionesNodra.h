#pragma once
// Contenido de los ficheros que exporta nodra (historial, pesos, salidas
// filtradas) y su escritura segura.

#include <functional>
#include <string>

namespace redes::nodra {

class CNodraDoc;

// Una línea "%u\t%7.6f\n" por época entrenada, con coma decimal.
std::string TextoHistorial(const CNodraDoc& doc);
// Una línea por neurona, cada componente "%.4f ".
std::string TextoPesos(const CNodraDoc& doc);
// Cada componente como binary32 little-endian, sin cabecera.
std::string BytesPesos(const CNodraDoc& doc);
// Fichero de datos ASCII con las salidas filtradas (y las deseadas).
std::string TextoSalidasFiltradas(const CNodraDoc& doc);
// Fichero de datos binario con las salidas filtradas (y las deseadas).
std::string BytesSalidasFiltradas(const CNodraDoc& doc);

// Escribe la exportación entera o nada; si falla, lo dice con un mensaje.
bool EscribirExportacion(const std::string& ruta, const std::string& contenido, bool binario);

// Diálogo de guardar con ese título y los filtros de datos; escribe la forma
// binaria o la de texto según el nombre elegido. Cancelar no escribe nada.
// true si se escribió.
bool ExportarDatos(const std::string& titulo, const std::function<std::string()>& formaBinaria,
                   const std::function<std::string()>& formaTexto);

} // namespace redes::nodra

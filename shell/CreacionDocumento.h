#pragma once
// Archivo Nuevo y Archivo Abrir tal como los llama el armazón, en las
// ventanas y en el modo por lotes: si falta memoria en cualquier punto (una
// red enorme, un documento que pide más de lo que hay) queda un mensaje
// claro y ningún documento, en vez de acabar el proceso con todos los
// documentos abiertos sin guardar. Las demás órdenes tienen la misma red
// donde el armazón las llama (un conjunto de datos o una exportación que no
// caben en memoria).

#include <string>

namespace redes {

class CDocumento;

// OnNewDocument; false si se canceló o falló (tras su mensaje).
bool CrearDocumento(CDocumento& documento);
// OnOpenDocument; false si falló (tras su mensaje).
bool CargarDocumento(CDocumento& documento, const std::string& ruta);
// Mensaje de una orden que se quedó sin memoria a medias.
void AvisarFaltaDeMemoriaEnOrden();

} // namespace redes

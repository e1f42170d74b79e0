#pragma once
// Lo que comparten las exportaciones de los tres programas (pesos, historial,
// salidas): el diálogo de guardar, la forma que dice el nombre, la escritura
// entera o nada y el mensaje cuando no se escriben; y el texto del historial
// de errores y aciertos de vetra y pelca.

#include "CurvasHistorial.h"
#include "plataforma/Interfaz.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace redes {

// La forma binaria se elige cuando la extensión del nombre es exactamente
// "ie3" o "bin".
bool EsNombreBinario(const std::string& ruta);

// Devuelve escrito; si es false, muestra "No se ha podido <verbo> el fichero
// "ruta": razón.".
bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error,
                       std::string_view verbo = "escribir");

// El diálogo de guardar pedido y, con un nombre, la escritura segura de
// formaBinaria() (los bytes tal cual) si el nombre es binario y hay forma
// binaria, o de formaTexto() si no. Cancelar no escribe nada. true si se
// escribió; si no se pudo, tras el aviso de AvisarSiNoEscrito.
bool ExportarConDialogo(const PeticionFichero& peticion, const std::function<std::string()>& formaBinaria,
                        const std::function<std::string()>& formaTexto, std::string_view verbo = "escribir");

// Historial de vetra y pelca: "%u\t%7.6f\t%7.6f\t%7.4f\n" (época desde 0,
// error máximo, error total, aciertos) por época, con coma decimal.
std::string TextoHistorialErrores(const HistorialesCurvas& historiales, std::uint32_t epocas);

} // namespace redes

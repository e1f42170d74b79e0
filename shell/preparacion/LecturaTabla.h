#pragma once
// Lectura de la tabla que se va a preparar: un fichero de texto con
// columnas (CSV con comillas de RFC 4180, separado por comas, puntos y
// comas, tabuladores o rachas de espacios) o un fichero de datos de los
// programas, ASCII o binario, cuyas columnas son las entradas seguidas de las
// salidas deseadas.
//
// Un fichero de datos ASCII se reconoce porque empieza por un comentario
// ('/') o porque sus dos primeras líneas de datos tienen distinto número de
// valores (entradas y salidas deseadas en líneas alternas); uno binario, por
// su nombre (CConjuntoDatos::EsBinario).

#include "Tabla.h"

#include <string>

namespace redes {

struct ResultadoTabla {
    Tabla tabla;
    // Vacío si se leyó; si no, el mensaje para el usuario.
    std::string error;
    // Columnas finales que en un fichero de datos eran salidas deseadas.
    std::size_t salidasDeseadas = 0;
};

ResultadoTabla LeerTabla(const std::string& fichero);

// La misma lectura desde el texto ya en memoria (fichero sólo da nombre a
// los mensajes); nunca lo toma por un fichero de datos de los programas.
ResultadoTabla LeerTablaDeTexto(const std::string& fichero, std::string_view texto);

} // namespace redes

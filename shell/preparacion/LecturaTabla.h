#pragma once
// Lectura de la tabla que se va a preparar: un fichero de texto con
// columnas (CSV con comillas de RFC 4180, separado por comas, puntos y
// comas, tabuladores o rachas de espacios) o un fichero de datos de los
// programas, ASCII o binario, cuyas columnas son las entradas seguidas de las
// salidas deseadas.
//
// Ninguna línea puede pasar del límite de los lectores de los programas
// (kMaximoLinea); el fichero se lee por bloques, sin tenerlo entero en
// memoria. Una marca de orden de bytes de UTF-8 al comienzo se ignora.
//
// Un fichero de datos ASCII se reconoce porque empieza por un comentario
// ('/') o porque sus dos primeras líneas de datos tienen distinto número de
// valores (entradas y salidas deseadas en líneas alternas); uno binario, por
// su nombre (CConjuntoDatos::EsBinario).

#include "Tabla.h"
#include "common/LimitesRed.h"

#include <string>

namespace redes {

// Columnas de una tabla: las entradas y las salidas deseadas que admite una
// red y la de clase. Una fila con más se rechaza mientras se lee, antes de
// que una línea de separadores llene la memoria de celdas vacías.
constexpr std::size_t kMaximoColumnasTabla = std::size_t{kMaximoEntradas} + kMaximoSalidas + 1;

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

#pragma once
// Tabla leída de un fichero antes de preparar sus datos: el nombre de cada
// columna y el texto de cada celda, con la línea del fichero en que empieza
// cada fila para poder señalarla en los mensajes.

#include "FilasTabla.h"

#include <cstddef>
#include <string>
#include <vector>

namespace redes {

// Cómo está escrita una tabla de texto.
struct FormatoTabla {
    // ',', ';' o '\t'; ' ' cuando separan rachas de espacios.
    char separador = ',';
    bool conCabecera = false;
    // Coma decimal ("1,5"), sólo con separadores que no son la coma.
    bool comaDecimal = false;
};

struct Tabla {
    FormatoTabla formato;
    // Sin cabecera, los nombres son los números de columna desde 1.
    std::vector<std::string> nombres;
    FilasTabla filas;
    // Línea del fichero (desde 1) en que empieza cada fila.
    std::vector<std::size_t> lineas;
};

} // namespace redes

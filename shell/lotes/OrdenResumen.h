#pragma once
// Orden «resumen DOC... [--csv SALIDA]» de los tres programas: una fila por
// documento (shell/lotes/TablaResumen.h) en la salida estándar y, con
// --csv, la misma tabla en CSV con la escritura segura. Un documento que no
// se puede abrir se dice con su mensaje y no tiene fila; las demás salen
// igual y la orden acaba con SALIDA_FALLO (también si el CSV no se escribió,
// que entonces queda como estaba).

#include "ProgramaLotes.h"
#include "TablaResumen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace redes {

struct DescripcionResumen {
    std::string documento;                   // en el uso: "RED.pelca"
    std::vector<std::string> nombresFactores; // columnas de los factores del programa
    // Abre el documento y lee su fila; nullopt tras el mensaje de por qué no.
    std::function<std::optional<FilaResumen>(const std::string& ruta)> leer;
};

DefinicionOrden OrdenResumen(DescripcionResumen descripcion);

} // namespace redes

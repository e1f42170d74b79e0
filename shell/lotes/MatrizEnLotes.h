#pragma once
// La matriz de confusión en la orden «verificar» de los tres programas:
// --matriz escribe su texto (shell/TextoMatrizConfusion.h) en la salida
// tras las líneas de los resultados, y --matriz-csv SALIDA escribe sus
// cuentas en CSV con la escritura segura.
//
// Sin tabla (una sola salida deseada, o demasiadas clases) --matriz escribe
// la frase que lo explica en su lugar y la orden acaba bien; --matriz-csv
// no escribe nada, lo dice en la salida de error y la orden acaba con
// SALIDA_FALLO, porque el fichero pedido no existe. Un CSV que no se pudo
// escribir también acaba con SALIDA_FALLO, y el fichero anterior queda
// entero.

#include "ProgramaLotes.h"
#include "shell/TextoMatrizConfusion.h"

#include <functional>
#include <string>

namespace redes {

// La orden «verificar DOCUMENTO FICHERO [--matriz] [--matriz-csv SALIDA]»;
// `documento` es el nombre del documento en su uso (MAPA.nodra...).
DefinicionOrden OrdenVerificar(const std::string& documento, std::function<int(const CLineaOrdenes&)> ejecutar);

// Lo que piden --matriz y --matriz-csv, tras la verificación hecha; el
// estado de salida de la orden.
int SalidaMatrizEnLotes(const CLineaOrdenes& linea, const CMatrizConfusion& matriz, const LineaAciertos& aciertos);

} // namespace redes

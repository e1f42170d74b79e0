#pragma once
// El historial de un documento en CSV, para hojas de cálculo y programas de
// análisis: la cabecera "epoca,error_maximo,error_total,aciertos" (nodra:
// "epoca,aciertos") y una fila por época publicada, con la época desde 1, los
// aciertos en tanto por ciento en los tres programas y cada número con todas
// sus cifras (la forma más corta que se vuelve a leer igual) y punto decimal;
// "nan", "inf" y "-inf" para los no finitos.

#include "HistorialGraficas.h"

#include <string>

namespace redes {

class CDocumentoEntrenable;

std::string TextoHistorialCsv(const HistorialGraficas& historial);

// Archivo > Exportar historial CSV...: el diálogo de guardar y la escritura
// segura del historial publicado al aceptarlo (no detiene la ejecución).
// true si se escribió; si no se pudo, tras "No se ha podido escribir el
// fichero ...".
bool ExportarHistorialCsv(const CDocumentoEntrenable& documento);

} // namespace redes

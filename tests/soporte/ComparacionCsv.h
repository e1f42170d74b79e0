#pragma once
// El CSV del historial frente a la exportación del historial de un programa
// (épocas desde 0, tabuladores y coma decimal): cada valor del CSV, escrito
// con el formato de printf de su columna en la exportación, da el texto de
// ésta. Un no número basta con que lo sea en las dos (printf le pone signo).

#include <string>
#include <vector>

namespace redes {

void ComprobarCsvComoExportacion(const std::string& csv, const std::string& exportacion,
                                 const std::vector<const char*>& formatos);

} // namespace redes

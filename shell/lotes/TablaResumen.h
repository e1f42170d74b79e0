#pragma once
// La tabla de la orden «resumen»: una fila por documento con su estructura,
// sus factores, las épocas hechas y el límite, el estado y las cifras de la
// última época. En texto, columnas alineadas separadas por dos espacios y una
// cabecera; en CSV, la cabecera y una línea por documento con comas, «\n» y
// comillas sólo donde un campo las necesita. Los números siempre con punto
// decimal; una cifra que el programa no tiene (nodra no mide errores, nada
// sin épocas) es «—» en texto y un campo vacío en CSV.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace redes {

struct InstantaneaEjecucion;

struct FilaResumen {
    std::string fichero;
    std::string estructura;        // "4-40-3", o "4-5x8" en un mapa
    std::vector<double> factores;  // en el orden de los nombres del programa
    std::uint32_t epocas = 0;
    std::uint32_t limite = 0;
    std::string estado;
    std::optional<double> errorMaximo;
    std::optional<double> errorTotal;
    std::optional<double> aciertos; // en tanto por ciento
};

// Lo que toda fila toma de su documento: el fichero, y las épocas hechas y
// el límite tal como están publicados.
FilaResumen FilaDeDocumento(const std::string& ruta, const InstantaneaEjecucion& publicada, std::uint32_t limite);
// vetra y pelca: los errores y la tasa de aciertos de la última época, si
// hay alguna.
void CifrasDeLaUltimaEpoca(const InstantaneaEjecucion& publicada, FilaResumen& fila);

// El estado de un documento que no guarda el texto de su última ejecución
// (nodra, vetra), como lo dejó ésta: sin épocas, acabada con el texto final
// del programa o detenida.
std::string EstadoSinTexto(std::uint32_t epocas, bool finalizado, const std::string& textoFinal);

std::string TextoResumen(const std::vector<std::string>& nombresFactores, const std::vector<FilaResumen>& filas);
std::string CsvResumen(const std::vector<std::string>& nombresFactores, const std::vector<FilaResumen>& filas);

} // namespace redes

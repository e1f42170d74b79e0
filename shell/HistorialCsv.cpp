/*
 * Builds the CSV text of a training history and hands it to the save dialog. The heading and the
 * rows come from one list of curves, picked once from the fixed table, so every value stays under
 * its own name. The export gives the dialog a callback instead of finished text, so the text is
 * built only when that callback runs.
 */
#include "HistorialCsv.h"

#include "CDocumentoEntrenable.h"
#include "Exportaciones.h"
#include "NumeroExacto.h"

#include <vector>

namespace redes {

namespace {

struct ColumnaCsv {
    const char* nombre;
    CurvaHistorial curva;
};

constexpr ColumnaCsv kColumnas[] = {
    {"error_maximo", CurvaHistorial::ErrorMaximo},
    {"error_total", CurvaHistorial::ErrorTotal},
    {"aciertos", CurvaHistorial::Aciertos},
};

} // namespace

std::string TextoHistorialCsv(const HistorialGraficas& historial)
{
    std::vector<CurvaHistorial> curvas;
    std::string texto = "epoca";
    for (const ColumnaCsv& columna : kColumnas) {
        if (historial.Tiene(columna.curva)) {
            curvas.push_back(columna.curva);
            texto += ',';
            texto += columna.nombre;
        }
    }
    texto += '\n';
    // With a length of 0 the loop is skipped and the text is the heading line alone. With 2
    // entries the rows start with 1 and 2 and read indices 0 and 1.
    for (std::uint32_t i = 0; i < historial.longitud; ++i) {
        texto += std::to_string(i + 1);
        for (const CurvaHistorial curva : curvas) {
            texto += ',';
            texto += TextoExacto(historial.Valor(curva, i));
        }
        texto += '\n';
    }
    return texto;
}

bool ExportarHistorialCsv(const CDocumentoEntrenable& documento)
{
    const PeticionFichero peticion{
        true, "csv", {{"Ficheros CSV (*.csv)", "*.csv"}, {"Todos los ficheros (*.*)", "*.*"}}, "Exportar historial CSV"};
    // El historial se lee tras el diálogo: mientras estaba abierto pudo
    // acabar la ejecución o cambiar el historial.
    return ExportarConDialogo(peticion, nullptr, [&documento] { return TextoHistorialCsv(documento.HistorialParaGraficas()); });
}

} // namespace redes

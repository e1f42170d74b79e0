/*
 * Builds the summary command around a description that the calling program supplies: its leer
 * function turns each path into a row, and the rows gathered go to standard output and, on
 * request, to a CSV file. A document without a row marks the run as failed but does not stop the
 * loop.
 */
#include "OrdenResumen.h"

#include "shell/Exportaciones.h"
#include "plataforma/EscrituraSegura.h"

#include <cstdio>
#include <memory>

namespace redes {

DefinicionOrden OrdenResumen(DescripcionResumen descripcion)
{
    // The command runs after this function has returned, so the lambda shares ownership of the
    // description. Copies of the definition then share that one object instead of duplicating it.
    auto compartida = std::make_shared<const DescripcionResumen>(std::move(descripcion));
    DefinicionOrden orden{
        "resumen",
        1,
        {"--csv"},
        {},
        [compartida](const CLineaOrdenes& linea) {
            std::vector<FilaResumen> filas;
            bool todos = true;
            for (const std::string& ruta : linea.Posicionales()) {
                std::optional<FilaResumen> fila = compartida->leer(ruta);
                if (fila)
                    filas.push_back(std::move(*fila));
                else
                    todos = false;
            }
            std::fputs(TextoResumen(compartida->nombresFactores, filas).c_str(), stdout);
            if (const std::optional<std::string> csv = linea.Valor("--csv")) {
                std::string error;
                const bool escrito =
                    EscribirFicheroSeguro(*csv, std::string_view(CsvResumen(compartida->nombresFactores, filas)), error);
                todos = AvisarSiNoEscrito(escrito, *csv, error) && todos;
            }
            return todos ? SALIDA_BIEN : SALIDA_FALLO;
        },
        "resumen " + compartida->documento + "... [--csv SALIDA]\n"
        "      una fila por documento: estructura, factores, épocas y límite, estado\n"
        "      y cifras de la última época; --csv la escribe además en CSV.\n",
        true,
        {.salidas = {"--csv"}}};
    return orden;
}

} // namespace redes

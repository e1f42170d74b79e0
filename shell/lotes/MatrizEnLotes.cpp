/*
 * Defines the verification command for batch mode and the step that delivers its confusion matrix
 * once the verification is done: the text goes to standard output and the counts go to a CSV file.
 */
#include "MatrizEnLotes.h"

#include "plataforma/Interfaz.h"
#include "shell/Exportaciones.h"

#include <cstdio>

namespace redes {

DefinicionOrden OrdenVerificar(const std::string& documento, std::function<int(const CLineaOrdenes&)> ejecutar)
{
    // --matriz-csv appears twice on purpose: among the options with a value, so that the parser
    // takes the next argument as its value, and in salidas, so that EjecutarLotes compares that
    // file with the command's inputs before running it.
    return {"verificar",
            2,
            {"--matriz-csv"},
            {"--matriz"},
            std::move(ejecutar),
            "verificar " + documento + " FICHERO [--matriz] [--matriz-csv SALIDA]\n"
            "      --matriz escribe además la matriz de confusión; --matriz-csv, sus\n"
            "      cuentas en CSV.\n",
            false,
            {.salidas = {"--matriz-csv"}}};
}

int SalidaMatrizEnLotes(const CLineaOrdenes& linea, const CMatrizConfusion& matriz, const LineaAciertos& aciertos)
{
    // The text goes out before the CSV is tried, so a CSV failure does not lose it.
    if (linea.Tiene("--matriz"))
        std::fputs(TextoMatrizConfusion(matriz, aciertos).c_str(), stdout);
    const std::optional<std::string> csv = linea.Valor("--matriz-csv");
    if (!csv)
        return SALIDA_BIEN;
    if (!matriz.TieneTabla()) {
        MostrarMensaje("No se ha escrito el fichero \"" + *csv + "\": " + matriz.MotivoSinTabla());
        return SALIDA_FALLO;
    }
    std::string error;
    const bool escrito = EscribirCsvMatrizConfusion(*csv, matriz, error);
    return AvisarSiNoEscrito(escrito, *csv, error) ? SALIDA_BIEN : SALIDA_FALLO;
}

} // namespace redes

/*
 * Turns result rows into one table, printed as aligned text or as CSV. FilaDeDocumento starts a
 * row, CifrasDeLaUltimaEpoca adds its figures when there is an epoch to take them from, and
 * EstadoSinTexto words a state; the structure and the factors are left to the caller. TextoResumen
 * and CsvResumen both build a grid from Cabecera and Celdas, so those two must keep the same
 * columns in the same order. A missing figure travels as an empty cell until the text output
 * replaces it.
 */
#include "TablaResumen.h"

#include "plataforma/FormatoC.h"
#include "shell/PublicacionEjecucion.h"

#include <algorithm>

namespace redes {

namespace {

constexpr const char* kSinCifra = "—";

// Las celdas de una fila, en el orden de la cabecera; vacías las cifras que
// no hay.
std::vector<std::string> Celdas(const FilaResumen& fila)
{
    // A row needs as many factors as there are names passed to Cabecera. TextoResumen indexes
    // every row by the header's column count, so a shorter row would be read past its end.
    std::vector<std::string> celdas{fila.fichero, fila.estructura};
    for (const double factor : fila.factores)
        celdas.push_back(FormatoC("%g", factor));
    celdas.push_back(std::to_string(fila.epocas));
    celdas.push_back(std::to_string(fila.limite));
    // Los textos de estado llevan a veces espacios de relleno para la vista.
    const std::size_t inicio = fila.estado.find_first_not_of(' ');
    // An all-blank state must be caught first, because substr would throw with npos as its start.
    // For "  Sin entrenar " the first letter is at 2 and the last at 13, so 13 + 1 - 2 = 12
    // characters are kept.
    celdas.push_back(inicio == std::string::npos
                         ? std::string()
                         : fila.estado.substr(inicio, fila.estado.find_last_not_of(' ') + 1 - inicio));
    // Presence is what counts, not the value: a measured 0 gives "0.000000", while an absent
    // figure gives an empty cell.
    const auto cifra = [](const std::optional<double>& valor, const char* formato) {
        return valor ? FormatoC(formato, *valor) : std::string();
    };
    celdas.push_back(cifra(fila.errorMaximo, "%.6f"));
    celdas.push_back(cifra(fila.errorTotal, "%.6f"));
    celdas.push_back(cifra(fila.aciertos, "%.4f"));
    return celdas;
}

std::vector<std::string> Cabecera(const std::vector<std::string>& nombresFactores, bool csv)
{
    std::vector<std::string> cabecera{"fichero", "estructura"};
    cabecera.insert(cabecera.end(), nombresFactores.begin(), nombresFactores.end());
    const std::vector<std::string> resto =
        csv ? std::vector<std::string>{"epocas", "limite", "estado", "error_maximo", "error_total", "aciertos"}
            : std::vector<std::string>{"épocas", "límite", "estado", "error máximo", "error total", "aciertos %"};
    cabecera.insert(cabecera.end(), resto.begin(), resto.end());
    return cabecera;
}

// Caracteres que se ven: los bytes UTF-8 que no son de continuación.
std::size_t Anchura(const std::string& texto)
{
    // "épocas" takes 7 bytes but counts 6, since the second byte of "é" has the form 10xxxxxx.
    // Padding by size() would leave accented columns one place short.
    return static_cast<std::size_t>(
        std::count_if(texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string CampoCsv(const std::string& campo)
{
    // Only a field with a comma, a quote or a line break is wrapped, and its inner quotes are
    // doubled: a"b becomes "a""b".
    if (campo.find_first_of(",\"\r\n") == std::string::npos)
        return campo;
    std::string citado = "\"";
    for (const char c : campo) {
        if (c == '"')
            citado += '"';
        citado += c;
    }
    return citado + '"';
}

} // namespace

FilaResumen FilaDeDocumento(const std::string& ruta, const InstantaneaEjecucion& publicada, std::uint32_t limite)
{
    FilaResumen fila;
    fila.fichero = ruta;
    fila.epocas = publicada.epoca;
    fila.limite = limite;
    return fila;
}

void CifrasDeLaUltimaEpoca(const InstantaneaEjecucion& publicada, FilaResumen& fila)
{
    // With no history the three optionals stay as they were, unset in a row fresh from
    // FilaDeDocumento, and not as zeros that would look measured.
    if (publicada.longitudHistorial == 0)
        return;
    fila.errorMaximo = publicada.cifras.errorMaximo;
    fila.errorTotal = publicada.cifras.errorTotal;
    fila.aciertos = publicada.cifras.aciertos;
}

std::string EstadoSinTexto(std::uint32_t epocas, bool finalizado, const std::string& textoFinal)
{
    // Zero epochs decides before finalizado is looked at, so a finished run without epochs still
    // reads as untrained.
    if (epocas == 0)
        return "Sin entrenar";
    return finalizado ? textoFinal : "Entrenamiento Detenido";
}

std::string TextoResumen(const std::vector<std::string>& nombresFactores, const std::vector<FilaResumen>& filas)
{
    // The header is row 0 of the grid, so its titles also count for the column widths and front()
    // exists even with no documents.
    std::vector<std::vector<std::string>> tabla{Cabecera(nombresFactores, false)};
    for (const FilaResumen& fila : filas) {
        tabla.push_back(Celdas(fila));
        for (std::string& celda : tabla.back())
            if (celda.empty())
                celda = kSinCifra;
    }
    // Texto a la izquierda (fichero, estructura, estado), números a la derecha.
    const std::size_t columnas = tabla.front().size();
    // The state is followed by exactly three figures. With two factors there are 10 columns and
    // the state is column 6. A column added after it in Cabecera and Celdas must change this 4
    // too.
    const std::size_t estado = columnas - 4;
    std::vector<std::size_t> anchuras(columnas, 0);
    for (const auto& fila : tabla)
        for (std::size_t c = 0; c < columnas; ++c)
            anchuras[c] = std::max(anchuras[c], Anchura(fila[c]));
    std::string texto;
    for (const auto& fila : tabla) {
        std::string linea;
        for (std::size_t c = 0; c < columnas; ++c) {
            // The subtraction is unsigned but cannot wrap, because anchuras[c] is the maximum over
            // these same cells.
            const std::string relleno(anchuras[c] - Anchura(fila[c]), ' ');
            const bool izquierda = c < 2 || c == estado;
            linea += (c == 0 ? "" : "  ") + (izquierda ? fila[c] + relleno : relleno + fila[c]);
        }
        linea.erase(linea.find_last_not_of(' ') + 1);
        texto += linea + '\n';
    }
    return texto;
}

std::string CsvResumen(const std::vector<std::string>& nombresFactores, const std::vector<FilaResumen>& filas)
{
    std::vector<std::vector<std::string>> tabla{Cabecera(nombresFactores, true)};
    for (const FilaResumen& fila : filas)
        tabla.push_back(Celdas(fila));
    std::string csv;
    for (const auto& fila : tabla) {
        for (std::size_t c = 0; c < fila.size(); ++c)
            csv += (c == 0 ? "" : ",") + CampoCsv(fila[c]);
        csv += '\n';
    }
    return csv;
}

} // namespace redes

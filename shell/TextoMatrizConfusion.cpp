/*
 * Renders a confusion matrix as aligned text or as CSV and can write the CSV to a file. The text
 * path joins a heading, a table of counts, a table of per-class rates and the accuracy line; both
 * tables build each row as a vector of strings and pass it through one aligning helper. The public
 * functions test TieneTabla() first, because the helpers subtract 1 from the class count and so
 * need at least one class.
 */
#include "TextoMatrizConfusion.h"

#include "plataforma/EscrituraSegura.h"
#include "plataforma/FormatoC.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace redes {

namespace {

constexpr std::string_view kSeparador = "  ";
constexpr std::string_view kSinEtiqueta = "sin etiqueta";

// Caracteres que ocupa un texto UTF-8 («—» y «ó» ocupan uno).
std::size_t Anchura(std::string_view texto)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters:
    // «ó» is two bytes, C3 B3, and only C3 is counted.
    const auto noContinuacion = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    return static_cast<std::size_t>(std::count_if(texto.begin(), texto.end(), noContinuacion));
}

// Una fila de celdas alineadas a la derecha en sus anchuras.
std::string Fila(const std::vector<std::string>& celdas, const std::vector<std::size_t>& anchuras)
{
    std::string fila;
    for (std::size_t i = 0; i < celdas.size(); ++i) {
        if (i != 0)
            fila += kSeparador;
        // The subtraction is unsigned, so the min keeps a cell wider than its column from wrapping
        // round to a huge padding; such a cell gets no padding and pushes the rest of its row to
        // the right.
        fila.append(anchuras[i] - std::min(anchuras[i], Anchura(celdas[i])), ' ');
        fila += celdas[i];
    }
    return fila + "\n";
}

std::string Plural(std::uint64_t n, const char* singular, const char* plural)
{
    // Zero takes the plural too: "0 muestras", "1 muestra", "2 muestras".
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string Cabecera(const CMatrizConfusion& matriz)
{
    return "Matriz de confusión: " + Plural(matriz.Total(), "muestra", "muestras") + ", " +
           Plural(matriz.Clases(), "clase", "clases") + " (filas: clase deseada; columnas: clase obtenida)\n";
}

std::string TablaCuentas(const CMatrizConfusion& matriz, std::size_t anchuraClase)
{
    // One width serves all the class columns: the longer of the last class number and the largest
    // count. With 12 classes and a largest count of 7 it is 2, from "11".
    const std::size_t anchuraCuenta = std::max(std::to_string(matriz.Clases() - 1).size(),
                                               std::to_string(matriz.MayorCuenta()).size());
    std::vector<std::size_t> anchuras{anchuraClase};
    std::vector<std::string> cabecera{"clase"};
    for (std::uint32_t c = 0; c < matriz.Clases(); ++c) {
        anchuras.push_back(anchuraCuenta);
        cabecera.push_back(std::to_string(c));
    }
    // The row loop below runs to Columnas(), and Fila looks up a width for each cell by position,
    // so this extra column needs its own entry in both vectors.
    if (matriz.ConSinEtiqueta()) {
        anchuras.push_back(std::max(kSinEtiqueta.size(), anchuraCuenta));
        cabecera.emplace_back(kSinEtiqueta);
    }
    std::string texto = Fila(cabecera, anchuras);
    for (std::uint32_t f = 0; f < matriz.Clases(); ++f) {
        std::vector<std::string> celdas{std::to_string(f)};
        for (std::uint32_t c = 0; c < matriz.Columnas(); ++c)
            celdas.push_back(std::to_string(matriz.Cuenta(f, c)));
        texto += Fila(celdas, anchuras);
    }
    return texto;
}

std::string TablaPorClase(const CMatrizConfusion& matriz, std::size_t anchuraClase)
{
    const std::vector<std::string> cabecera{"clase", "exhaustividad", "precisión"};
    // The widths come from the headings, counted in characters: "precisión" is 9 wide although it
    // takes 10 bytes. A rate of at most "100.00%" takes 7, so it fits.
    const std::vector<std::size_t> anchuras{anchuraClase, Anchura(cabecera[1]), Anchura(cabecera[2])};
    std::string texto = Fila(cabecera, anchuras);
    for (std::uint32_t c = 0; c < matriz.Clases(); ++c)
        texto += Fila({std::to_string(c), TextoFraccion(matriz.Exhaustividad(c)), TextoFraccion(matriz.Precision(c))},
                      anchuras);
    return texto;
}

} // namespace

std::string TextoFraccion(std::optional<double> fraccion)
{
    return fraccion ? FormatoC("%.2f%%", *fraccion * 100.0) : "—";
}

std::string TextoMatrizConfusion(const CMatrizConfusion& matriz, const LineaAciertos& aciertos)
{
    if (!matriz.TieneTabla())
        return matriz.MotivoSinTabla() + "\n";
    // 5 is the length of the heading "clase"; class numbers widen the column only from 100000 on.
    // Both tables receive the same width, so their first columns line up.
    const std::size_t anchuraClase = std::max<std::size_t>(5, std::to_string(matriz.Clases() - 1).size());
    return Cabecera(matriz) + TablaCuentas(matriz, anchuraClase) + TablaPorClase(matriz, anchuraClase) +
           aciertos.Texto(matriz) + "\n";
}

std::string CsvMatrizConfusion(const CMatrizConfusion& matriz)
{
    if (!matriz.TieneTabla())
        return {};
    std::string csv = "clase";
    // The parentheses make both appends act on csv, first the comma and then the number.
    for (std::uint32_t c = 0; c < matriz.Clases(); ++c)
        (csv += ',') += std::to_string(c);
    if (matriz.ConSinEtiqueta())
        (csv += ',') += kSinEtiqueta;
    csv += "\n";
    for (std::uint32_t f = 0; f < matriz.Clases(); ++f) {
        csv += std::to_string(f);
        for (std::uint32_t c = 0; c < matriz.Columnas(); ++c)
            (csv += ',') += std::to_string(matriz.Cuenta(f, c));
        csv += "\n";
    }
    return csv;
}

bool EscribirCsvMatrizConfusion(const std::string& ruta, const CMatrizConfusion& matriz, std::string& error)
{
    // Without a table the CSV would be empty, so returning here keeps an existing file from being
    // replaced by an empty one.
    if (!matriz.TieneTabla()) {
        error = matriz.MotivoSinTabla();
        return false;
    }
    return EscribirFicheroSeguro(ruta, std::string_view(CsvMatrizConfusion(matriz)), error);
}

} // namespace redes

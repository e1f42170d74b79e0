/*
 * Builds in memory the contents of a data file for the chosen samples, and checks that its lines
 * are short enough to be read. BytesConjuntoPreparado picks binary or text from the file name, and
 * LineaQueNoSeLeeria applies the same test to the name, so both must be given the same one. Both
 * forms write the inputs of each sample and then the outputs that Deseadas composes. The samples
 * are written as they come, so any scaling has to be applied beforehand; the Escalado passed in
 * only feeds the text comments.
 */
#include "ConjuntoPreparado.h"

#include "common/CConjuntoDatos.h"
#include "common/LectorLineas.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace redes {

namespace {

std::vector<double> Deseadas(const Muestras& muestras, std::size_t s)
{
    // With three classes, class index 1 and one target of 2.5, the result is 0 1 0 2.5. Each index
    // in claseDe must be below the number of classes.
    std::vector<double> y(muestras.clases.size(), 0.0);
    if (!muestras.claseDe.empty())
        y[muestras.claseDe[s]] = 1.0;
    y.insert(y.end(), muestras.objetivos[s].begin(), muestras.objetivos[s].end());
    return y;
}

// El número más corto que se lee de vuelta exactamente.
void AnadirValores(std::string& texto, const std::vector<double>& valores)
{
    for (std::size_t j = 0; j < valores.size(); ++j) {
        // The shortest form of a double takes at most 24 characters, as in
        // -1.7976931348623157e+308, so to_chars always fits here and its error code need not be
        // looked at.
        char cifras[32];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, valores[j]).ptr;
        if (j != 0)
            texto += ' ';
        texto.append(cifras, fin);
    }
    texto += '\n';
}

void AnadirBytes(std::string& bytes, const void* dato, std::size_t n)
{
    bytes.append(static_cast<const char*>(dato), n);
}

std::string Binario(const Muestras& muestras, const std::vector<std::size_t>& filas)
{
    std::string bytes;
    // Three 32-bit counts, 12 bytes, in the machine's own byte order. With 4 inputs, 3 outputs and
    // 150 rows, 150 · 7 · 8 bytes of doubles follow, 8412 in total. Deseadas must return as many
    // values as SalidasDeseadas() announces, or a reader would lose its place.
    const std::uint32_t cabecera[3] = {static_cast<std::uint32_t>(muestras.nombresEntradas.size()),
                                       static_cast<std::uint32_t>(muestras.SalidasDeseadas()),
                                       static_cast<std::uint32_t>(filas.size())};
    AnadirBytes(bytes, cabecera, sizeof cabecera);
    for (std::size_t s : filas) {
        AnadirBytes(bytes, muestras.entradas[s].data(), muestras.entradas[s].size() * sizeof(double));
        const std::vector<double> y = Deseadas(muestras, s);
        AnadirBytes(bytes, y.data(), y.size() * sizeof(double));
    }
    return bytes;
}

std::string Texto(const Muestras& muestras, const std::vector<std::size_t>& filas, const Escalado& escalado)
{
    std::string texto = "/ " + std::to_string(filas.size()) + " muestras, " +
                        std::to_string(muestras.nombresEntradas.size()) + " entradas, " +
                        std::to_string(muestras.SalidasDeseadas()) + " salidas deseadas\n";
    for (std::size_t k = 0; k < muestras.clases.size(); ++k)
        texto += "/ salida " + std::to_string(k + 1) + ": clase " + muestras.clases[k] + "\n";
    // Outputs are numbered from 1 and targets continue after the classes, as in Deseadas: with
    // three classes the first target is output 4.
    for (std::size_t k = 0; k < muestras.nombresObjetivos.size(); ++k)
        texto += "/ salida " + std::to_string(muestras.clases.size() + k + 1) + ": " + muestras.nombresObjetivos[k] +
                 "\n";
    for (std::size_t j = 0; j < escalado.columnas.size(); ++j) {
        const EscaladoColumna& c = escalado.columnas[j];
        // 17 significant digits are enough to recover a double exactly. The name goes last, so
        // spaces in it do not disturb the fields before it.
        texto += FormatoC("/ entrada %zu: %s %.17g %.17g ", j + 1, NombreTipoEscalado(c.tipo), c.a, c.b) + c.nombre +
                 "\n";
    }
    for (std::size_t s : filas) {
        AnadirValores(texto, muestras.entradas[s]);
        // Without desired outputs this call would add an empty line after each sample.
        if (muestras.SalidasDeseadas() != 0)
            AnadirValores(texto, Deseadas(muestras, s));
    }
    return TextoWindows(texto);
}

} // namespace

std::string BytesConjuntoPreparado(const std::string& fichero, const Muestras& muestras,
                                   const std::vector<std::size_t>& filas, const Escalado& escalado)
{
    return CConjuntoDatos::EsBinario(fichero) ? Binario(muestras, filas) : Texto(muestras, filas, escalado);
}

std::string LineaQueNoSeLeeria(const std::string& fichero, const std::string& bytes)
{
    if (CConjuntoDatos::EsBinario(fichero))
        return {};
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        // fin is one past the line break, or the end of the bytes when the last line has none: in
        // "ab\ncd" it is 3 and then 5. The loop condition keeps size() - 1 from wrapping on empty
        // input. The length compared below therefore includes the line ending.
        const std::size_t fin = std::min(bytes.find('\n', inicio), bytes.size() - 1) + 1;
        if (fin - inicio > kMaximoLinea)
            return "El fichero \"" + fichero + "\" tendría una línea de más de " + std::to_string(kMaximoLinea >> 20) +
                   " MiB, que los programas no leen: ¿hay un nombre de columna o una clase tan largos?";
        inicio = fin;
    }
    return {};
}

} // namespace redes

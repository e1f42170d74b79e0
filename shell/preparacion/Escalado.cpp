/*
 * Fits a scaling for each input column, applies it to samples, and stores it as text that can be
 * read back. AjustarEscalado takes the two numbers of each column from the training rows, and
 * AplicarEscalado uses them on all the samples through Escalar. TextoEscalado writes columns first
 * and classes after, the order that AnadirLinea demands. LeerEscalado and ComprobarReleido both go
 * through AnadirLinea, so the check on bytes in memory follows the same line rules as real
 * reading.
 */
#include "Escalado.h"

#include "TextoVisible.h"
#include "common/LectorLineas.h"
#include "plataforma/Cp1252.h"
#include "plataforma/FormatoC.h"
#include "plataforma/FicheroLectura.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace redes {

namespace {

// The position of each name is the numeric value of its TipoEscalado, since the two conversions
// below cast between them. Reordering either side alone would change the meaning of saved files.
constexpr const char* kNombres[] = {"ninguno", "0-1", "menos1-1", "tipificado"};

std::string Comillas(const std::string& texto)
{
    return "\"" + texto + "\"";
}

// Siguiente palabra de la línea (hasta un espacio); la línea sigue tras él.
std::string_view Palabra(std::string_view& linea)
{
    // Without a space the whole rest is the word and the line becomes empty. Two spaces in a row
    // give an empty word, which Real rejects.
    const std::size_t espacio = linea.find(' ');
    const std::string_view palabra = linea.substr(0, espacio);
    linea = espacio == std::string_view::npos ? std::string_view() : linea.substr(espacio + 1);
    return palabra;
}

bool Real(std::string_view texto, double& valor)
{
    // The whole word must be consumed and the result finite. from_chars does accept "inf" and
    // "nan", so isfinite is what turns them away.
    const char* fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor, std::chars_format::general);
    return !texto.empty() && error == std::errc() && resto == fin && std::isfinite(valor);
}

} // namespace

std::optional<TipoEscalado> TipoEscaladoDeNombre(const std::string& nombre)
{
    for (std::size_t k = 0; k < std::size(kNombres); ++k)
        if (nombre == kNombres[k])
            return static_cast<TipoEscalado>(k);
    return std::nullopt;
}

const char* NombreTipoEscalado(TipoEscalado tipo)
{
    return kNombres[static_cast<std::size_t>(tipo)];
}

namespace {

// Media y desviación de población de los valores. La cuenta directa es la
// de siempre; sólo si desborda (valores cerca del mayor double) se repite
// con los valores divididos por el mayor de ellos en valor absoluto.
void MediaYDesviacion(const std::vector<double>& x, double& media, double& desviacion)
{
    // The division is by n, not n - 1: for 1 and 3 the mean is 2 and the deviation 1. With no
    // values both results are NaN.
    const double n = static_cast<double>(x.size());
    double suma = 0;
    for (double v : x)
        suma += v;
    media = suma / n;
    double cuadrados = 0;
    for (double v : x)
        cuadrados += (v - media) * (v - media);
    desviacion = std::sqrt(cuadrados / n);
    if (std::isfinite(media) && std::isfinite(desviacion))
        return;
    // For 1e308 and -1e308 the mean is 0 but the squares overflow. Divided by mayor they are 1 and
    // -1, with deviation 1, which gives 1e308 once multiplied back. Relative values lie between -1
    // and 1, so neither their sum nor their squares overflow.
    double mayor = 0;
    for (double v : x)
        mayor = std::max(mayor, std::fabs(v));
    double sumaRelativa = 0;
    for (double v : x)
        sumaRelativa += v / mayor;
    const double mediaRelativa = sumaRelativa / n;
    double cuadradosRelativos = 0;
    for (double v : x)
        cuadradosRelativos += (v / mayor - mediaRelativa) * (v / mayor - mediaRelativa);
    media = mediaRelativa * mayor;
    desviacion = std::sqrt(cuadradosRelativos / n) * mayor;
}

// (x − a) / (b − c) sin desbordar por el camino: si una de las restas no
// cabe en un double, su mitad sí.
double Cociente(double x, double a, double b, double c)
{
    const double arriba = x - a;
    const double abajo = b - c;
    if (std::isfinite(arriba) && std::isfinite(abajo))
        return arriba / abajo;
    // Both differences are halved even if only one overflowed, so the quotient keeps its value.
    // With x = b = 1e308 and a = c = -1e308 the result is 1e308 / 1e308 = 1.
    return (x / 2 - a / 2) / (b / 2 - c / 2);
}

} // namespace

Escalado AjustarEscalado(const Muestras& muestras, const std::vector<std::size_t>& entrenamiento, TipoEscalado tipo)
{
    Escalado escalado;
    escalado.clases = muestras.clases;
    // One buffer serves all columns, as each pass overwrites every position. entrenamiento must
    // not be empty, because the minimum and maximum below are dereferenced without a check, and
    // its indices must be valid rows of entradas.
    std::vector<double> valores(entrenamiento.size());
    for (std::size_t j = 0; j < muestras.nombresEntradas.size(); ++j) {
        // The initial 0 and 1 remain only for the type without scaling. In the others a and b
        // become the minimum and maximum, or the mean and deviation.
        EscaladoColumna columna{muestras.nombresEntradas[j], tipo, 0, 1};
        for (std::size_t k = 0; k < entrenamiento.size(); ++k)
            valores[k] = muestras.entradas[entrenamiento[k]][j];
        if (tipo == TipoEscalado::Tipificado) {
            MediaYDesviacion(valores, columna.a, columna.b);
        } else if (tipo != TipoEscalado::Ninguno) {
            const auto [minimo, maximo] = std::minmax_element(valores.begin(), valores.end());
            columna.a = *minimo;
            columna.b = *maximo;
        }
        escalado.columnas.push_back(columna);
    }
    return escalado;
}

double Escalar(const EscaladoColumna& c, double x)
{
    // With a = 2 and b = 6, x = 3 gives 0.25 in the 0 to 1 range and -0.5 in the -1 to 1 range.
    // Nothing is clamped: x = 10, outside the fitted range, gives 2 and 3.
    switch (c.tipo) {
    case TipoEscalado::Ninguno:
        return x;
    case TipoEscalado::CeroUno:
        // A constant column has no width to divide by, so any x gives 0. The other two scalings do
        // the same, and in the -1 to 1 range that is the middle.
        return c.b == c.a ? 0.0 : Cociente(x, c.a, c.b, c.a);
    case TipoEscalado::MenosUnoUno:
        // 2·(x − a)/(b − a) da lo mismo que 2·((x − a)/(b − a)): multiplicar
        // por dos es exacto.
        return c.b == c.a ? 0.0 : 2.0 * Cociente(x, c.a, c.b, c.a) - 1.0;
    case TipoEscalado::Tipificado:
        return c.b == 0.0 ? 0.0 : Cociente(x, c.a, c.b, 0.0);
    }
    return x;
}

std::string AplicarEscalado(const Escalado& escalado, Muestras& muestras)
{
    // Works in place and stops at the first failure, with the earlier values already scaled. After
    // a message the samples must not be used, and a second call would scale them twice. Columns
    // are matched by position, not by name.
    for (std::vector<double>& x : muestras.entradas)
        for (std::size_t j = 0; j < x.size() && j < escalado.columnas.size(); ++j) {
            const EscaladoColumna& c = escalado.columnas[j];
            const double y = Escalar(c, x[j]);
            // A finite input can still overflow: with a deviation of 1e-300, a distance of 1e10
            // from the mean would give 1e310.
            if (!std::isfinite(y))
                return "La columna " + ComillasVisibles(c.nombre) + " no se puede escalar: su valor " +
                       FormatoC("%.17g", x[j]) + " con " + NombreTipoEscalado(c.tipo) +
                       FormatoC(" %.17g %.17g", c.a, c.b) + " no da un número finito.";
            x[j] = y;
        }
    return {};
}

std::string TextoEscalado(const Escalado& escalado)
{
    // The leading '/' makes this line a comment that readers skip, so it does not count as a data
    // line.
    std::string texto = "/ escalado de las entradas: tipo, dos números y nombre de la columna; después, las clases\n";
    for (const EscaladoColumna& c : escalado.columnas)
        texto += FormatoC("%s %.17g %.17g ", NombreTipoEscalado(c.tipo), c.a, c.b) + c.nombre + "\n";
    for (const std::string& clase : escalado.clases)
        texto += "clase " + clase + "\n";
    return texto;
}

namespace {

// Añade lo que dice una línea de datos (en Windows-1252, sin su salto);
// vacío si se entiende y se puede aplicar, si no el mensaje.
std::string AnadirLinea(const std::string& fichero, std::string_view linea, std::size_t numero, Escalado& escalado)
{
    const std::string utf8 = Cp1252AUtf8(std::string(linea));
    // resto is a view into utf8, which must stay alive until the names have been copied from it.
    std::string_view resto = utf8;
    const std::string tipo(Palabra(resto));
    if (tipo == "clase") {
        // All that follows the first space is the class, spaces included: "clase Iris setosa"
        // stores "Iris setosa".
        escalado.clases.emplace_back(resto);
        return {};
    }
    const auto enLinea = [&](const std::string& que) {
        return "El fichero de escalado " + Comillas(fichero) + " " + que + " en su línea de datos " +
               std::to_string(numero) + ".";
    };
    EscaladoColumna columna;
    const std::optional<TipoEscalado> conocido = TipoEscaladoDeNombre(tipo);
    // The order of these conditions matters, since each Palabra consumes a word: a has to be read
    // before b, and what remains is the name. "0-1 4.3 7.9 largo total" leaves a = 4.3, b = 7.9
    // and the name "largo total". A column that comes after a class is refused.
    if (!conocido || !escalado.clases.empty() || !Real(Palabra(resto), columna.a) || !Real(Palabra(resto), columna.b))
        return enLinea("no se entiende");
    columna.tipo = *conocido;
    columna.nombre = std::string(resto);
    // Un escalado así no sale de ninguna columna: aplicarlo daría otra cosa.
    if ((columna.tipo == TipoEscalado::CeroUno || columna.tipo == TipoEscalado::MenosUnoUno) && columna.a > columna.b)
        return enLinea("tiene el mínimo mayor que el máximo");
    if (columna.tipo == TipoEscalado::Tipificado && columna.b < 0)
        return enLinea("tiene una desviación negativa");
    escalado.columnas.push_back(columna);
    return {};
}

std::string SinColumnas(const std::string& fichero)
{
    return "El fichero de escalado " + Comillas(fichero) + " no tiene ninguna columna.";
}

bool MismosNumeros(const EscaladoColumna& x, const EscaladoColumna& y)
{
    // Compares bits, not values, so 0.0 and -0.0 count as different although == would call them
    // equal.
    return x.tipo == y.tipo && std::memcmp(&x.a, &y.a, sizeof x.a) == 0 && std::memcmp(&x.b, &y.b, sizeof x.b) == 0;
}

} // namespace

std::string LeerEscalado(const std::string& fichero, Escalado& escalado)
{
    // Earlier contents are dropped even if the file cannot be opened. After an error in a later
    // line, escalado keeps the lines read before it, so it is only valid when the result is empty.
    escalado = {};
    CLectorLineas lector;
    if (!lector.Abrir(fichero))
        return lector.Motivo().empty() ? "No se puede abrir el fichero de escalado " + Comillas(fichero) + "."
                                       : lector.Motivo();
    std::string_view linea;
    // Counts data lines only, so the number in a message can be lower than the line's position in
    // the file.
    std::size_t numero = 0;
    while (lector.SiguienteLineaDatos(linea))
        if (std::string error = AnadirLinea(fichero, linea, ++numero, escalado); !error.empty())
            return error;
    // The loop also ends when the reader fails midway. Without this check a file cut short could
    // pass as a complete scaling.
    if (!lector.Motivo().empty())
        return lector.Motivo();
    if (escalado.columnas.empty())
        return SinColumnas(fichero);
    return {};
}

std::string ComprobarReleido(const std::string& fichero, const std::string& bytes, const Escalado& escalado)
{
    // Las líneas como las separa el lector: '\n' con su '\r', sin las
    // vacías ni los comentarios.
    Escalado releido;
    std::size_t numero = 0;
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        // A last line without a break ends at size(), and inicio then moves past it and ends the
        // loop.
        const std::size_t salto = std::min(bytes.find('\n', inicio), bytes.size());
        std::string_view linea(bytes.data() + inicio, salto - inicio);
        inicio = salto + 1;
        if (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);
        if (linea.empty() || linea.front() == '/')
            continue;
        if (linea.size() > kMaximoLinea)
            return MensajeLineaLarga(fichero);
        if (std::string error = AnadirLinea(fichero, linea, ++numero, releido); !error.empty())
            return error;
    }
    if (releido.columnas.empty())
        return SinColumnas(fichero);
    // Only the type and the two numbers are compared. A column name that comes back changed is not
    // reported, whereas class names below must match exactly.
    for (std::size_t j = 0; j < escalado.columnas.size(); ++j)
        if (j >= releido.columnas.size() || !MismosNumeros(releido.columnas[j], escalado.columnas[j]))
            return "El fichero de escalado " + Comillas(fichero) + " no devolvería al leerlo el escalado de la columna " +
                   ComillasVisibles(escalado.columnas[j].nombre) + ".";
    for (std::size_t k = 0; k < escalado.clases.size(); ++k)
        if (k >= releido.clases.size() || releido.clases[k] != escalado.clases[k])
            return "El fichero de escalado " + Comillas(fichero) + " no devolvería al leerlo la clase " +
                   ComillasVisibles(escalado.clases[k]) +
                   ": tiene caracteres que un fichero de texto de los programas no puede guardar.";
    // The loops above look only for what escalado holds, so surplus entries are caught here. A
    // last column named "x\nclase b" with no classes would be read back as the same column plus
    // one class.
    if (releido.columnas.size() != escalado.columnas.size() || releido.clases.size() != escalado.clases.size())
        return "El fichero de escalado " + Comillas(fichero) + " no se leería con las mismas columnas y clases.";
    return {};
}

} // namespace redes

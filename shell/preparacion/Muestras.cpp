/*
 * Turns a table of text cells into numeric samples for a network. Each column first gets a role,
 * from the request or by default; then the rows are read, and incomplete ones either stop the work
 * or are dropped. Class labels are gathered along the way and become indices at the end, because
 * the class list is known only after the last row. Errors travel as message strings, where empty
 * means success.
 */
#include "Muestras.h"

#include "DeteccionFormato.h"
#include "TextoVisible.h"
#include "common/LimitesRed.h"

#include <algorithm>
#include <map>
#include <optional>

namespace redes {

namespace {

enum class Papel { Entrada, Clase, Objetivo, Ignorada };

std::string Comillas(const std::string& texto)
{
    return "\"" + texto + "\"";
}

// A blank text returns early because substr would throw if given npos as its start.
std::string Recortado(std::string_view texto)
{
    const auto primero = texto.find_first_not_of(" \t\r\n");
    if (primero == std::string_view::npos)
        return {};
    return std::string(texto.substr(primero, texto.find_last_not_of(" \t\r\n") + 1 - primero));
}

// Clases distintas que se aceptan en una columna de clase sin más: con más
// de kMaximoClases, o con más de kClasesSinSospecha y más clases que media
// tabla (alguna clase tendría una sola muestra), es más probable que sea un
// identificador o una medida que una clase, y la red tendría una salida por
// cada una.
constexpr std::size_t kMaximoClases = 1000;
constexpr std::size_t kClasesSinSospecha = 10;

// With 11 classes, 21 rows are too few (22 > 21) and 22 are enough. Up to 10 classes pass whatever
// the number of rows.
bool DemasiadasClases(std::size_t clases, std::size_t filas)
{
    return clases > kMaximoClases || (clases > kClasesSinSospecha && 2 * clases > filas);
}

// Índice de la columna por su nombre o, si ningún nombre coincide, por su
// número desde 1.
std::optional<std::size_t> BuscarColumna(const Tabla& tabla, const std::string& columna)
{
    // Names win over numbers, so "3" finds a column named "3" before the third column. With
    // repeated names the first one is taken.
    const auto nombre = std::find(tabla.nombres.begin(), tabla.nombres.end(), columna);
    if (nombre != tabla.nombres.end())
        return static_cast<std::size_t>(nombre - tabla.nombres.begin());
    // At most nine digits, so the value fits even a 32-bit unsigned long and stoul cannot throw.
    if (columna.empty() || columna.find_first_not_of("0123456789") != std::string::npos || columna.size() > 9)
        return std::nullopt;
    const std::size_t numero = std::stoul(columna);
    if (numero == 0 || numero > tabla.nombres.size())
        return std::nullopt;
    return numero - 1;
}

std::string Asignar(const std::string& fichero, const Tabla& tabla, const std::string& columna, Papel papel,
                    std::vector<std::optional<Papel>>& papeles)
{
    const std::optional<std::size_t> j = BuscarColumna(tabla, columna);
    if (!j)
        return "La columna " + ComillasVisibles(columna) + " no está en el fichero " + Comillas(fichero) + ".";
    // A column named twice in the request is an error even if both roles are the same, or if one
    // mention is by name and the other by number.
    if (papeles[*j])
        return "La columna " + ComillasVisibles(columna) + " tiene más de un papel.";
    papeles[*j] = papel;
    return {};
}

// Sorts by value only if every label reads as a number with a decimal point: "2" then goes before
// "10", while as text "10" comes first. Equal values written differently, such as "1" and "1.0",
// fall back to text order and remain separate classes. Identical labels end up adjacent, which the
// later std::unique needs.
void OrdenarClases(std::vector<std::string>& clases)
{
    double a = 0;
    const bool numericas = std::all_of(clases.begin(), clases.end(),
                                       [&a](const std::string& c) { return LeerNumero(c, false, a); });
    std::sort(clases.begin(), clases.end(), [numericas](const std::string& x, const std::string& y) {
        double vx = 0;
        double vy = 0;
        if (numericas && LeerNumero(x, false, vx) && LeerNumero(y, false, vy) && vx != vy)
            return vx < vy;
        return x < y;
    });
}

} // namespace

// Returns an empty string on success. The result is reset at the start, and an error return may
// leave it partly filled, so it is usable only after success.
std::string ExtraerMuestras(const std::string& fichero, const Tabla& tabla, std::size_t salidasDeseadas,
                            const PeticionColumnas& peticion, Muestras& muestras,
                            const std::vector<std::string>* clasesFijas)
{
    muestras = {};
    const std::size_t columnas = tabla.nombres.size();
    std::vector<std::optional<Papel>> papeles(columnas);
    std::string error;
    if (!peticion.clase.empty())
        error = Asignar(fichero, tabla, peticion.clase, Papel::Clase, papeles);
    for (const std::string& c : peticion.objetivos)
        if (error.empty())
            error = Asignar(fichero, tabla, c, Papel::Objetivo, papeles);
    for (const std::string& c : peticion.ignoradas)
        if (error.empty())
            error = Asignar(fichero, tabla, c, Papel::Ignorada, papeles);
    if (!error.empty())
        return error;
    // Without a requested class or targets, the last salidasDeseadas columns become targets unless
    // already ignored: with 5 columns and 2 outputs, indices 3 and 4. The min keeps the unsigned
    // subtraction from wrapping.
    if (peticion.clase.empty() && peticion.objetivos.empty())
        for (std::size_t j = columnas - std::min(salidasDeseadas, columnas); j < columnas; ++j)
            if (!papeles[j])
                papeles[j] = Papel::Objetivo;

    // Both lists follow the order of the table, not that of the request, so the names and the
    // values of each sample line up.
    std::vector<std::size_t> entradas;
    std::vector<std::size_t> objetivos;
    std::optional<std::size_t> clase;
    for (std::size_t j = 0; j < columnas; ++j) {
        const Papel papel = papeles[j].value_or(Papel::Entrada);
        if (papel == Papel::Entrada)
            entradas.push_back(j), muestras.nombresEntradas.push_back(tabla.nombres[j]);
        else if (papel == Papel::Objetivo)
            objetivos.push_back(j), muestras.nombresObjetivos.push_back(tabla.nombres[j]);
        else if (papel == Papel::Clase)
            clase = j, muestras.nombreClase = tabla.nombres[j];
    }
    if (entradas.empty())
        return "No queda ninguna columna de entrada en el fichero " + Comillas(fichero) + ".";
    if (entradas.size() > kMaximoEntradas)
        return "El fichero " + Comillas(fichero) + " da " + std::to_string(entradas.size()) +
               " columnas de entrada y una red admite como mucho " + std::to_string(kMaximoEntradas) + ".";

    const bool coma = tabla.formato.comaDecimal;
    std::vector<std::string> etiquetas;
    for (std::size_t i = 0; i < tabla.filas.size(); ++i) {
        const FilasTabla::Fila fila = tabla.filas[i];
        const auto falta = [&](std::size_t j) {
            return "Falta el valor de la columna " + std::to_string(j + 1) + " (" + ComillasVisibles(tabla.nombres[j]) +
                   ") en la línea " + std::to_string(tabla.lineas[i]) + " del fichero " + Comillas(fichero) + ".";
        };
        bool incompleta = false;
        std::string motivo;
        // An empty cell only marks the row and keeps the first reason, while text that is not a
        // number ends the extraction at once, even when incomplete rows are to be dropped. The 0
        // stored for an empty cell never reaches the samples, since that row is not kept.
        const auto leer = [&](const std::vector<std::size_t>& cuales, std::vector<double>& destino) {
            for (std::size_t j : cuales) {
                double valor = 0;
                if (CeldaVacia(fila[j])) {
                    incompleta = true;
                    if (motivo.empty())
                        motivo = falta(j);
                } else if (!LeerNumero(fila[j], coma, valor)) {
                    return "El fichero " + Comillas(fichero) + " tiene en la línea " +
                           std::to_string(tabla.lineas[i]) + ", columna " + std::to_string(j + 1) + " (" +
                           ComillasVisibles(tabla.nombres[j]) + "), el texto " + ComillasVisibles(Recortado(fila[j])) +
                           ", que no es un número.";
                }
                destino.push_back(valor);
            }
            return std::string();
        };
        std::vector<double> x;
        std::vector<double> t;
        if (std::string texto = leer(entradas, x); !texto.empty())
            return texto;
        if (std::string texto = leer(objetivos, t); !texto.empty())
            return texto;
        if (clase && CeldaVacia(fila[*clase])) {
            incompleta = true;
            if (motivo.empty())
                motivo = falta(*clase);
        }
        // Decided after inputs, targets and class have been looked at, so a bad text in any input
        // or target is reported before a gap in the same row.
        if (incompleta) {
            if (!peticion.quitarIncompletas)
                return motivo;
            ++muestras.quitadas;
            continue;
        }
        muestras.entradas.push_back(std::move(x));
        muestras.objetivos.push_back(std::move(t));
        if (clase) {
            // Added only for rows that are kept, so etiquetas[i] belongs to sample i, and so will
            // claseDe[i].
            etiquetas.push_back(Recortado(fila[*clase]));
            // En los ficheros de salida cada clase ocupa una línea.
            if (etiquetas.back().find('\n') != std::string::npos)
                return "El fichero " + Comillas(fichero) + " tiene en la línea " + std::to_string(tabla.lineas[i]) +
                       ", columna " + std::to_string(*clase + 1) + " (" + ComillasVisibles(tabla.nombres[*clase]) +
                       "), la clase " + ComillasVisibles(etiquetas.back()) +
                       ", con un salto de línea entre comillas: una clase no puede ocupar más de una línea.";
        }
    }
    if (muestras.entradas.empty())
        return "No queda ninguna fila completa en el fichero " + Comillas(fichero) + ".";
    if (!clase)
        return {};

    // Fixed classes keep their given order, which sets the indices, and skip the checks on too few
    // or too many classes: a file with a single class is accepted here.
    if (clasesFijas != nullptr) {
        muestras.clases = *clasesFijas;
    } else {
        muestras.clases = etiquetas;
        OrdenarClases(muestras.clases);
        muestras.clases.erase(std::unique(muestras.clases.begin(), muestras.clases.end()), muestras.clases.end());
        if (muestras.clases.size() < 2)
            return "La columna de clase " + ComillasVisibles(muestras.nombreClase) + " del fichero " +
                   Comillas(fichero) + " sólo tiene la clase " + ComillasVisibles(muestras.clases.front()) + ".";
        if (DemasiadasClases(muestras.clases.size(), etiquetas.size()))
            return "La columna " + ComillasVisibles(muestras.nombreClase) + " del fichero " + Comillas(fichero) +
                   " tiene " + std::to_string(muestras.clases.size()) + " valores distintos en " +
                   std::to_string(etiquetas.size()) + " filas: ¿es de verdad la columna de clase? Se admiten " +
                   "como mucho " + std::to_string(kMaximoClases) + " clases, y no más que la mitad de las filas.";
    }
    if (muestras.SalidasDeseadas() > kMaximoSalidas)
        return "El fichero " + Comillas(fichero) + " da " + std::to_string(muestras.SalidasDeseadas()) +
               " salidas deseadas y una red admite como mucho " + std::to_string(kMaximoSalidas) + ".";
    std::map<std::string, std::size_t> indice;
    // emplace keeps the first index if a fixed list repeats a label.
    for (std::size_t k = 0; k < muestras.clases.size(); ++k)
        indice.emplace(muestras.clases[k], k);
    for (const std::string& etiqueta : etiquetas) {
        const auto k = indice.find(etiqueta);
        // Can happen only with fixed classes, because otherwise the list was built from these same
        // labels.
        if (k == indice.end())
            return "La clase " + ComillasVisibles(etiqueta) + " del fichero " + Comillas(fichero) +
                   " no está entre las del escalado.";
        muestras.claseDe.push_back(k->second);
    }
    return {};
}

} // namespace redes

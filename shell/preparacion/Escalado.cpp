#include "Escalado.h"

#include "common/LectorLineas.h"
#include "plataforma/Cp1252.h"
#include "plataforma/FormatoC.h"
#include "plataforma/FicheroLectura.h"

#include <charconv>
#include <cmath>

namespace redes {

namespace {

constexpr const char* kNombres[] = {"ninguno", "0-1", "menos1-1", "tipificado"};

std::string Comillas(const std::string& texto)
{
    return "\"" + texto + "\"";
}

// Siguiente palabra de la línea (hasta un espacio); la línea sigue tras él.
std::string_view Palabra(std::string_view& linea)
{
    const std::size_t espacio = linea.find(' ');
    const std::string_view palabra = linea.substr(0, espacio);
    linea = espacio == std::string_view::npos ? std::string_view() : linea.substr(espacio + 1);
    return palabra;
}

bool Real(std::string_view texto, double& valor)
{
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

Escalado AjustarEscalado(const Muestras& muestras, const std::vector<std::size_t>& entrenamiento, TipoEscalado tipo)
{
    Escalado escalado;
    escalado.clases = muestras.clases;
    for (std::size_t j = 0; j < muestras.nombresEntradas.size(); ++j) {
        EscaladoColumna columna{muestras.nombresEntradas[j], tipo, 0, 1};
        if (tipo == TipoEscalado::Tipificado) {
            double suma = 0;
            for (std::size_t s : entrenamiento)
                suma += muestras.entradas[s][j];
            const double n = static_cast<double>(entrenamiento.size());
            columna.a = suma / n;
            double cuadrados = 0;
            for (std::size_t s : entrenamiento)
                cuadrados += (muestras.entradas[s][j] - columna.a) * (muestras.entradas[s][j] - columna.a);
            columna.b = std::sqrt(cuadrados / n);
        } else if (tipo != TipoEscalado::Ninguno) {
            columna.a = columna.b = muestras.entradas[entrenamiento.front()][j];
            for (std::size_t s : entrenamiento) {
                columna.a = std::min(columna.a, muestras.entradas[s][j]);
                columna.b = std::max(columna.b, muestras.entradas[s][j]);
            }
        }
        escalado.columnas.push_back(columna);
    }
    return escalado;
}

double Escalar(const EscaladoColumna& c, double x)
{
    switch (c.tipo) {
    case TipoEscalado::Ninguno:
        return x;
    case TipoEscalado::CeroUno:
        return c.b == c.a ? 0.0 : (x - c.a) / (c.b - c.a);
    case TipoEscalado::MenosUnoUno:
        return c.b == c.a ? 0.0 : 2.0 * (x - c.a) / (c.b - c.a) - 1.0;
    case TipoEscalado::Tipificado:
        return c.b == 0.0 ? 0.0 : (x - c.a) / c.b;
    }
    return x;
}

void AplicarEscalado(const Escalado& escalado, Muestras& muestras)
{
    for (std::vector<double>& x : muestras.entradas)
        for (std::size_t j = 0; j < x.size() && j < escalado.columnas.size(); ++j)
            x[j] = Escalar(escalado.columnas[j], x[j]);
}

std::string TextoEscalado(const Escalado& escalado)
{
    std::string texto = "/ escalado de las entradas: tipo, dos números y nombre de la columna; después, las clases\n";
    for (const EscaladoColumna& c : escalado.columnas)
        texto += FormatoC("%s %.17g %.17g ", NombreTipoEscalado(c.tipo), c.a, c.b) + c.nombre + "\n";
    for (const std::string& clase : escalado.clases)
        texto += "clase " + clase + "\n";
    return texto;
}

std::string LeerEscalado(const std::string& fichero, Escalado& escalado)
{
    escalado = {};
    CLectorLineas lector;
    if (!lector.Abrir(fichero))
        return lector.Motivo().empty() ? "No se puede abrir el fichero de escalado " + Comillas(fichero) + "."
                                       : lector.Motivo();
    std::string_view linea;
    std::size_t numero = 0;
    while (lector.SiguienteLineaDatos(linea)) {
        ++numero;
        const std::string utf8 = Cp1252AUtf8(std::string(linea));
        std::string_view resto = utf8;
        const std::string tipo(Palabra(resto));
        if (tipo == "clase") {
            escalado.clases.emplace_back(resto);
            continue;
        }
        EscaladoColumna columna;
        const std::optional<TipoEscalado> conocido = TipoEscaladoDeNombre(tipo);
        if (!conocido || !escalado.clases.empty() || !Real(Palabra(resto), columna.a) ||
            !Real(Palabra(resto), columna.b))
            return "El fichero de escalado " + Comillas(fichero) + " no se entiende en su línea de datos " +
                   std::to_string(numero) + ".";
        columna.tipo = *conocido;
        columna.nombre = std::string(resto);
        escalado.columnas.push_back(columna);
    }
    if (!lector.Motivo().empty())
        return lector.Motivo();
    if (escalado.columnas.empty())
        return "El fichero de escalado " + Comillas(fichero) + " no tiene ninguna columna.";
    return {};
}

} // namespace redes

#include "LecturaTabla.h"

#include "DeteccionFormato.h"
#include "common/CConjuntoDatos.h"
#include "common/LectorLineas.h"
#include "plataforma/FicheroLectura.h"
#include "plataforma/RazonSistema.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>

namespace redes {

namespace {

std::string Comillas(const std::string& texto)
{
    return "\"" + texto + "\"";
}

// Lo que va juntando el analizador de libcsv mientras recorre el texto.
struct Recogida {
    const FormatoTabla* formato = nullptr;
    std::vector<std::string> fila;
    std::size_t lineaActual = 1;
    Tabla* tabla = nullptr;
};

void AlAcabarCelda(void* datos, std::size_t largo, void* contexto)
{
    auto& recogida = *static_cast<Recogida*>(contexto);
    // Con rachas de espacios, cada espacio de más da una celda vacía sin
    // comillas, que libcsv entrega como nula: no es una celda.
    if (datos == nullptr) {
        if (recogida.formato->separador == ' ')
            return;
        recogida.fila.emplace_back();
        return;
    }
    recogida.fila.emplace_back(static_cast<const char*>(datos), largo);
}

void AlAcabarFila(int, void* contexto)
{
    auto& recogida = *static_cast<Recogida*>(contexto);
    if (recogida.fila.empty())
        return;
    // La fila empieza tantas líneas antes como saltos llevan sus celdas.
    std::size_t saltos = 0;
    for (const std::string& celda : recogida.fila)
        saltos += static_cast<std::size_t>(std::count(celda.begin(), celda.end(), '\n'));
    recogida.tabla->filas.push_back(std::move(recogida.fila));
    recogida.tabla->lineas.push_back(recogida.lineaActual - std::min(saltos, recogida.lineaActual - 1));
    recogida.fila.clear();
}

int SoloEspacio(unsigned char c)
{
    return c == ' ' ? 1 : 0;
}

int SoloTabulador(unsigned char c)
{
    return c == '\t' ? 1 : 0;
}

int EspacioOTabulador(unsigned char c)
{
    return c == ' ' || c == '\t' ? 1 : 0;
}

// Línea de las comillas que quedan abiertas al final del texto (unas
// comillas dobles dentro de un campo abren y cierran seguidas).
std::size_t LineaComillasAbiertas(std::string_view texto)
{
    std::size_t linea = 1;
    std::size_t apertura = 1;
    bool abiertas = false;
    for (char c : texto) {
        if (c == '"') {
            abiertas = !abiertas;
            if (abiertas)
                apertura = linea;
        } else if (c == '\n') {
            ++linea;
        }
    }
    return apertura;
}

// Separa el texto en filas y celdas con libcsv, una línea cada vez para
// saber en cuál está cada fila. Vacío si fue bien.
std::string Separar(const std::string& fichero, std::string_view texto, Tabla& tabla)
{
    csv_parser analizador;
    if (csv_init(&analizador, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0)
        throw std::bad_alloc();
    csv_set_delim(&analizador, static_cast<unsigned char>(tabla.formato.separador));
    // Alrededor de cada celda se recortan los espacios y tabuladores que no
    // son el separador.
    const char separador = tabla.formato.separador;
    csv_set_space_func(&analizador, separador == ' '    ? SoloTabulador
                                    : separador == '\t' ? SoloEspacio
                                                        : EspacioOTabulador);
    Recogida recogida{&tabla.formato, {}, 1, &tabla};
    std::string error;
    for (std::size_t inicio = 0; inicio < texto.size() && error.empty();) {
        const std::size_t salto = texto.find('\n', inicio);
        const std::size_t fin = salto == std::string_view::npos ? texto.size() : salto + 1;
        if (csv_parse(&analizador, texto.data() + inicio, fin - inicio, AlAcabarCelda, AlAcabarFila, &recogida) !=
            fin - inicio)
            error = "El fichero " + Comillas(fichero) + " tiene unas comillas mal puestas en la línea " +
                    std::to_string(recogida.lineaActual) + ".";
        else if (salto != std::string_view::npos)
            ++recogida.lineaActual;
        inicio = fin;
    }
    if (error.empty() && csv_fini(&analizador, AlAcabarCelda, AlAcabarFila, &recogida) != 0)
        error = "El fichero " + Comillas(fichero) + " tiene unas comillas sin cerrar desde la línea " +
                std::to_string(LineaComillasAbiertas(texto)) + ".";
    csv_free(&analizador);
    return error;
}

std::string Numero(std::size_t n)
{
    return std::to_string(n);
}

std::string TextoValor(double valor)
{
    char texto[32];
    const auto resultado = std::to_chars(texto, texto + sizeof texto, valor);
    return std::string(texto, resultado.ptr);
}

// Un fichero de datos de los programas: entradas y salidas deseadas de
// cada muestra, en columnas numeradas.
ResultadoTabla TablaDeConjunto(const std::string& fichero, bool conSalidas)
{
    ResultadoTabla resultado;
    CConjuntoDatos datos(conSalidas);
    const InformeLectura informe =
        CConjuntoDatos::EsBinario(fichero) ? datos.Leer(fichero) : datos.LeerASCII(fichero);
    if (!informe.valido) {
        resultado.error = !informe.motivo.empty() ? informe.motivo
                                                   : "No se puede leer el fichero " + Comillas(fichero) + ".";
        return resultado;
    }
    const std::uint32_t nSalidas = datos.m_bConSalidas ? datos.m_nSalidas : 0;
    Tabla& tabla = resultado.tabla;
    tabla.formato.separador = ' ';
    for (std::uint32_t j = 0; j < datos.m_nEntradas + nSalidas; ++j)
        tabla.nombres.push_back(Numero(j + 1));
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        std::vector<std::string> fila;
        for (std::uint32_t j = 0; j < datos.m_nEntradas; ++j)
            fila.push_back(TextoValor(datos.m_Entradas.m_ppFilas[s][j]));
        for (std::uint32_t j = 0; j < nSalidas; ++j)
            fila.push_back(TextoValor(datos.m_Salidas.m_ppFilas[s][j]));
        tabla.filas.push_back(std::move(fila));
        tabla.lineas.push_back(s + 1);
    }
    resultado.salidasDeseadas = nSalidas;
    return resultado;
}

// Un ASCII de los programas: empieza por un comentario o alterna líneas de
// entradas y de salidas de distinto largo. Con salidas si lo segundo.
bool EsConjuntoASCII(std::string_view texto, bool& conSalidas)
{
    std::vector<std::string_view> lineas;
    bool comentario = false;
    for (std::size_t inicio = 0; inicio < texto.size() && lineas.size() < 2;) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string_view::npos)
            fin = texto.size();
        const std::string_view linea = texto.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.front() == '/')
            comentario = comentario || lineas.empty();
        else if (!CeldaVacia(linea))
            lineas.push_back(linea);
        inicio = fin + 1;
    }
    conSalidas = lineas.size() == 2 && ContarValores(lineas[0]) != ContarValores(lineas[1]);
    if (comentario)
        return true;
    // Sin comentario, sólo números separados por espacios o tabuladores.
    for (std::string_view linea : lineas) {
        if (linea.find_first_of(",;\"") != std::string_view::npos)
            return false;
        std::size_t inicio = linea.find_first_not_of(" \t\r");
        double valor = 0;
        while (inicio != std::string_view::npos) {
            const std::size_t fin = std::min(linea.find_first_of(" \t\r", inicio), linea.size());
            if (!LeerNumero(linea.substr(inicio, fin - inicio), false, valor))
                return false;
            inicio = linea.find_first_not_of(" \t\r", fin);
        }
    }
    return conSalidas;
}

} // namespace

ResultadoTabla LeerTablaDeTexto(const std::string& fichero, std::string_view texto)
{
    ResultadoTabla resultado;
    Tabla& tabla = resultado.tabla;
    tabla.formato = DetectarSeparador(texto);
    resultado.error = Separar(fichero, texto, tabla);
    if (!resultado.error.empty())
        return resultado;
    if (!tabla.filas.empty() && EsCabecera(tabla.filas[0], tabla.filas.size() > 1 ? tabla.filas[1] : std::vector<std::string>(),
                                           tabla.formato.comaDecimal)) {
        tabla.formato.conCabecera = true;
        tabla.nombres = std::move(tabla.filas.front());
        tabla.filas.erase(tabla.filas.begin());
        tabla.lineas.erase(tabla.lineas.begin());
    }
    if (tabla.filas.empty()) {
        resultado.error = "El fichero " + Comillas(fichero) + " no tiene filas de datos.";
        return resultado;
    }
    const std::size_t columnas = tabla.formato.conCabecera ? tabla.nombres.size() : tabla.filas[0].size();
    for (std::size_t i = 0; i < tabla.filas.size(); ++i)
        if (tabla.filas[i].size() != columnas) {
            resultado.error = "El fichero " + Comillas(fichero) + " tiene " + Numero(tabla.filas[i].size()) +
                              " columnas en la línea " + Numero(tabla.lineas[i]) + " y " + Numero(columnas) +
                              (tabla.formato.conCabecera ? " en la cabecera." : " en la primera fila.");
            return resultado;
        }
    tabla.nombres.resize(columnas);
    for (std::size_t j = 0; j < columnas; ++j) {
        std::string& nombre = tabla.nombres[j];
        const auto primero = nombre.find_first_not_of(" \t\r\n");
        nombre = primero == std::string::npos ? std::string()
                                              : nombre.substr(primero, nombre.find_last_not_of(" \t\r\n") + 1 - primero);
        if (nombre.empty())
            nombre = Numero(j + 1);
    }
    return resultado;
}

ResultadoTabla LeerTabla(const std::string& fichero)
{
    if (CConjuntoDatos::EsBinario(fichero))
        return TablaDeConjunto(fichero, true);
    ResultadoTabla resultado;
    CFicheroLectura entrada;
    switch (entrada.Abrir(fichero)) {
    case CFicheroLectura::Apertura::Abierto:
        break;
    case CFicheroLectura::Apertura::NoRegular:
        resultado.error = MensajeNoRegular(fichero);
        return resultado;
    case CFicheroLectura::Apertura::NoSePuedeAbrir:
        resultado.error = "No se puede abrir el fichero " + Comillas(fichero) + ": " + RazonSistema(errno) + ".";
        return resultado;
    }
    std::string texto(entrada.Tamano(), '\0');
    texto.resize(entrada.Leer(texto.data(), texto.size()));
    bool conSalidas = false;
    if (EsConjuntoASCII(texto, conSalidas))
        return TablaDeConjunto(fichero, conSalidas);
    return LeerTablaDeTexto(fichero, texto);
}

} // namespace redes

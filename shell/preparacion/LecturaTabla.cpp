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
    std::size_t lineaActual = 1;
    Tabla* tabla = nullptr;
    // Una fila pasó de kMaximoColumnasTabla: no se guardan más celdas.
    bool demasiadasColumnas = false;
};

void AlAcabarCelda(void* datos, std::size_t largo, void* contexto)
{
    auto& recogida = *static_cast<Recogida*>(contexto);
    // Con rachas de espacios, cada espacio de más da una celda vacía sin
    // comillas, que libcsv entrega como nula: no es una celda.
    if (datos == nullptr && recogida.formato->separador == ' ')
        return;
    if (recogida.tabla->filas.CeldasEnCurso() == kMaximoColumnasTabla) {
        recogida.demasiadasColumnas = true;
        return;
    }
    recogida.tabla->filas.AnadirCelda(datos == nullptr ? std::string_view()
                                                       : std::string_view(static_cast<const char*>(datos), largo));
}

void AlAcabarFila(int, void* contexto)
{
    auto& recogida = *static_cast<Recogida*>(contexto);
    FilasTabla& filas = recogida.tabla->filas;
    if (filas.CeldasEnCurso() == 0)
        return;
    // La fila empieza tantas líneas antes como saltos llevan sus celdas.
    const std::string_view texto = filas.TextoEnCurso();
    const auto saltos = static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n'));
    filas.AcabarFila();
    recogida.tabla->lineas.push_back(recogida.lineaActual - std::min(saltos, recogida.lineaActual - 1));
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

// Trozos en que se da el texto a libcsv: tras cada uno se mira si la fila ya
// tiene demasiadas columnas, antes de que una línea de comas llene la memoria.
constexpr std::size_t kTrozo = std::size_t{64} << 10;

// Separa el texto en filas y celdas con libcsv a medida que llega, una línea
// (o un trozo de ella) cada vez para saber en cuál está cada fila. Aplica el
// límite de línea de los lectores de los programas y el de columnas.
class CSeparacion {
public:
    CSeparacion(const std::string& fichero, Tabla& tabla) : m_fichero(fichero)
    {
        if (csv_init(&m_analizador, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0)
            throw std::bad_alloc();
        csv_set_delim(&m_analizador, static_cast<unsigned char>(tabla.formato.separador));
        // libcsv agranda la celda en curso de tanto en tanto: con su paso de
        // 128 bytes, una celda de megas se copiaba miles de veces.
        csv_set_blk_size(&m_analizador, kTrozo);
        // Alrededor de cada celda se recortan los espacios y tabuladores que
        // no son el separador.
        const char separador = tabla.formato.separador;
        csv_set_space_func(&m_analizador, separador == ' '    ? SoloTabulador
                                          : separador == '\t' ? SoloEspacio
                                                              : EspacioOTabulador);
        m_recogida = {&tabla.formato, 1, &tabla, false};
    }
    ~CSeparacion() { csv_free(&m_analizador); }
    CSeparacion(const CSeparacion&) = delete;
    CSeparacion& operator=(const CSeparacion&) = delete;

    // La parte siguiente del texto; false si ya no se puede seguir (Error()).
    bool Anadir(std::string_view texto)
    {
        while (!texto.empty() && m_error.empty()) {
            const std::size_t salto = texto.substr(0, kTrozo).find('\n');
            const std::size_t largo = salto == std::string_view::npos ? std::min(texto.size(), kTrozo) : salto + 1;
            Trozo(texto.substr(0, largo));
            texto.remove_prefix(largo);
        }
        return m_error.empty();
    }

    // El final del texto; vacío si todo fue bien, si no el mensaje.
    std::string Acabar()
    {
        if (m_error.empty() && csv_fini(&m_analizador, AlAcabarCelda, AlAcabarFila, &m_recogida) != 0)
            m_error = "El fichero " + Comillas(m_fichero) + " tiene unas comillas sin cerrar desde la línea " +
                      std::to_string(m_lineaComillas) + ".";
        return m_error;
    }

private:
    void Trozo(std::string_view trozo)
    {
        m_largoLinea += trozo.size();
        if (m_largoLinea > kMaximoLinea) {
            m_error = MensajeLineaLarga(m_fichero);
            return;
        }
        // Línea de las comillas que quedan abiertas (unas comillas dobles
        // dentro de un campo abren y cierran seguidas).
        for (char c : trozo)
            if (c == '"') {
                m_entreComillas = !m_entreComillas;
                if (m_entreComillas)
                    m_lineaComillas = m_recogida.lineaActual;
            }
        if (csv_parse(&m_analizador, trozo.data(), trozo.size(), AlAcabarCelda, AlAcabarFila, &m_recogida) !=
            trozo.size()) {
            m_error = "El fichero " + Comillas(m_fichero) + " tiene unas comillas mal puestas en la línea " +
                      std::to_string(m_recogida.lineaActual) + ".";
            return;
        }
        if (m_recogida.demasiadasColumnas) {
            m_error = "El fichero " + Comillas(m_fichero) + " tiene más de " + std::to_string(kMaximoColumnasTabla) +
                      " columnas en la línea " + std::to_string(m_recogida.lineaActual) +
                      ": una red admite como mucho " + std::to_string(kMaximoEntradas) + " entradas y " +
                      std::to_string(kMaximoSalidas) + " salidas.";
            return;
        }
        if (trozo.back() == '\n') {
            ++m_recogida.lineaActual;
            m_largoLinea = 0;
        }
    }

    const std::string& m_fichero;
    csv_parser m_analizador;
    Recogida m_recogida;
    std::string m_error;
    std::size_t m_largoLinea = 0;
    bool m_entreComillas = false;
    std::size_t m_lineaComillas = 1;
};

// Sin la marca de orden de bytes de UTF-8 que ponen algunas hojas de cálculo:
// se quedaría en el nombre de la primera columna.
std::string_view SinMarcaUtf8(std::string_view texto)
{
    constexpr std::string_view kMarca = "\xEF\xBB\xBF";
    if (texto.substr(0, kMarca.size()) == kMarca)
        texto.remove_prefix(kMarca.size());
    return texto;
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
        for (std::uint32_t j = 0; j < datos.m_nEntradas; ++j)
            tabla.filas.AnadirCelda(TextoValor(datos.m_Entradas.m_ppFilas[s][j]));
        for (std::uint32_t j = 0; j < nSalidas; ++j)
            tabla.filas.AnadirCelda(TextoValor(datos.m_Salidas.m_ppFilas[s][j]));
        tabla.filas.AcabarFila();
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

// El nombre de una columna en una línea: un salto entre comillas en la
// cabecera pasa a un espacio, como se escribe en los ficheros de salida.
std::string NombreDeColumna(const std::string& celda, std::size_t j)
{
    std::string nombre;
    for (char c : celda)
        if (c != '\r' && c != '\n')
            nombre += c;
        else if (nombre.empty() || nombre.back() != ' ')
            nombre += ' ';
    const auto primero = nombre.find_first_not_of(" \t");
    if (primero == std::string::npos)
        return Numero(j + 1);
    return nombre.substr(primero, nombre.find_last_not_of(" \t") + 1 - primero);
}

// La tabla a partir del comienzo del texto, del que sale el formato, y de lo
// que siga: seguir(separacion) le añade el resto.
template <class Seguir>
ResultadoTabla AnalizarTexto(const std::string& fichero, std::string_view inicio, Seguir&& seguir)
{
    ResultadoTabla resultado;
    Tabla& tabla = resultado.tabla;
    inicio = SinMarcaUtf8(inicio);
    tabla.formato = DetectarSeparador(inicio);
    {
        CSeparacion separacion(fichero, tabla);
        if (separacion.Anadir(inicio))
            seguir(separacion);
        resultado.error = separacion.Acabar();
    }
    if (!resultado.error.empty())
        return resultado;
    if (!tabla.filas.empty() &&
        EsCabecera(tabla.filas[0].Copia(), tabla.filas.size() > 1 ? tabla.filas[1].Copia() : std::vector<std::string>(),
                   tabla.formato.comaDecimal)) {
        tabla.formato.conCabecera = true;
        tabla.nombres = tabla.filas[0].Copia();
        tabla.filas.QuitarPrimera();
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
    for (std::size_t j = 0; j < columnas; ++j)
        tabla.nombres[j] = NombreDeColumna(tabla.nombres[j], j);
    return resultado;
}

// Bloques en que se lee el fichero.
constexpr std::size_t kBloque = std::size_t{1} << 20;

// El comienzo del fichero que decide su formato: las líneas que mira la
// detección, sin pasar del límite de una línea (el resto se lee después).
std::string LeerComienzo(CFicheroLectura& entrada)
{
    std::string inicio;
    std::size_t saltos = 0;
    while (saltos <= kFilasDeteccion && inicio.size() <= kMaximoLinea) {
        const std::size_t antes = inicio.size();
        inicio.resize(antes + kBloque);
        inicio.resize(antes + entrada.Leer(inicio.data() + antes, kBloque));
        if (inicio.size() == antes)
            break;
        saltos += static_cast<std::size_t>(std::count(inicio.begin() + static_cast<std::ptrdiff_t>(antes), inicio.end(), '\n'));
    }
    return inicio;
}

} // namespace

ResultadoTabla LeerTablaDeTexto(const std::string& fichero, std::string_view texto)
{
    return AnalizarTexto(fichero, texto, [](CSeparacion&) {});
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
    // Se lee por bloques: en memoria queda la tabla, no el fichero entero.
    const std::string inicio = LeerComienzo(entrada);
    bool conSalidas = false;
    if (EsConjuntoASCII(inicio, conSalidas))
        return TablaDeConjunto(fichero, conSalidas);
    return AnalizarTexto(fichero, inicio, [&entrada](CSeparacion& separacion) {
        std::string bloque(kBloque, '\0');
        for (;;) {
            const std::size_t leidos = entrada.Leer(bloque.data(), bloque.size());
            if (leidos == 0 || !separacion.Anadir(std::string_view(bloque.data(), leidos)))
                return;
        }
    });
}

} // namespace redes

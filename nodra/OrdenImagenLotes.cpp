/*
 * Writes one layer of a map as an image or as a table of values, run from the command line. Imagen
 * drives it: it first checks the options that need no map, then opens the document, and only then
 * checks the origin against the map size, computes the layer and gathers the class borders. These
 * checking and computing steps return an empty optional on failure and leave the reason in one
 * shared error string. Escribir is reached only when they have all succeeded, so a rejected
 * request leaves the output file untouched.
 */
#include "OrdenImagenLotes.h"

#include "BordesClases.h"
#include "CNodraDoc.h"
#include "CapasDocumento.h"
#include "FormatoCapa.h"
#include "OrigenMapa.h"
#include "PaletaCapas.h"
#include "TextoCsvCapa.h"

#include "plataforma/CIntercambioDatos.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/Interfaz.h"
#include "shell/Exportaciones.h"
#include "shell/lotes/OpcionesLotes.h"

#ifdef REDES_VENTANAS
#include "qt/ImagenCapa.h"
#endif

#include <optional>
#include <vector>

namespace redes::nodra {

namespace {

// Píxeles por celda que se admiten (el PNG tiene además su lado máximo).
constexpr std::uint32_t kEscalaMaxima = 1000;

// The options once checked. The initial values are what applies when an option is left out; an
// empty origen is turned into neuron 0,0 by OrigenEnMapa.
struct OpcionesImagen {
    std::string salida;
    FormatoCapa formato = FormatoCapa::Csv;
    PeticionCapa peticion;
    std::optional<PosicionNeurona> origen;
    std::uint32_t escala = kEscalaImagen;
    Paleta paleta = Paleta::Grises;
    bool bordes = false;
};

// Splits at the first comma: "3,5" gives row 3 and column 5, while "3" gives nullopt. It knows
// nothing of the map size, which OrigenEnMapa checks once the document is open.
std::optional<PosicionNeurona> LeerOrigen(const std::string& texto)
{
    const std::size_t coma = texto.find(',');
    PosicionNeurona origen{};
    // The npos test has to come first: with no comma, coma + 1 would wrap round to 0 and the
    // column would be read from the whole text.
    if (coma == std::string::npos || !LeerEnteroSinSigno(texto.substr(0, coma), origen.fila) ||
        !LeerEnteroSinSigno(texto.substr(coma + 1), origen.columna))
        return std::nullopt;
    return origen;
}

// Lo que se puede comprobar sin abrir el mapa; el motivo en error si no vale.
std::optional<OpcionesImagen> LeerOpciones(const CLineaOrdenes& linea, const std::string& salida,
                                           const std::string& capa, std::string& error)
{
    OpcionesImagen opciones;
    opciones.salida = salida;
    const std::optional<FormatoCapa> formato = FormatoCapaDeNombre(salida);
    if (!formato) {
        error = "el fichero de salida ha de acabar en .png, .svg o .csv: " + salida;
        return std::nullopt;
    }
    opciones.formato = *formato;
#ifndef REDES_VENTANAS
    // Refusing image formats here keeps Escribir out of its else branch, which is empty in a build
    // without windows and would fail with no reason in error.
    if (*formato != FormatoCapa::Csv) {
        error = "este nodra se compiló sin ventanas y sólo escribe capas en .csv, no en .png ni en .svg";
        return std::nullopt;
    }
#endif
    const std::optional<TipoCapa> tipo = TipoCapaDeNombre(capa);
    if (!tipo) {
        error = "no hay capa \"" + capa + "\": ha de ser etiquetas, umatriz, aciertos o componente";
        return std::nullopt;
    }
    opciones.peticion.tipo = *tipo;
    const std::optional<std::string> componente = linea.Valor("--componente");
    if (*tipo == TipoCapa::Componente && !componente) {
        error = "la capa componente necesita --componente K (K desde 1)";
        return std::nullopt;
    }
    // Together with the check above, this leaves componente with a value exactly when the layer is
    // Componente, so the reading below needs no further test of the type.
    if (*tipo != TipoCapa::Componente && componente) {
        error = "--componente sólo vale con --capa componente";
        return std::nullopt;
    }
    // The map is not open yet, so this step can't compare K with the number of components.
    if (componente && !LeerEnteroSinSigno(*componente, opciones.peticion.componente)) {
        error = "--componente necesita un número entero desde 1: " + *componente;
        return std::nullopt;
    }
    if (const std::optional<std::string> datos = linea.Valor("--datos")) {
        if (*tipo != TipoCapa::Aciertos) {
            error = "--datos sólo vale con --capa aciertos";
            return std::nullopt;
        }
        opciones.peticion.ficheroDatos = *datos;
    }
    if (const std::optional<std::string> origen = linea.Valor("--origen")) {
        // Inside this block an empty result means text that can't be read. An option left out
        // never gets here and also leaves origen empty, but that is valid.
        opciones.origen = LeerOrigen(*origen);
        if (!opciones.origen) {
            error = "--origen necesita FILA,COLUMNA, dos enteros desde 0: " + *origen;
            return std::nullopt;
        }
    }
    if (const std::optional<std::string> escala = linea.Valor("--escala")) {
        // The value is read straight into opciones.escala and its range is looked at only if the
        // reading worked: 1 and 1000 pass, 0 and 1001 are rejected.
        if (!LeerEnteroSinSigno(*escala, opciones.escala) || opciones.escala < 1 || opciones.escala > kEscalaMaxima) {
            error = "--escala necesita los píxeles por celda, un entero de 1 a " + std::to_string(kEscalaMaxima) +
                    ": " + *escala;
            return std::nullopt;
        }
    }
    if (const std::optional<std::string> paleta = linea.Valor("--paleta")) {
        if (*paleta != "grises" && *paleta != "color") {
            error = "--paleta ha de ser grises o color: " + *paleta;
            return std::nullopt;
        }
        opciones.paleta = *paleta == "grises" ? Paleta::Grises : Paleta::Color;
    }
    opciones.bordes = linea.Tiene("--bordes");
    // A .csv with --bordes is an error, whereas --escala and --paleta are accepted with it and
    // have no effect, since Escribir hands them only to the image branch.
    if (opciones.bordes && opciones.formato == FormatoCapa::Csv) {
        error = "--bordes sólo vale con una salida .png o .svg: un .csv lleva los valores de la capa, sin dibujo";
        return std::nullopt;
    }
    return opciones;
}

// El origen dado, si cae en el mapa.
std::optional<OrigenMapa> OrigenEnMapa(const CNodraDoc& doc, const std::optional<PosicionNeurona>& origen,
                                       std::string& error)
{
    // An absent origin is not a failure: it gives the default 0,0. Only nullopt as the result
    // means an error.
    if (!origen)
        return OrigenMapa{};
    // Positions count from 0, so with 10 rows the last one accepted is 9. Row 10 is refused, not
    // wrapped round the torus to row 0.
    if (origen->fila >= doc.Filas() || origen->columna >= doc.Columnas()) {
        error = "--origen " + std::to_string(origen->fila) + "," + std::to_string(origen->columna) +
                " cae fuera del mapa de " + std::to_string(doc.Filas()) + " × " + std::to_string(doc.Columnas()) +
                ": la fila va de 0 a " + std::to_string(doc.Filas() - 1) + " y la columna de 0 a " +
                std::to_string(doc.Columnas() - 1);
        return std::nullopt;
    }
    return OrigenMapa{origen->fila, origen->columna};
}

// Los bordes entre clases pedidos con --bordes (ninguno sin ella), o nullopt
// con el motivo si el mapa no puede tenerlos.
std::optional<std::vector<BordeClases>> BordesPedidos(const OpcionesImagen& opciones, const CNodraDoc& doc,
                                                      OrigenMapa origen, std::string& error)
{
    // An empty vector means that no borders were asked for and lets the work go on; nullopt would
    // make Imagen stop.
    if (!opciones.bordes)
        return std::vector<BordeClases>{};
    // One copy of the labels serves both the check and the computation, so the two can't see
    // different labels.
    const std::vector<std::int32_t> etiquetas = doc.Instantanea().etiquetas;
    // The answer is the text itself: an empty one means that the borders can be computed.
    error = MotivoSinBordes(etiquetas);
    if (!error.empty())
        return std::nullopt;
    return BordesEntreClases({doc.Filas(), doc.Columnas()}, etiquetas, origen);
}

// The borders are used only by the image branch, hence maybe_unused for builds without windows.
// The result and its reason go through AvisarSiNoEscrito in both formats.
bool Escribir(const OpcionesImagen& opciones, const CapaMapa& capa, OrigenMapa origen,
              [[maybe_unused]] const std::vector<BordeClases>& bordes)
{
    std::string error;
    bool escrito = false;
    if (opciones.formato == FormatoCapa::Csv) {
        // The whole table is built in memory before the writing function is called.
        escrito = EscribirFicheroSeguro(opciones.salida, TextoCsvCapa(capa, origen), error);
    } else {
#ifdef REDES_VENTANAS
        escrito = EscribirImagenCapa(opciones.salida, opciones.formato, capa, origen, opciones.paleta, opciones.escala,
                                     bordes, error);
#endif
    }
    return AvisarSiNoEscrito(escrito, opciones.salida, error);
}

// The exit code tells the failures apart: SALIDA_USO when a required option is missing,
// SALIDA_FALLO for a bad value, a document that does not open, or a layer that can't be computed
// or written.
int Imagen(const CLineaOrdenes& linea)
{
    const std::optional<std::string> salida = Obligatoria(linea, "--fichero-salida");
    // --capa is asked for only if --fichero-salida was found, so testing capa alone covers both
    // and Obligatoria meets at most one missing option per run.
    const std::optional<std::string> capa = salida ? Obligatoria(linea, "--capa") : std::nullopt;
    if (!capa)
        return SALIDA_USO;
    std::string error;
    const std::optional<OpcionesImagen> opciones = LeerOpciones(linea, *salida, *capa, error);
    if (!opciones) {
        MostrarMensaje(error);
        return SALIDA_FALLO;
    }
    CNodraDoc doc;
    // Opening comes after LeerOpciones so that a mistyped option fails without loading the map.
    // This failure returns without showing error, which the call does not fill.
    if (!AbrirDocumentoLotes(doc, linea.Posicionales().at(0)))
        return SALIDA_FALLO;
    // Each of these three steps runs only if the one before gave a value, so error keeps the
    // reason of the first failure and testing bordes covers them all. An origin outside the map,
    // for example, leaves calculada and bordes empty without computing the layer.
    const std::optional<OrigenMapa> origen = OrigenEnMapa(doc, opciones->origen, error);
    const std::optional<CapaMapa> calculada = origen ? CalcularCapa(doc, opciones->peticion, error) : std::nullopt;
    const std::optional<std::vector<BordeClases>> bordes =
        calculada ? BordesPedidos(*opciones, doc, *origen, error) : std::nullopt;
    if (!bordes) {
        MostrarMensaje(error);
        return SALIDA_FALLO;
    }
    return Escribir(*opciones, *calculada, *origen, *bordes) ? SALIDA_BIEN : SALIDA_FALLO;
}

} // namespace

// Ties the command name to Imagen. Options that take a value and plain switches go in separate
// lists, matching the Valor and Tiene calls in LeerOpciones, so a new option has to be added in
// both places and in the usage text.
DefinicionOrden OrdenImagen()
{
    return {"imagen",
            1,
            {"--capa", "--componente", "--datos", "--origen", "--escala", "--paleta", "--fichero-salida"},
            {"--bordes"},
            Imagen,
            "imagen MAPA.nodra --capa etiquetas|umatriz|aciertos|componente [--componente K]\n"
            "        [--datos FICHERO] [--origen FILA,COLUMNA] [--escala PIXELES] [--paleta grises|color]\n"
            "        [--bordes] --fichero-salida SALIDA.png|.svg|.csv\n"
            "      Una capa del mapa como imagen o como tabla de valores: el componente K\n"
            "      desde 1; los aciertos, de --datos o del fichero de entrenamiento; la\n"
            "      imagen empieza en la neurona --origen (0,0), de --escala píxeles por\n"
            "      celda (20), en grises o en color, y con --bordes lleva encima los\n"
            "      bordes entre neuronas vecinas de clases distintas (sólo PNG y SVG).\n",
            false,
            // Los aciertos sin --datos se calculan con el fichero de entrenamiento del mapa.
            {.entradas = {"--datos"}, .salidas = {"--fichero-salida"}, .leeDatosDelDocumento = true}};
}

} // namespace redes::nodra

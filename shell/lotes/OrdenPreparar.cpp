/*
 * Prepares data files from a table: it checks the options, reads the table, extracts the samples,
 * builds the contents of the output files in memory and writes them together at the end. It has
 * two paths: with --aplicar, a scaling saved earlier is applied to all the samples, which go to a
 * single data file; without it, the samples are split between training and verification with the
 * scaling chosen in the options. Both paths meet at EscribirTodosONinguno, so an error found
 * before that call leaves the output files untouched. The statistics and the summary are printed
 * only after the writing has succeeded.
 */
#include "OrdenPreparar.h"

#include "OpcionesLotes.h"
#include "plataforma/CIntercambioDatos.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "shell/preparacion/ConjuntoPreparado.h"
#include "shell/preparacion/EscrituraConjunta.h"
#include "shell/preparacion/EstadisticasColumnas.h"
#include "shell/preparacion/LecturaTabla.h"
#include "shell/preparacion/RepartoFicheros.h"
#include "shell/preparacion/TextoVisible.h"

#include <cstdio>
#include <numeric>

namespace redes {

namespace {

// Splits a comma-separated value into column names. Empty pieces are kept, so "a,,b" gives "a", ""
// and "b"; an option that was not given yields an empty list.
std::vector<std::string> Lista(const std::optional<std::string>& valor)
{
    std::vector<std::string> lista;
    if (!valor)
        return lista;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t coma = valor->find(',', inicio);
        // For the last piece coma is npos and the length is far too large, but substr cuts it at
        // the end of the text. With "a,bc" the first turn takes substr(0, 1), "a", and moves
        // inicio to 2; the second finds no comma and takes "bc".
        lista.push_back(valor->substr(inicio, coma - inicio));
        if (coma == std::string::npos)
            return lista;
        inicio = coma + 1;
    }
}

void MostrarColumnas(const Tabla& tabla)
{
    const std::vector<EstadisticasColumna> estadisticas = CalcularEstadisticas(tabla);
    for (std::size_t j = 0; j < estadisticas.size(); ++j) {
        const EstadisticasColumna& c = estadisticas[j];
        std::string linea = "Columna " + std::to_string(j + 1) + " " + ComillasVisibles(tabla.nombres[j]) + ":";
        // A column without numbers has no minimum, maximum or mean to show, so its line carries
        // only the counts of empty cells and texts.
        if (c.numeros != 0)
            linea += FormatoC(" mínimo %g, máximo %g, media %g,", c.minimo, c.maximo, c.media);
        linea += FormatoC(" vacías %zu, textos %zu\n", c.vacias, c.textos);
        std::fputs(linea.c_str(), stdout);
    }
}

// Falla con el mensaje en la salida de error; nada se ha escrito.
int Fallo(const std::string& mensaje)
{
    MostrarMensaje(mensaje);
    return SALIDA_FALLO;
}

int Preparar(const CLineaOrdenes& linea)
{
    const std::string& fichero = linea.Posicionales()[0];
    const std::optional<std::string> entrenamiento = Obligatoria(linea, "--entrenamiento");
    if (!entrenamiento)
        return SALIDA_USO;
    const std::optional<std::string> aplicar = linea.Valor("--aplicar");
    // With --aplicar the option is only looked up, not demanded: there is no split, and giving it
    // is rejected further down.
    const std::optional<std::string> verificacion =
        aplicar ? linea.Valor("--fichero-verificacion") : Obligatoria(linea, "--fichero-verificacion");
    // An empty verificacion is normal with --aplicar; without it, Obligatoria has already printed
    // the usage error.
    if (!aplicar && !verificacion)
        return SALIDA_USO;
    // These options govern the split or the choice of scaling, and neither takes place when a
    // saved scaling is applied. The ones that choose columns or drop incomplete rows remain valid,
    // because the samples are still extracted from the table.
    if (aplicar)
        for (const char* opcion : {"--fichero-verificacion", "--verificacion", "--semilla", "--escalado",
                                   "--fichero-escalado", "--en-orden"})
            if (linea.Tiene(opcion))
                return ErrorDeUso(linea, std::string("--aplicar no admite ") + opcion);
    // --en-orden passes no seed to the split, so a seed given with it would be silently ignored.
    if (linea.Tiene("--semilla") && linea.Tiene("--en-orden"))
        return ErrorDeUso(linea, "--semilla y --en-orden no van juntas");

    double fraccion = 1.0 / 3.0;
    // The range is written as a negated "inside" test, so a value that compares false with
    // everything, such as NaN, is rejected too. Both ends are excluded: 0 and 1 are usage errors,
    // 0.25 is accepted.
    if (const auto valor = linea.Valor("--verificacion"); valor && (!LeerReal(*valor, fraccion) ||
                                                                   !(fraccion > 0.0 && fraccion < 1.0)))
        return ErrorDeUso(linea, "--verificacion necesita un número mayor que 0 y menor que 1: " + *valor);
    std::uint32_t semilla = kSemillaPreparar;
    if (const auto valor = linea.Valor("--semilla"); valor && !LeerEnteroSinSigno(*valor, semilla))
        return ErrorDeUso(linea, "--semilla necesita un número entero entre 0 y 4294967295: " + *valor);
    TipoEscalado tipo = TipoEscalado::Ninguno;
    if (const auto valor = linea.Valor("--escalado")) {
        const std::optional<TipoEscalado> conocido = TipoEscaladoDeNombre(*valor);
        if (!conocido)
            return ErrorDeUso(linea, "--escalado necesita ninguno, 0-1, menos1-1 o tipificado: " + *valor);
        tipo = *conocido;
    }
    // Que ninguna salida pise la tabla, el escalado aplicado u otra salida ya
    // lo comprobó el modo por lotes con los ficheros de la orden.
    const std::optional<std::string> ficheroEscalado = linea.Valor("--fichero-escalado");

    // The scaling is read before the samples are extracted because the extraction needs its
    // classes.
    Escalado anterior;
    if (aplicar)
        if (std::string error = LeerEscalado(*aplicar, anterior); !error.empty())
            return Fallo(error);
    const ResultadoTabla leida = LeerTabla(fichero);
    if (!leida.error.empty())
        return Fallo(leida.error);
    PeticionColumnas peticion;
    peticion.clase = linea.Valor("--clase").value_or("");
    peticion.objetivos = Lista(linea.Valor("--objetivos"));
    peticion.ignoradas = Lista(linea.Valor("--ignorar"));
    peticion.quitarIncompletas = linea.Tiene("--quitar-incompletas");
    Muestras muestras;
    // With --aplicar the extraction receives the classes stored with the scaling; otherwise the
    // pointer is null.
    if (std::string error = ExtraerMuestras(fichero, leida.tabla, leida.salidasDeseadas, peticion, muestras,
                                            aplicar ? &anterior.clases : nullptr);
        !error.empty())
        return Fallo(error);

    std::vector<std::pair<std::string, std::string>> ficheros;
    std::string resumen;
    if (aplicar) {
        // The saved scaling holds one entry per input column, so both counts must agree before it
        // is applied: a scaling with 4 columns is refused for a table that yields 3 inputs. The
        // table's side is counted on the extracted samples, not on the raw columns.
        if (anterior.columnas.size() != muestras.nombresEntradas.size())
            return Fallo("El fichero de escalado \"" + *aplicar + "\" tiene " +
                         std::to_string(anterior.columnas.size()) + " columnas de entrada y el fichero \"" +
                         fichero + "\" tiene " + std::to_string(muestras.nombresEntradas.size()) + ".");
        // The indices of all the samples in table order, for example 0, 1, 2 for three samples:
        // nothing is held back for verification.
        std::vector<std::size_t> todas(muestras.Cantidad());
        std::iota(todas.begin(), todas.end(), std::size_t{0});
        // Has to come before BytesConjuntoPreparado, which builds the file from these same
        // samples.
        if (std::string error = AplicarEscalado(anterior, muestras); !error.empty())
            return Fallo(error);
        ficheros.emplace_back(*entrenamiento, BytesConjuntoPreparado(*entrenamiento, muestras, todas, anterior));
        // The check runs on the bytes still in memory, so a failure here leaves the output file as
        // it was.
        if (std::string error = LineaQueNoSeLeeria(*entrenamiento, ficheros.back().second); !error.empty())
            return Fallo(error);
        resumen = FormatoC("Muestras: %zu\n", muestras.Cantidad());
    } else {
        OpcionesReparto opciones;
        opciones.entrenamiento = *entrenamiento;
        // Can be dereferenced without a test: on this path a missing value has already ended the
        // command.
        opciones.verificacion = *verificacion;
        opciones.ficheroEscalado = ficheroEscalado.value_or("");
        opciones.fraccion = fraccion;
        // An absent seed is how the split is told to keep the order of the table; otherwise it
        // gets the given seed or the default one.
        opciones.semilla = linea.Tiene("--en-orden") ? std::nullopt : std::optional<std::uint32_t>(semilla);
        opciones.escalado = tipo;
        FicherosRepartidos repartidos;
        if (std::string error = RepartirFicheros(muestras, opciones, repartidos); !error.empty())
            return Fallo(error);
        ficheros = std::move(repartidos.ficheros);
        resumen = ResumenReparto(repartidos, opciones);
    }
    // The output files of either path go in one call, since training, verification and scaling
    // files belong together.
    if (std::string error = EscribirTodosONinguno(ficheros); !error.empty())
        return Fallo(error);
    // The table has not changed since it was read, so these figures describe its original columns,
    // before scaling and before incomplete rows are dropped.
    MostrarColumnas(leida.tabla);
    std::fputs(resumen.c_str(), stdout);
    if (muestras.quitadas != 0)
        std::printf("Filas incompletas quitadas: %zu\n", muestras.quitadas);
    return SALIDA_BIEN;
}

} // namespace

DefinicionOrden OrdenPreparar()
{
    // The single positional argument is what lets Preparar take Posicionales()[0] without a test.
    // --aplicar is listed as an input so that no output can be written over the scaling being
    // applied.
    return {"preparar",
            1,
            {"--entrenamiento", "--fichero-verificacion", "--clase", "--objetivos", "--ignorar", "--verificacion",
             "--semilla", "--escalado", "--fichero-escalado", "--aplicar"},
            {"--en-orden", "--quitar-incompletas"},
            Preparar,
            "preparar FICHERO --entrenamiento SALIDA1 --fichero-verificacion SALIDA2\n"
            "        [--clase COLUMNA] [--objetivos COL,COL...] [--ignorar COL,COL...]\n"
            "        [--verificacion FRACCION] [--semilla N | --en-orden]\n"
            "        [--escalado ninguno|0-1|menos1-1|tipificado] [--fichero-escalado ESCALADO]\n"
            "        [--aplicar ESCALADO] [--quitar-incompletas]\n",
            false,
            {.entradas = {"--aplicar"}, .salidas = {"--entrenamiento", "--fichero-verificacion", "--fichero-escalado"}}};
}

} // namespace redes

/*
 * Takes a batch command from argv to its exit state. EjecutarLotes removes --lote, has the
 * arguments parsed against the program's definitions and answers requests for help; for a real
 * command it opens a session with the scripted interface, checks the command's files and calls its
 * function. The commands then come back to the helpers here, which depend on that state:
 * InterfazLotes needs the open session, and AbrirDocumentoLotes consults g_ordenEnCurso to know
 * whether the document's data files must be checked too.
 */
#include "ProgramaLotes.h"

#include "plataforma/Sesion.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CreacionDocumento.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>

namespace redes {

namespace {

bool Contiene(const std::vector<std::string>& lista, const std::string& valor)
{
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

bool EsAyuda(const std::string& argumento)
{
    return argumento == "--help" || argumento == "--ayuda";
}

// La orden que se ejecuta, para comprobar los ficheros de su documento al abrirlo.
struct OrdenEnCurso {
    // Neither pointer owns its object: the definition belongs to the program and the line is a
    // local of EjecutarLotes.
    const DefinicionOrden* definicion = nullptr;
    const CLineaOrdenes* linea = nullptr;
};
// EjecutarLotes fills it just before calling the command and clears it afterwards. While it is
// empty, AbrirDocumentoLotes skips the check of the data files.
OrdenEnCurso g_ordenEnCurso;

} // namespace

// Amigo de CLineaOrdenes: es quien la llena.
class CAnalizadorLotes {
public:
    // Returns the parsed line, or nullopt with the reason in error. For a command that takes extra
    // arguments, "resumen a b --csv t.csv" leaves a and b as positional arguments and t.csv as the
    // value of --csv. The program pointer stays null; EjecutarLotes sets it later.
    static std::optional<CLineaOrdenes> Analizar(const std::vector<std::string>& argumentos,
                                                 const std::vector<DefinicionOrden>& ordenes, std::string& error)
    {
        if (argumentos.empty()) {
            error = "falta la orden";
            return std::nullopt;
        }
        const auto definicion = std::find_if(ordenes.begin(), ordenes.end(),
                                             [&](const DefinicionOrden& d) { return d.nombre == argumentos[0]; });
        if (definicion == ordenes.end()) {
            error = "orden desconocida: " + argumentos[0];
            return std::nullopt;
        }
        CLineaOrdenes linea;
        linea.m_orden = argumentos[0];
        // Help is looked for before anything is validated, so it wins over unknown options and
        // missing arguments, and even when it stands where the value of an option would go.
        if (std::any_of(argumentos.begin() + 1, argumentos.end(), EsAyuda)) {
            linea.m_ayuda = true;
            return linea;
        }
        for (std::size_t i = 1; i < argumentos.size(); ++i) {
            const std::string& argumento = argumentos[i];
            // Only text longer than "--" that starts with it counts as an option; "--" alone and
            // "-x" are positional arguments.
            if (argumento.size() > 2 && argumento.compare(0, 2, "--") == 0) {
                if (Contiene(definicion->banderas, argumento)) {
                    linea.m_banderas.insert(argumento);
                } else if (Contiene(definicion->opcionesConValor, argumento)) {
                    if (i + 1 == argumentos.size()) {
                        error = "falta el valor de " + argumento;
                        return std::nullopt;
                    }
                    // The next argument is taken as it comes, even if it starts with "--", and ++i
                    // keeps the loop from reading it again. If an option is repeated, the last
                    // value stays.
                    linea.m_valores[argumento] = argumentos[++i];
                } else {
                    error = "opción desconocida para " + linea.m_orden + ": " + argumento;
                    return std::nullopt;
                }
            } else {
                linea.m_posicionales.push_back(argumento);
            }
        }
        // Commands index their first arguments without testing the size, relying on the minimum
        // enforced here.
        const bool sobran = linea.m_posicionales.size() > definicion->posicionales && !definicion->posicionalesDeMas;
        if (linea.m_posicionales.size() < definicion->posicionales || sobran) {
            error = linea.m_posicionales.size() < definicion->posicionales
                        ? "faltan argumentos para " + linea.m_orden
                        : "sobran argumentos para " + linea.m_orden;
            return std::nullopt;
        }
        return linea;
    }
};

bool CLineaOrdenes::Tiene(const std::string& opcion) const
{
    // Serves flags and options with a value alike, so a command can ask whether an option was
    // given without knowing its kind.
    return m_banderas.count(opcion) != 0 || m_valores.count(opcion) != 0;
}

std::optional<std::string> CLineaOrdenes::Valor(const std::string& opcion) const
{
    const auto it = m_valores.find(opcion);
    if (it == m_valores.end())
        return std::nullopt;
    return it->second;
}

std::optional<CLineaOrdenes> AnalizarLineaOrdenes(const std::vector<std::string>& argumentos,
                                                  const std::vector<DefinicionOrden>& ordenes,
                                                  std::string& error)
{
    return CAnalizadorLotes::Analizar(argumentos, ordenes, error);
}

std::string UsoDeOrdenes(const TextoUso& texto, const std::vector<DefinicionOrden>& ordenes)
{
    std::string uso = texto.cabecera;
    for (const DefinicionOrden& orden : ordenes)
        uso += "  " + orden.uso;
    return uso + texto.pie;
}

std::string ProgramaLotes::Uso() const
{
    return UsoDeOrdenes(texto, ordenes) + "\nSin --lote, \"" + nombre +
           " [--] [DOCUMENTO]\" abre el programa de ventanas, que necesita pantalla\n"
           "gráfica, con ese documento (tras \"--\" su nombre puede empezar por '-'). \"" +
           nombre + " --version\"\nmuestra la versión.\n";
}

int EjecutarLotes(const ProgramaLotes& programa, int argc, char** argv)
{
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    // Only a leading --lote is removed; anywhere else it reaches the parser like any other
    // argument.
    if (!argumentos.empty() && argumentos.front() == "--lote")
        argumentos.erase(argumentos.begin());
    if (!argumentos.empty() && EsAyuda(argumentos.front())) {
        std::fputs(programa.Uso().c_str(), stdout);
        return SALIDA_BIEN;
    }
    std::string error;
    std::optional<CLineaOrdenes> linea = AnalizarLineaOrdenes(argumentos, programa.ordenes, error);
    // There is no line to pass to ErrorDeUso, so the same layout is printed here.
    if (!linea) {
        std::fprintf(stderr, "%s: %s\n\n%s", programa.nombre.c_str(), error.c_str(), programa.Uso().c_str());
        return SALIDA_USO;
    }
    // From here on ErrorDeUso can print the program's name and usage.
    linea->m_programa = &programa;
    // The parser accepted the command by finding this same name in this same list, so the search
    // cannot fail and the result is used without comparing it with end().
    const auto definicion = std::find_if(programa.ordenes.begin(), programa.ordenes.end(),
                                         [&](const DefinicionOrden& d) { return d.nombre == linea->Orden(); });
    if (linea->PideAyuda()) {
        std::fputs(UsoDeOrdenes(programa.texto, {*definicion}).c_str(), stdout);
        return SALIDA_BIEN;
    }

    // Quien leía las salidas puede irse ("… | head"): escribir entonces
    // falla sin más, y la orden acaba y guarda su documento como siempre.
    std::signal(SIGPIPE, SIG_IGN);
    InterfazGuionada interfaz(programa.nombre, true);
    // The session is opened before the files are checked because that check may already show
    // messages. It is declared after interfaz so that it is destroyed first and never outlives the
    // interface it refers to.
    const CSesion sesion(interfaz);

    int estado = ComprobarFicherosDeLaLinea(definicion->ficheros, *linea);
    if (estado != SALIDA_BIEN)
        return estado;
    // Set before the call, because the command opens its document inside it.
    g_ordenEnCurso = {&*definicion, &*linea};
    try {
        estado = definicion->ejecutar(*linea);
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary failure with its own message instead of ending
        // the process through an uncaught exception.
        AvisarFaltaDeMemoriaEnOrden();
        estado = SALIDA_FALLO;
    }
    g_ordenEnCurso = {};
    std::fflush(stdout);
    return estado;
}

int UsoSinVentanas(const ProgramaLotes& programa)
{
    std::fputs(programa.Uso().c_str(), stderr);
    return SALIDA_USO;
}

InterfazGuionada& InterfazLotes()
{
    // The cast to a reference throws std::bad_cast if the current interface is of another kind, so
    // this is only for code running inside a batch session.
    return dynamic_cast<InterfazGuionada&>(InterfazActual());
}

bool CrearDocumentoLotes(CDocumento& doc)
{
    return CrearDocumento(doc);
}

int FalloSiNadaDicho(const std::string& texto)
{
    if (InterfazLotes().Mensajes().empty())
        MostrarMensaje(texto);
    return SALIDA_FALLO;
}

bool AbrirDocumentoLotes(CDocumento& doc, const std::string& ruta)
{
    // Loading comes first because the names of the data files are known only once the document has
    // been read.
    if (!CargarDocumento(doc, ruta))
        return false;
    const auto* entrenable = dynamic_cast<const CDocumentoEntrenable*>(&doc);
    const OrdenEnCurso& orden = g_ordenEnCurso;
    // There is nothing to compare if the document is not trainable, no command is running or the
    // command does not read the data files; the loaded document is then accepted as it is.
    if (entrenable == nullptr || orden.definicion == nullptr || !orden.definicion->ficheros.leeDatosDelDocumento)
        return true;
    return ComprobarDatosDelDocumento(orden.definicion->ficheros, *orden.linea, *entrenable, ruta);
}

bool GuardarDocumentoLotes(CDocumento& doc, const std::string& ruta)
{
    return doc.OnSaveDocument(ruta);
}

} // namespace redes

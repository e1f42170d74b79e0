/*
 * Decides from the command line whether to run batch mode, print the version, report a usage error
 * or open the windows, and then does it. Parsing has no side effects and returns an Arranque;
 * ArrancarPrograma acts on it. The display is checked only on the way to the windows, so the other
 * modes work without one.
 */
#include "ArranquePrograma.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace redes {

namespace {

bool EsOpcionDeArranque(const std::string& argumento)
{
    return argumento == "--lote" || argumento == "--help" || argumento == "--ayuda" || argumento == "--version";
}

std::string Variable(const char* nombre)
{
    const char* valor = std::getenv(nombre);
    // getenv returns null for an unset variable, which must not reach std::string; unset and empty
    // therefore look the same to the callers.
    return valor != nullptr ? valor : "";
}

// Una plataforma de Qt, sin sus opciones ("xcb:opcion").
bool PideServidorGrafico(const std::string& plataforma)
{
    // Without a colon find returns npos and substr keeps the whole text. The prefix test below
    // also accepts variants such as "wayland-egl".
    const std::string nombre = plataforma.substr(0, plataforma.find(':'));
    return nombre == "xcb" || nombre.rfind("wayland", 0) == 0;
}

} // namespace

Arranque AnalizarArranque(const std::vector<std::string>& argumentos)
{
    Arranque arranque;
    if (!argumentos.empty()) {
        const std::string& primero = argumentos.front();
        // This test has to come before the general one, which also accepts "--version" and would
        // send it to batch mode.
        if (primero == "--version") {
            arranque.modo = Arranque::Modo::Version;
            return arranque;
        }
        // "--help" o "--ayuda" solos son el uso del modo por lotes.
        if (EsOpcionDeArranque(primero)) {
            arranque.modo = Arranque::Modo::Lotes;
            return arranque;
        }
    }
    bool tras = false; // tras "--" todo es un documento
    bool conDocumento = false;
    for (const std::string& argumento : argumentos) {
        if (!tras && argumento == "--") {
            tras = true;
            continue;
        }
        // The empty check protects front(). A lone "-" is rejected as an unknown option, while
        // after "--" even "--lote" is taken as a document name.
        if (!tras && !argumento.empty() && argumento.front() == '-') {
            arranque.modo = Arranque::Modo::ErrorDeUso;
            arranque.error = EsOpcionDeArranque(argumento) ? argumento + " sólo vale como primer argumento"
                                                           : "opción desconocida: " + argumento;
            return arranque;
        }
        if (conDocumento) {
            arranque.modo = Arranque::Modo::ErrorDeUso;
            arranque.error = "sobra el argumento " + argumento + ": las ventanas abren un solo documento";
            return arranque;
        }
        arranque.documento = argumento;
        // A separate flag is needed because an empty argument also counts as the document, so
        // documento being empty doesn't show that none was given.
        conDocumento = true;
    }
    return arranque;
}

bool FaltaPantalla(const EntornoPantalla& entorno)
{
    if (!entorno.display.empty() || !entorno.waylandDisplay.empty())
        return false;
    // With no platform set and neither display variable present, the screen is taken as missing.
    if (entorno.plataforma.empty())
        return true;
    // "wayland;xcb": Qt prueba una tras otra.
    std::istringstream lista(entorno.plataforma);
    // One entry that needs no display server is enough: "xcb;offscreen" gives false, "wayland;xcb"
    // gives true.
    for (std::string plataforma; std::getline(lista, plataforma, ';');)
        if (!PideServidorGrafico(plataforma))
            return false;
    return true;
}

EntornoPantalla EntornoActual()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

int ArrancarPrograma(const ProgramaLotes& programa, int argc, char** argv, const ArrancarVentanas& ventanas)
{
    // Skips the program name, so argc must be at least 1. EjecutarLotes below receives the
    // original argc and argv instead.
    const Arranque arranque = AnalizarArranque(std::vector<std::string>(argv + 1, argv + argc));
    const char* nombre = programa.nombre.c_str();
    switch (arranque.modo) {
    case Arranque::Modo::Lotes:
        return EjecutarLotes(programa, argc, argv);
    case Arranque::Modo::Version:
        std::printf("%s %s\n", nombre, REDES_VERSION);
        return SALIDA_BIEN;
    case Arranque::Modo::ErrorDeUso:
        std::fprintf(stderr, "%s: %s\n\n%s", nombre, arranque.error.c_str(), programa.Uso().c_str());
        return SALIDA_USO;
    case Arranque::Modo::Ventanas:
        break;
    }
    // Tested before the display, so a program without windows shows its usage even where there is
    // no screen.
    if (!ventanas)
        return UsoSinVentanas(programa);
    if (FaltaPantalla(EntornoActual())) {
        std::fprintf(stderr,
                     "%s: no hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY) para abrir las ventanas; el modo "
                     "por lotes funciona sin ella: %s --lote ORDEN ... (%s --ayuda da las órdenes)\n",
                     nombre, nombre, nombre);
        return SALIDA_FALLO;
    }
    return ventanas(arranque.documento);
}

} // namespace redes

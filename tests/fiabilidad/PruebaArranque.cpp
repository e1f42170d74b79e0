// La línea de órdenes de los tres programas reales, antes de abrir ninguna
// ventana: la versión, la ayuda y los errores de uso con pantalla o sin ella,
// y sin pantalla un mensaje de una línea en vez de abortar. Ninguno de estos
// casos llega a abrir una ventana.

#include "soporte/ProcesoLotes.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

using Entorno = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Sin pantalla: ni X11 ni Wayland, y la plataforma de Qt sin fijar o una de ellas.
Entorno SinPantalla(std::optional<std::string> plataforma = std::nullopt)
{
    // Only the Qt platform varies between cases. Asking for "xcb" or "wayland;xcb" provides no
    // display by itself, so those cases expect the same message as when it is unset.
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", plataforma}};
}

// La de las pruebas de ventanas.
const Entorno kSinServidor = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                              {"QT_QPA_PLATFORM", "offscreen"}};

// Una pantalla X11 que no existe: la de una sesión que ya se cerró.
const Entorno kPantallaQueNoResponde = {{"DISPLAY", ":9876"}, {"WAYLAND_DISPLAY", std::nullopt},
                                        {"QT_QPA_PLATFORM", std::nullopt}};

// Each value stands for a full outcome, checked in the switch below: exit status, standard output
// and standard error. Version and help end with 0, both display failures with 1 and a usage error
// with 2.
enum class Espera { Version, Ayuda, SinPantalla, PantallaQueNoResponde, ErrorDeUso };

// A command line, the environment it runs in and the outcome expected. Every case runs against the
// three programs, so the texts must not depend on which one it is.
struct Caso {
    std::vector<std::string> argumentos;
    Entorno entorno;
    Espera espera;
    std::string error = {}; // con ErrorDeUso, tras "PROGRAMA: "
};

TEST(Arranque, VersionAyudaErroresDeUsoYSinPantalla)
{
    // Several command lines appear with and without a display to show that arguments are judged
    // first: "-h" is the same usage error in both, never the missing-display message. Likewise
    // "--version" and the help must work with no display at all.
    const Caso casos[] = {
        {{"--version"}, SinPantalla(), Espera::Version},
        {{"--version"}, kSinServidor, Espera::Version},
        {{"--help"}, SinPantalla(), Espera::Ayuda},
        {{"--ayuda"}, SinPantalla("xcb"), Espera::Ayuda},
        {{"--lote", "--help"}, SinPantalla(), Espera::Ayuda},
        {{}, SinPantalla(), Espera::SinPantalla},
        {{}, SinPantalla("xcb"), Espera::SinPantalla},
        {{}, SinPantalla("wayland;xcb"), Espera::SinPantalla},
        {{"red.doc"}, SinPantalla(), Espera::SinPantalla},
        // Tras "--", un documento que empieza por '-'.
        {{"--", "-red.doc"}, SinPantalla(), Espera::SinPantalla},
        {{}, kPantallaQueNoResponde, Espera::PantallaQueNoResponde},
        {{"red.doc"}, kPantallaQueNoResponde, Espera::PantallaQueNoResponde},
        {{"-h"}, SinPantalla(), Espera::ErrorDeUso, "opción desconocida: -h"},
        {{"-h"}, kSinServidor, Espera::ErrorDeUso, "opción desconocida: -h"},
        {{"--verbose", "red.doc"}, kSinServidor, Espera::ErrorDeUso, "opción desconocida: --verbose"},
        {{"-"}, kSinServidor, Espera::ErrorDeUso, "opción desconocida: -"},
        {{"red.doc", "--version"}, kSinServidor, Espera::ErrorDeUso, "--version sólo vale como primer argumento"},
        {{"red.doc", "--lote"}, SinPantalla(), Espera::ErrorDeUso, "--lote sólo vale como primer argumento"},
        {{"a.doc", "b.doc"}, kSinServidor, Espera::ErrorDeUso,
         "sobra el argumento b.doc: las ventanas abren un solo documento"},
        {{"--", "a.doc", "-b.doc"}, kSinServidor, Espera::ErrorDeUso,
         "sobra el argumento -b.doc: las ventanas abren un solo documento"},
    };
    for (const auto& [ruta, nombre] : {std::pair{PROGRAMA_NODRA, "nodra"}, std::pair{PROGRAMA_VETRA, "vetra"},
                                       std::pair{PROGRAMA_PELCA, "pelca"}}) {
        const std::string programa = nombre;
        // The help printed by the program itself is the reference for the cases below. Those
        // comparisons only prove that the text is the same everywhere, so its essential lines are
        // checked here; the search for position 0 requires the text to start with "Uso: ".
        const std::string uso = EjecutarProceso(ruta, {"--help"}).salida;
        ASSERT_EQ(uso.rfind("Uso: " + programa + " --lote ", 0), 0u) << uso;
        EXPECT_NE(uso.find(programa + " [--] [DOCUMENTO]"), std::string::npos) << uso;
        EXPECT_NE(uso.find(programa + " --version"), std::string::npos) << uso;
        for (const Caso& caso : casos) {
            // Rebuilds the command line only to identify the case in failure messages.
            std::string linea = programa;
            for (const std::string& argumento : caso.argumentos)
                linea += " " + argumento;
            OpcionesProceso opciones;
            // The arguments must arrive exactly as listed in the table; the cases that want --lote
            // write it themselves.
            opciones.conLote = false;
            opciones.entorno = caso.entorno;
            const ResultadoProceso resultado = EjecutarProceso(ruta, caso.argumentos, opciones);
            // The state is an exit code only if the process ended by itself; otherwise it holds
            // the signal, and comparing it below would mislead. This is also where an abort for
            // lack of a display would show.
            ASSERT_TRUE(resultado.terminado) << linea << ": señal " << resultado.estado << "\n" << resultado.errores;
            switch (caso.espera) {
            case Espera::Version:
                EXPECT_EQ(resultado.estado, 0) << linea;
                EXPECT_EQ(resultado.salida, programa + " 1.0\n") << linea;
                EXPECT_EQ(resultado.errores, "") << linea;
                break;
            case Espera::Ayuda:
                EXPECT_EQ(resultado.estado, 0) << linea;
                // "--help", "--ayuda" and "--lote --help" must print the same text, byte for byte,
                // and on standard output because the user asked for it.
                EXPECT_EQ(resultado.salida, uso) << linea;
                EXPECT_EQ(resultado.errores, "") << linea;
                break;
            case Espera::SinPantalla:
                EXPECT_EQ(resultado.estado, 1) << linea;
                EXPECT_EQ(resultado.salida, "") << linea;
                // The whole message is compared, including its single final line break, so extra
                // lines from the graphics library would also fail the case.
                EXPECT_EQ(resultado.errores,
                          programa + ": no hay pantalla gráfica (ni DISPLAY ni WAYLAND_DISPLAY) para abrir las "
                                     "ventanas; el modo por lotes funciona sin ella: " +
                              programa + " --lote ORDEN ... (" + programa + " --ayuda da las órdenes)\n")
                    << linea;
                break;
            case Espera::PantallaQueNoResponde:
                EXPECT_EQ(resultado.estado, 1) << linea;
                EXPECT_EQ(resultado.salida, "") << linea;
                // The display number in this text is the one set in kPantallaQueNoResponde; both
                // must change together.
                EXPECT_EQ(resultado.errores, programa + ": no se puede conectar con la pantalla gráfica "
                                                        "(DISPLAY=:9876) para abrir las ventanas; el modo por lotes "
                                                        "funciona sin ella: " +
                                                 programa + " --lote ORDEN ... (" + programa +
                                                 " --ayuda da las órdenes)\n")
                    << linea;
                break;
            case Espera::ErrorDeUso:
                EXPECT_EQ(resultado.estado, 2) << linea;
                EXPECT_EQ(resultado.salida, "") << linea;
                // The error comes first, then a blank line and the full help, all on standard
                // error. For "-h" with vetra it begins "vetra: opción desconocida: -h". Standard
                // output stays empty, so a script reading it never takes the help for a result.
                EXPECT_EQ(resultado.errores, programa + ": " + caso.error + "\n\n" + uso) << linea;
                break;
            }
        }
    }
}

} // namespace

} // namespace redes

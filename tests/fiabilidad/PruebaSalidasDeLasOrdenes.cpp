// Las salidas de las órdenes de los tres programas reales: una salida que es
// uno de los ficheros que la orden lee (su documento, un fichero de datos de
// la línea o uno que nombra el documento), escrita con cualquier nombre, se
// rechaza antes de escribir nada; y entrenar hacia un destino donde no se
// podrá guardar se rechaza antes de la primera época.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace redes {

namespace {

// Runs the three command-line programs as separate processes inside a temporary folder and checks
// their exit status, their exact error text and the bytes left on disk. The fixture first makes
// each program create its own untrained document there, and the tests then launch orders whose
// output collides with an input, is the document itself, or cannot be written. The folder is the
// state they share: it is the working directory of each process, so the short names in arguments,
// documents and messages all resolve to the same files.
constexpr const char* kPelca = PROGRAMA_PELCA;
constexpr const char* kVetra = PROGRAMA_VETRA;
constexpr const char* kNodra = PROGRAMA_NODRA;

// Documentos sin entrenar de los tres programas sobre copias de iris en la
// carpeta: e.txt y v.txt, con esos nombres dentro de los documentos.
class SalidasDeLasOrdenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        EscribirFichero(carpeta.Ruta("e.txt"), LeerFichero(DatoCompartido("iris-entrenamiento.txt")));
        EscribirFichero(carpeta.Ruta("v.txt"), LeerFichero(DatoCompartido("iris-verificacion.txt")));
        // The data files are given by relative name because the documents keep these names and the
        // refusals quote them back: a message must say "v.txt", not the full path of the temporary
        // folder.
        const std::vector<std::pair<const char*, std::vector<std::string>>> crear{
            {kPelca, {"--salida", "red.pelca", "--entrenamiento", "e.txt", "--verificacion", "v.txt", "--ocultas", "4",
                      "--epocas", "3"}},
            {kVetra, {"--salida", "red.vetra", "--entrenamiento", "e.txt", "--verificacion", "v.txt", "--ocultas", "6",
                      "--epocas", "3"}},
            {kNodra, {"--salida", "mapa.nodra", "--datos", "e.txt", "--etiquetado", "--verificacion", "v.txt",
                      "--filas", "3", "--columnas", "3", "--epocas", "3"}},
        };
        for (const auto& [programa, opciones] : crear) {
            std::vector<std::string> argumentos{"crear"};
            argumentos.insert(argumentos.end(), opciones.begin(), opciones.end());
            // A fatal failure here keeps the test body from running, so a broken "crear" shows up
            // with its own error text and not as a puzzling mismatch in a later refusal.
            const ResultadoProceso r = Lote(programa, argumentos);
            ASSERT_EQ(r.estado, 0) << r.errores;
        }
    }

    // Runs one order with the temporary folder as working directory. Without that, "red.pelca" or
    // "./e.txt" would be looked up wherever the tests were started.
    ResultadoProceso Lote(const char* programa, const std::vector<std::string>& argumentos)
    {
        OpcionesProceso opciones;
        opciones.carpeta = carpeta.Base();
        return EjecutarProceso(programa, argumentos, opciones);
    }

    CarpetaTemporal carpeta;
};

TEST_F(SalidasDeLasOrdenes, UnaSalidaSobreUnaEntradaSeRechazaConCualquierNombre)
{
    struct Caso {
        const char* programa;
        // A plain function pointer is enough because the lambdas capture nothing; each one
        // receives the spelling of the output and returns the complete argument list.
        std::string nombre;
        // La orden con su salida escrita como "salida".
        std::vector<std::string> (*orden)(const std::string& salida);
        std::string entrada;  // el fichero que la orden lee
        std::string opcion;   // la que nombra la salida
        std::string detalle;  // cómo nombra la orden la entrada
    };
    // The expected detail depends on where the input was named. Positional arguments are counted
    // after the order, skipping flags: in "filtrar mapa.nodra --identidad v.txt" the file v.txt is
    // argument 2. An input given through an option is quoted with that option, and one that
    // appears only inside a document is quoted with the document's name.
    const Caso casos[] = {
        {kPelca, "pelca", [](const std::string& s) { return std::vector<std::string>{"resumen", "red.pelca", "--csv", s}; },
         "red.pelca", "--csv", "el argumento 1 \"red.pelca\""},
        {kPelca, "pelca",
         [](const std::string& s) { return std::vector<std::string>{"verificar", "red.pelca", "v.txt", "--matriz-csv", s}; },
         "v.txt", "--matriz-csv", "el argumento 2 \"v.txt\""},
        {kPelca, "pelca",
         [](const std::string& s) {
             return std::vector<std::string>{"crear", "--salida", s, "--entrenamiento", "e.txt", "--verificacion", "v.txt"};
         },
         "e.txt", "--salida", "--entrenamiento \"e.txt\""},
        {kPelca, "pelca", [](const std::string& s) { return std::vector<std::string>{"entrenar", "red.pelca", "--salida", s}; },
         "v.txt", "--salida", "el fichero de verificación \"v.txt\" del documento \"red.pelca\""},
        {kVetra, "vetra",
         [](const std::string& s) { return std::vector<std::string>{"pesos", "red.vetra", "--fichero-salida", s}; },
         "red.vetra", "--fichero-salida", "el argumento 1 \"red.vetra\""},
        {kVetra, "vetra",
         [](const std::string& s) {
             return std::vector<std::string>{"capa-oculta", "red.vetra", "v.txt", "--fichero-salida", s};
         },
         "v.txt", "--fichero-salida", "el argumento 2 \"v.txt\""},
        {kVetra, "vetra", [](const std::string& s) { return std::vector<std::string>{"entrenar", "red.vetra", "--salida", s}; },
         "e.txt", "--salida", "el fichero de entrenamiento \"e.txt\" del documento \"red.vetra\""},
        {kNodra, "nodra",
         [](const std::string& s) {
             // The training file is absent from this command line, so the program has to look
             // inside mapa.nodra to discover that the output would overwrite it.
             return std::vector<std::string>{"entrenar", "mapa.nodra", "--continuar", "6", "--salida", s};
         },
         "e.txt", "--salida", "el fichero de entrenamiento \"e.txt\" del documento \"mapa.nodra\""},
        {kNodra, "nodra",
         [](const std::string& s) {
             return std::vector<std::string>{"filtrar", "mapa.nodra", "--identidad", "v.txt", "--fichero-salida", s};
         },
         "v.txt", "--fichero-salida", "el argumento 2 \"v.txt\""},
        {kNodra, "nodra",
         [](const std::string& s) {
             return std::vector<std::string>{"etiquetar", "mapa.nodra", "--global", "e.txt", "--salida", s};
         },
         "e.txt", "--salida", "el argumento 2 \"e.txt\""},
        {kNodra, "nodra",
         [](const std::string& s) {
             // The output has no image extension here, and the exact comparison below still
             // demands the same-file refusal and nothing else.
             return std::vector<std::string>{"imagen", "mapa.nodra", "--capa", "umatriz", "--fichero-salida", s};
         },
         "mapa.nodra", "--fichero-salida", "el argumento 1 \"mapa.nodra\""},
    };
    for (const Caso& caso : casos) {
        const std::string entrada = carpeta.Ruta(caso.entrada);
        const std::string bytes = LeerFichero(entrada);
        // Both links reach the input under an unrelated name, so comparing path text would miss
        // them. The symbolic link stores the bare name, which resolves against the link's own
        // folder. Writing through either one would destroy the input's data.
        std::filesystem::create_hard_link(entrada, carpeta.Ruta("duro"));
        std::filesystem::create_symlink(caso.entrada, carpeta.Ruta("blando"));
        // Five spellings per case: the bare name, the same with "./", the path built by the
        // fixture, the hard link and the symbolic link.
        for (const std::string& salida : {caso.entrada, "./" + caso.entrada, entrada, std::string("duro"),
                                          std::string("blando")}) {
            const std::vector<std::string> argumentos = caso.orden(salida);
            SCOPED_TRACE(caso.nombre + " " + argumentos[0] + " " + caso.opcion + " " + salida);
            const ResultadoProceso r = Lote(caso.programa, argumentos);
            EXPECT_EQ(r.estado, 1);
            // The whole error output is compared: two lines, each with the program's name in
            // front. The message repeats the output as it was typed, such as "duro", while the
            // detail names the input it coincides with.
            EXPECT_EQ(r.errores, caso.nombre + ": El fichero de salida \"" + salida +
                                     "\" es uno de los que se leen: se perderían sus datos.\n" + caso.nombre +
                                     ": detalle: " + caso.opcion + " \"" + salida + "\" es el mismo fichero que " +
                                     caso.detalle + "\n");
            EXPECT_EQ(r.salida, "");
            // Comparing inside EXPECT_TRUE keeps a failure from dumping both complete files into
            // the log.
            EXPECT_TRUE(LeerFichero(entrada) == bytes);
        }
        // The links must go before the next case, since creating one over an existing name throws.
        std::filesystem::remove(carpeta.Ruta("duro"));
        std::filesystem::remove(carpeta.Ruta("blando"));
    }
}

// --salida con el documento mismo es la forma de siempre de reescribirlo.
TEST_F(SalidasDeLasOrdenes, EntrenarConSalidaSobreSuDocumentoLoReescribe)
{
    // The pairs decay to two character pointers, which gives the three elements the single type
    // that the braced list needs.
    for (const auto& [programa, documento] : {std::pair{kPelca, "red.pelca"}, std::pair{kVetra, "red.vetra"},
                                               std::pair{kNodra, "mapa.nodra"}}) {
        const std::string antes = LeerFichero(carpeta.Ruta(documento));
        // The "./" makes the output differ in text from the document argument, so the exception
        // for the document itself has to hold for the file and not just for an identical string.
        const ResultadoProceso r =
            Lote(programa, {"entrenar", documento, "--detener-tras", "1", "--salida", std::string("./") + documento});
        EXPECT_EQ(r.estado, 0) << r.errores;
        EXPECT_NE(LeerFichero(carpeta.Ruta(documento)), antes) << documento;
    }
}

// Each program is tried with three impossible destinations and two options, six runs in all. The
// final check for training logs also covers the "crear" runs of the fixture, because they worked
// in the same folder.
TEST_F(SalidasDeLasOrdenes, EntrenarHaciaUnDestinoImposibleNoEntrena)
{
    std::filesystem::create_directory(carpeta.Ruta("carpeta"));
    struct Caso {
        std::string destino;
        std::string razon;
    };
    const Caso casos[] = {
        {"no-hay/red", "el fichero o la carpeta no existe"},
        {"e.txt/red", "una parte de la ruta no es una carpeta"},
        {"carpeta", "es una carpeta"},
    };
    for (const auto& [programa, nombre, documento] :
         {std::tuple{kPelca, "pelca", "red.pelca"}, std::tuple{kVetra, "vetra", "red.vetra"},
          std::tuple{kNodra, "nodra", "mapa.nodra"}}) {
        // One reading serves the six runs of this program, since each of them has to leave the
        // document as it was.
        const std::string antes = LeerFichero(carpeta.Ruta(documento));
        for (const Caso& caso : casos) {
            for (const char* opcion : {"--autoguardado", "--detener-tras"}) {
                SCOPED_TRACE(std::string(nombre) + " " + caso.destino + " " + opcion);
                const ResultadoProceso r = Lote(programa, {"entrenar", documento, "--salida", caso.destino, opcion, "1"});
                EXPECT_EQ(r.estado, 1);
                // The reason changes with the destination, but the closing sentence does not: it
                // tells the user that no training time was spent.
                EXPECT_EQ(r.errores, std::string(nombre) + ": No se podrá guardar el documento \"" + caso.destino +
                                         "\": " + caso.razon + ". No se ha entrenado.\n");
                EXPECT_EQ(LeerFichero(carpeta.Ruta(documento)), antes);
            }
        }
    }
    // Ninguna ejecución llegó a empezar su registro de entrenamiento.
    for (const char* registro : {"HPELCA.TXT", "HVETRA.txt", "HNODRA.txt"})
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta(registro))) << registro;
}

} // namespace

} // namespace redes

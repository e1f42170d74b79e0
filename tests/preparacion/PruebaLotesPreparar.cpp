// La orden preparar en los tres ejecutables de verdad: los ficheros que
// escribe sirven para crear y entrenar una red, y una tabla mala, una
// escritura que falla o dos salidas que son el mismo fichero no dejan ningún
// fichero.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace redes {

namespace {

// Runs the real executables as separate processes inside a temporary folder and judges them by
// exit status, output and the files left behind. Each Programa joins a binary, the name that
// starts its error messages and a function giving its own arguments for creating a network; Lote
// launches it. The first test follows the whole chain: prepare, create, train, then prepare new
// data with the saved scaling and verify. The others expect a refusal, with status 1 for bad data
// or files and 2 for wrong usage, and check that no output file appears.
struct Programa {
    const char* binario;
    const char* nombre;
    // Crear con los ficheros preparados (entrenamiento, verificación).
    std::vector<std::string> (*crear)(const std::string&, const std::string&);
};

// The order matters: tests below take vetra as kProgramas[1] and pelca as kProgramas[2], and one
// of them expects messages that start with "pelca: ".
const Programa kProgramas[] = {
    {NODRA_BINARIO, "nodra",
     [](const std::string& e, const std::string& v) {
         // The training file goes under --datos here, while the other two programs call it
         // --entrenamiento. That difference is why the arguments are built by a function for each
         // program.
         return std::vector<std::string>{"crear", "--salida", "red", "--datos", e, "--verificacion", v,
                                         "--filas", "3", "--columnas", "3", "--epocas", "3"};
     }},
    {VETRA_BINARIO, "vetra",
     [](const std::string& e, const std::string& v) {
         return std::vector<std::string>{"crear", "--salida", "red", "--entrenamiento", e, "--verificacion", v,
                                         "--ocultas", "6", "--epocas", "3"};
     }},
    {PELCA_BINARIO, "pelca",
     [](const std::string& e, const std::string& v) {
         return std::vector<std::string>{"crear", "--salida", "red", "--entrenamiento", e, "--verificacion", v,
                                         "--ocultas", "4", "--epocas", "3"};
     }},
};

// Tabla como las que trae la gente: punto y coma, coma decimal, cabecera y
// filas ordenadas por clase.
std::string TablaFlores()
{
    // Gives 27 rows, nine for each species. For k = 1 and i = 2 the row is "12,2;105;azul": 10 * 1
    // + 2 before the decimal comma, i after it, and 100 + 7 - 2 in the second column.
    std::string texto = "largo;ancho;especie\r\n";
    const char* especies[] = {"roja", "azul", "verde"};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 9; ++i)
            texto += std::to_string(10 * k + i) + "," + std::to_string(i) + ";" + std::to_string(100 + 7 * k - i) +
                     ";" + especies[k] + "\r\n";
    return texto;
}

ResultadoProceso Lote(const Programa& programa, const CarpetaTemporal& carpeta, std::vector<std::string> argumentos)
{
    // The process works inside the temporary folder, so the tests can pass plain relative names
    // such as "e.txt" and look for the results with carpeta.Ruta.
    OpcionesProceso opciones;
    opciones.carpeta = carpeta.Base();
    return EjecutarProceso(programa.binario, argumentos, opciones);
}

TEST(LotesPreparar, LosFicherosPreparadosEntrenanUnaRed)
{
    for (const Programa& programa : kProgramas)
        for (const char* extension : {".txt", ".bin"}) {
            SCOPED_TRACE(std::string(programa.nombre) + extension);
            // A new folder for each program and extension, so a network or data file from an
            // earlier round cannot make a later one pass.
            CarpetaTemporal carpeta;
            EscribirFichero(carpeta.Ruta("flores.csv"), TablaFlores());
            const std::string e = std::string("e") + extension;
            const std::string v = std::string("v") + extension;
            // Writes three files: training, verification and the scaling used. The scaling file is
            // needed again further down, to treat new data in the same way.
            ResultadoProceso r = Lote(programa, carpeta,
                                      {"preparar", "flores.csv", "--entrenamiento", e, "--fichero-verificacion", v,
                                       "--clase", "especie", "--escalado", "tipificado", "--fichero-escalado",
                                       "escalado.txt"});
            ASSERT_EQ(r.estado, 0) << r.errores;
            // The 27 rows split into 18 and 9. No --semilla was given, so seed 1 is the default.
            // The text is searched for and not compared whole, which leaves room for other output
            // around it.
            EXPECT_NE(r.salida.find("Entrenamiento: 18 muestras\nVerificación: 9 muestras\nSemilla: 1\n"),
                      std::string::npos)
                << r.salida;
            r = Lote(programa, carpeta, programa.crear(e, v));
            ASSERT_EQ(r.estado, 0) << r.errores;
            r = Lote(programa, carpeta, {"entrenar", "red"});
            EXPECT_EQ(r.estado, 0) << r.errores;

            // Los datos nuevos, escalados igual, se verifican con la red.
            EscribirFichero(carpeta.Ruta("nuevas.csv"), TablaFlores());
            // The class is given by its number, 3, where the first call used its name. There is no
            // verification file: with --aplicar the order is accepted without one, while
            // ErroresDeUso expects a usage error when both are absent.
            r = Lote(programa, carpeta,
                     {"preparar", "nuevas.csv", "--entrenamiento", "n.txt", "--clase", "3", "--aplicar",
                      "escalado.txt"});
            ASSERT_EQ(r.estado, 0) << r.errores;
            r = Lote(programa, carpeta, {"verificar", "red", "n.txt"});
            EXPECT_EQ(r.estado, 0) << r.errores;
        }
}

TEST(LotesPreparar, UnRechazoNoEscribeNada)
{
    struct Caso {
        const char* nombre;
        std::string tabla;
        std::string escalado; // --fichero-escalado
        // Compared right after the program name and only as a beginning, so a case can stop before
        // a part that varies, such as the reason for a failed write.
        std::string mensaje;
    };
    // The scaling path is what changes between most cases, as the other two outputs are fixed as
    // e.txt and v.txt. In the failing write only the scaling file has an impossible path, yet the
    // two data files must not remain either. Names such as "./e.txt" or "././v.txt" differ as text
    // from the output they collide with, so comparing strings would not be enough.
    const Caso casos[] = {
        {"fila irregular", "a,b,c\n1,2,x\n3,4\n", "escalado.txt",
         ": El fichero \"t.csv\" tiene 2 columnas en la línea 3 y 3 en la cabecera.\n"},
        {"escritura que falla", "a,b,c\n1,2,x\n3,4,y\n5,6,x\n7,8,y\n", "no/hay/carpeta.txt",
         ": No se ha podido escribir el fichero \"no/hay/carpeta.txt\": "},
        {"salida sobre la tabla", "a,b,c\n1,2,x\n3,4,y\n", "t.csv",
         ": El fichero de salida \"t.csv\" es uno de los que se leen: se perderían sus datos.\n"},
        {"la tabla con otro nombre", "a,b,c\n1,2,x\n3,4,y\n", "./t.csv",
         ": El fichero de salida \"./t.csv\" es uno de los que se leen: se perderían sus datos.\n"},
        {"el entrenamiento con otro nombre", "a,b,c\n1,2,x\n3,4,y\n5,6,x\n7,8,y\n", "./e.txt",
         ": Las salidas --entrenamiento \"e.txt\" y --fichero-escalado \"./e.txt\" son el mismo fichero: una "
         "borraría a la otra.\n"},
        {"la verificación con otro nombre", "a,b,c\n1,2,x\n3,4,y\n5,6,x\n7,8,y\n", "././v.txt",
         ": Las salidas --fichero-verificacion \"v.txt\" y --fichero-escalado \"././v.txt\" son el mismo fichero: "
         "una borraría a la otra.\n"},
        // Antes su salto quedaba en un comentario y dejaba una línea de datos
        // suelta: la red salía con una entrada.
        {"clase con un salto de línea", "a,b,c\n1,2,x\n3,4,\"y\n7\"\n5,6,x\n7,8,y\n", "escalado.txt",
         ": El fichero \"t.csv\" tiene en la línea 3, columna 3 (\"c\"), la clase \"y\\x0A7\""},
        {"clase que el escalado no guarda", "a,b,c\n1,2,日本\n3,4,中国\n5,6,日本\n7,8,中国\n", "escalado.txt",
         ": El fichero de escalado \"escalado.txt\" no devolvería al leerlo la clase \"中国\""},
    };
    for (const Programa& programa : kProgramas)
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(programa.nombre) + " " + caso.nombre);
            CarpetaTemporal carpeta;
            EscribirFichero(carpeta.Ruta("t.csv"), caso.tabla);
            const ResultadoProceso r =
                Lote(programa, carpeta,
                     {"preparar", "t.csv", "--entrenamiento", "e.txt", "--fichero-verificacion", "v.txt", "--clase",
                      "c", "--fichero-escalado", caso.escalado});
            EXPECT_EQ(r.estado, 1);
            // rfind with position 0 can only match at the very start, so this means that the
            // errors begin with the program name followed by the message.
            EXPECT_EQ(r.errores.rfind(programa.nombre + caso.mensaje, 0), 0u) << r.errores;
            EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("e.txt")));
            EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("v.txt")));
            // Matters most where the table itself is named as an output: its contents must be the
            // same after the refusal.
            EXPECT_EQ(LeerFichero(carpeta.Ruta("t.csv")), caso.tabla);
        }
}

// Un escalado que no se puede aplicar no escribe nada: antes daba inf en los
// datos, que crear leía como 0.
TEST(LotesPreparar, UnEscaladoQueNoSePuedeAplicarNoEscribeNada)
{
    struct Caso {
        const char* escalado;
        std::string mensaje;
    };
    // In the first case the table has 1.7e308 in column a, and dividing it by a deviation near
    // 1e-320 goes beyond the largest double, about 1.8e308. The message shows
    // 9.9998886718268301e-321 because numbers that small keep few digits. The other two are
    // refused for the scaling file itself: a deviation of -1, and a minimum of 9 with a maximum of
    // 0. The line numbers in those messages count from 1.
    const Caso casos[] = {
        {"tipificado 0 1e-320 a\r\n0-1 0 9 b\r\n",
         "La columna \"a\" no se puede escalar: su valor 1.6999999999999999e+308 con tipificado 0 "
         "9.9998886718268301e-321 no da un número finito.\n"},
        {"tipificado 0 -1 a\r\n0-1 0 9 b\r\n",
         "El fichero de escalado \"s.txt\" tiene una desviación negativa en su línea de datos 1.\n"},
        {"tipificado 0 1 a\r\n0-1 9 0 b\r\n",
         "El fichero de escalado \"s.txt\" tiene el mínimo mayor que el máximo en su línea de datos 2.\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.escalado);
        CarpetaTemporal carpeta;
        EscribirFichero(carpeta.Ruta("t.csv"), "a,b,c\n1.7e308,1,x\n-1.7e308,2,y\n");
        // The two class lines match the classes x and y of the table, which leaves the scaling
        // lines as the only thing wrong.
        EscribirFichero(carpeta.Ruta("s.txt"), std::string(caso.escalado) + "clase x\r\nclase y\r\n");
        const ResultadoProceso r =
            Lote(kProgramas[2], carpeta, {"preparar", "t.csv", "--entrenamiento", "n.txt", "--clase", "c", "--aplicar", "s.txt"});
        EXPECT_EQ(r.estado, 1);
        // Here the whole error output must match, including its final newline, so an extra warning
        // would also fail the test.
        EXPECT_EQ(r.errores, "pelca: " + caso.mensaje);
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("n.txt")));
    }
}

TEST(LotesPreparar, ErroresDeUso)
{
    // Some orders lack something: the training file, or any verification file. Others carry a bad
    // value, or name e.txt for both outputs. The last two give a seed where it has no use, next to
    // --en-orden or to --aplicar.
    const std::vector<std::vector<std::string>> ordenes{
        {"preparar", "t.csv", "--fichero-verificacion", "v.txt"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt", "--fichero-verificacion", "v.txt", "--verificacion", "1"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt", "--fichero-verificacion", "v.txt", "--escalado", "log"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt", "--fichero-verificacion", "e.txt"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt", "--fichero-verificacion", "v.txt", "--semilla", "3",
         "--en-orden"},
        {"preparar", "t.csv", "--entrenamiento", "e.txt", "--aplicar", "s.txt", "--semilla", "3"},
    };
    // One folder serves all the orders because none of them may write. If one did create e.txt,
    // the check would go on failing for those that follow.
    CarpetaTemporal carpeta;
    EscribirFichero(carpeta.Ruta("t.csv"), "a,b\n1,2\n3,4\n");
    for (const auto& orden : ordenes) {
        const ResultadoProceso r = Lote(kProgramas[1], carpeta, orden);
        // Status 2 sets a wrong command line apart from the 1 expected for bad data. The last
        // argument identifies the order in a failure.
        EXPECT_EQ(r.estado, 2) << orden.back();
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("e.txt")));
    }
}

} // namespace

} // namespace redes

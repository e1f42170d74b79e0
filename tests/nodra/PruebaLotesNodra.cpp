// El programa nodra en modo por lotes, ejecutado de verdad en una carpeta
// temporal: cada orden, sus mensajes en la salida de error y sus estados de
// salida, y que una orden rechazada deja los documentos como estaban.

#include "SoporteNodra.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace redes::nodra {

namespace {

// One finished run: the exit status, or -1 when the shell did not exit normally, and the whole
// text of both output streams.
struct Resultado {
    int estado;
    std::string salida;
    std::string error;
};

// Google Test builds a new fixture object for each TEST_F, so every test has its own folder member
// and has to create the maps and data it needs.
class LotesNodra : public ::testing::Test {
protected:
    // Ejecuta "nodra --lote ARGUMENTOS" en la carpeta temporal, con el
    // entorno cambiado por "env ..." si se da.
    Resultado Nodra(const std::string& argumentos, const std::string& entorno = "")
    {
        // The arguments go in unquoted so that the shell splits them into words, which lets one
        // string carry several options. The redirections apply to the program alone, and the &&
        // keeps it from running if the cd fails. Relative names in the arguments therefore resolve
        // inside the temporary folder.
        const std::string orden = "cd '" + carpeta.Base().string() + "' && " + entorno + " '" NODRA_PROGRAMA
                                  "' --lote " + argumentos + " > salida.txt 2> error.txt";
        // std::system returns a wait status, not an exit code, so it has to be unpacked before
        // comparing it with 0, 1 or 2. Both files are read into strings at once because the next
        // call truncates them.
        const int estado = std::system(orden.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Leer("salida.txt"), Leer("error.txt")};
    }
    std::string Leer(const std::string& nombre) { return LeerFichero(carpeta.Ruta(nombre)); }

    // Mapa por omisión (5 × 8, 60 épocas) con verificación sobre iris.
    void CrearMapaIris(const std::string& nombre, const std::string& extra = "")
    {
        // The extra options go last and may add to the defaults, such as "--epocas 3". ASSERT_EQ
        // leaves only this helper when it fails, and it needs a void return type; the calling test
        // carries on and fails at its next step.
        const Resultado r = Nodra("crear --salida " + nombre + " --datos " + iris + " --verificacion " +
                                  irisVerificacion + " " + extra);
        ASSERT_EQ(r.estado, 0) << r.error;
    }

    CarpetaTemporal carpeta;
    // These paths are used in commands that run after the cd, so they have to be valid from the
    // temporary folder too.
    const std::string iris = DatoCompartido("iris-entrenamiento.txt");
    const std::string irisVerificacion = DatoCompartido("iris-verificacion.txt");
};

TEST_F(LotesNodra, DetenerYReanudarDaElMismoMapaQueSeguido)
{
    CrearMapaIris("a.nodra");
    // A copy, not a second crear, so that both runs start from the same bytes.
    std::filesystem::copy_file(carpeta.Ruta("a.nodra"), carpeta.Ruta("b.nodra"));

    ASSERT_EQ(Nodra("entrenar a.nodra").estado, 0);
    // The stop leaves the limit alone: the map stays at 7 of 60 and can be resumed. With --salida
    // the result goes to c.nodra and b.nodra is kept as the untrained reference used below.
    const Resultado parada = Nodra("entrenar b.nodra --detener-tras 7 --salida c.nodra");
    ASSERT_EQ(parada.estado, 0) << parada.error;
    EXPECT_NE(parada.salida.find("Época: 7 de 60\nEstado: Entrenamiento Detenido\n"), std::string::npos);
    EXPECT_NE(parada.error.find("época 7/60"), std::string::npos);
    const Resultado reanudada = Nodra("entrenar c.nodra");
    ASSERT_EQ(reanudada.estado, 0) << reanudada.error;
    EXPECT_NE(reanudada.salida.find("Estado: Entrenamiento Finalizado\n"), std::string::npos);
    // The whole documents are compared byte by byte, so a difference in any saved field fails
    // here, not just one in the weights.
    EXPECT_EQ(Leer("c.nodra"), Leer("a.nodra"));
    EXPECT_NE(Leer("b.nodra"), Leer("c.nodra")); // --salida dejó b.nodra sin entrenar

    // Un bloque por ejecución en HNODRA.txt: la reanudada empieza en la época 7.
    const std::string historial = Leer("HNODRA.txt");
    // The history file is in Latin-1, where º is BA and É is C9, unlike the UTF-8 text of the
    // standard output. The escape \xC9 ends by itself because the p that follows is not a
    // hexadecimal digit.
    EXPECT_NE(historial.find("  N\xBA de \xC9poca Inicial: 7,\r\n"), std::string::npos);
    EXPECT_NE(historial.find("\t60 \t "), std::string::npos);
}

// The steps build on each other: the map has to reach its limit of 3 before the rejections make
// sense, and they must leave it finished for --continuar 5 and then --reiniciar 4.
TEST_F(LotesNodra, MapaFinalizadoContinuarReiniciarYRechazos)
{
    CrearMapaIris("m.nodra", "--epocas 3");
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);
    // Reference bytes for the loop below: a rejected order must not rewrite the document, not even
    // with a changed limit.
    const std::string finalizado = Leer("m.nodra");

    struct Caso {
        std::string argumentos;
        std::string error;
    };
    // The map is at epoch 3 of 3. Continuing to 3 fails because the new limit has to be greater
    // than the current epoch, 0 is a number but no valid count, and x is rejected earlier as not
    // being a number at all.
    const Caso rechazos[] = {
        {"entrenar m.nodra", "nodra: el mapa ya ha alcanzado su límite de épocas\n"},
        {"entrenar m.nodra --continuar 3",
         "nodra: El número límite de épocas debe ser mayor que la época actual.\n"},
        {"entrenar m.nodra --reiniciar 0", "nodra: El número de épocas no es válido.\n"},
        {"entrenar m.nodra --continuar x", "nodra: Introduzca un número entero positivo.\n"},
    };
    for (const Caso& caso : rechazos) {
        const Resultado r = Nodra(caso.argumentos);
        EXPECT_EQ(r.estado, 1) << caso.argumentos;
        EXPECT_EQ(r.error, caso.error);
        EXPECT_EQ(Leer("m.nodra"), finalizado);
    }

    // --continuar gives the new total, not the epochs to add: from epoch 3 a value of 5 trains two
    // more and ends at 5 of 5.
    Resultado r = Nodra("entrenar m.nodra --continuar 5");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_NE(r.salida.find("Época: 5 de 5\n"), std::string::npos);
    // --reiniciar counts from zero again with a limit of 4, so stopping after 2 gives 2 of 4 and
    // not 7 of something.
    r = Nodra("entrenar m.nodra --reiniciar 4 --detener-tras 2");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_NE(r.salida.find("Época: 2 de 4\n"), std::string::npos);
    // En un mapa sin acabar las opciones no cuentan, como en el programa de ventanas.
    ASSERT_EQ(Nodra("crear --salida n.nodra --datos " + iris + " --etiquetado --epocas 4").estado, 0);
    // n.nodra has never been trained, so --reiniciar 9 is ignored and its own limit of 4 holds.
    r = Nodra("entrenar n.nodra --reiniciar 9");
    EXPECT_NE(r.salida.find("Época: 4 de 4\n"), std::string::npos);
}

// Follows one map through the orders that come after training. It is created with --etiquetado and
// without a verification file, which is what the missing history at the end depends on.
TEST_F(LotesNodra, EtiquetarVerificarFiltrarYExportar)
{
    ASSERT_EQ(Nodra("crear --salida m.nodra --datos " + iris + " --etiquetado --epocas 10").estado, 0);
    EXPECT_EQ(Nodra("verificar m.nodra " + iris).estado, 1); // aún sin entrenar
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);

    Resultado r = Nodra("verificar m.nodra " + irisVerificacion);
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string cabecera = "Fichero de Entrenamiento: " + iris + "\nFichero de Verificación: " +
                                 irisVerificacion + "\nFichero de Etiquetado: " + iris + "\nNº de Muestras: 50\nAciertos: ";
    // Only the heading is compared, since the percentage after it depends on the training.
    EXPECT_EQ(r.salida.substr(0, cabecera.size()), cabecera);
    EXPECT_EQ(r.salida.back(), '\n');

    // etiquetar with --salida must write the new labels to e.nodra alone, so the bytes of m.nodra
    // are kept to compare both files with them.
    const std::string antes = Leer("m.nodra");
    r = Nodra("etiquetar m.nodra --por-neuronas " + irisVerificacion + " --salida e.nodra");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_EQ(Leer("m.nodra"), antes);
    EXPECT_NE(Leer("e.nodra"), antes);
    // The labelled copy names the new file as its source of labels, which shows that the name is
    // saved along with them.
    r = Nodra("verificar e.nodra " + irisVerificacion);
    EXPECT_NE(r.salida.find("Fichero de Etiquetado: " + irisVerificacion + "\n"), std::string::npos);

    ASSERT_EQ(Nodra("filtrar m.nodra --identidad " + irisVerificacion + " --fichero-salida f.txt").estado, 0);
    ASSERT_EQ(Nodra("filtrar m.nodra --potencia 3 " + irisVerificacion + " --fichero-salida f.bin").estado, 0);
    // rfind with position 0 can only match at the start, so a result of 0 means "begins with".
    EXPECT_EQ(Leer("f.txt").rfind("/* Salidas filtradas y salidas deseadas */ \r\n", 0), 0u);
    EXPECT_NE(Leer("f.txt").find("/* Pares 50 {"), std::string::npos);
    // A header of 12 bytes, then for each of the 50 samples 40 filtered outputs and 3 desired ones
    // as 8-byte reals: 12 + 50 × 43 × 8 = 17212 bytes.
    EXPECT_EQ(Leer("f.bin").size(), 12u + 50u * (40u + 3u) * 8u);

    ASSERT_EQ(Nodra("pesos m.nodra --fichero-salida p.ie3").estado, 0);
    // Raw 4-byte reals with no header: 40 neurons of 5 components, the 4 inputs of iris plus the
    // one added by normalization, make 800 bytes.
    EXPECT_EQ(Leer("p.ie3").size(), 40u * 5u * 4u);
    ASSERT_EQ(Nodra("pesos m.nodra --fichero-salida p.txt").estado, 0);
    const std::string pesos = Leer("p.txt");
    // The text form has one line per neuron, 5 × 8 = 40.
    EXPECT_EQ(std::count(pesos.begin(), pesos.end(), '\n'), 40);

    // Sin verificación no hay historial que exportar.
    r = Nodra("historial m.nodra --fichero-salida h.txt");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "nodra: el mapa no tiene historial: no se ha entrenado con verificación\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("h.txt")));
}

// One row per epoch, numbered from 0, so 3 epochs give the rows 0, 1 and 2.
TEST_F(LotesNodra, HistorialDeUnMapaConVerificacion)
{
    CrearMapaIris("m.nodra", "--epocas 3");
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);
    ASSERT_EQ(Nodra("historial m.nodra --fichero-salida h.txt").estado, 0);
    const std::string historial = Leer("h.txt");
    EXPECT_EQ(std::count(historial.begin(), historial.end(), '\n'), 3);
    EXPECT_EQ(historial.rfind("0\t", 0), 0u);
    // Looks across two rows: the one before epoch 2 ends in six decimals after a decimal comma,
    // and the line break is CR LF.
    EXPECT_NE(historial.find(",000000\r\n2\t"), std::string::npos);
}

// Every row of the table runs against the same folder. Status 1 stands for an order that was
// understood but could not be carried out, and status 2 for wrong usage.
TEST_F(LotesNodra, ErroresConSuMensajeYSuEstado)
{
    const std::string dosEntradas = carpeta.Ruta("dos.txt");
    // Two inputs where iris has four, to provoke the dimension errors of crear, etiquetar,
    // verificar and filtrar.
    EscribirFichero(dosEntradas, "1 2\n1 0 0\n");
    CrearMapaIris("m.nodra", "--epocas 2");
    const std::string bytes = Leer("m.nodra");
    // Five bytes less than a whole document, so reading runs out of data near the end.
    EscribirFichero(carpeta.Ruta("cortado.nodra"), bytes.substr(0, bytes.size() - 5));
    // Un número de clases que ningún fichero puede tener, justo antes de los
    // 40 × 5 pesos y del historial de 2 épocas.
    const std::string clases =
        std::string(bytes).replace(bytes.size() - (4 + 2 * 8) - (8 + 40 * 5 * 8) - 4, 4, BytesU32(0xFFFFFFFFu));
    // The position is counted back from the end: 20 bytes of history (4 + 2 × 8), 1608 of weights
    // (8 + 200 × 8) and the 4 of the field itself, 1632 in all. If the layout of the document
    // changes after that field, this sum has to change with it.
    EscribirFichero(carpeta.Ruta("clases.nodra"), clases);
    // Doce bytes que anuncian 2³² − 1 entradas, un binario sin muestras, una
    // FIFO y un ".bin" que es texto: el motivo va antes del mensaje de la orden.
    EscribirFichero(carpeta.Ruta("mentira.bin"), BytesU32(0xFFFFFFFFu) + BytesU32(0) + BytesU32(0));
    // The header alone, with 4 inputs and two zeros after it: the size of the file matches, but
    // there is nothing to read.
    EscribirFichero(carpeta.Ruta("vacio.bin"), BytesU32(4) + BytesU32(0) + BytesU32(0));
    EscribirFichero(carpeta.Ruta("texto.bin"), LeerFichero(irisVerificacion));
    // An ordinary open of a FIFO for reading waits until someone opens it for writing. The program
    // has to look at the type of file first, or this case would hang instead of failing.
    ASSERT_EQ(::mkfifo(carpeta.Ruta("tuberia.txt").c_str(), 0600), 0);

    struct Caso {
        std::string argumentos;
        int estado;
        std::string error; // comienzo de la salida de error
    };
    // The orders that would create a document all name x.nodra and the filters all name f.txt, so
    // that one check for each after the loop covers the whole table.
    const Caso casos[] = {
        {"crear --salida x.nodra --datos no-existe.txt", 1,
         "nodra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"crear --salida x.nodra --datos " + iris + " --verificacion " + dosEntradas, 1,
         "nodra:  Dimensiones incorrectas. \n"},
        {"crear --salida x.nodra --datos " + iris + " --filas 0", 1,
         "nodra: Introduzca un número entero entre 1 y 200.\n"},
        {"crear --salida x.nodra --datos " + iris, 1, "nodra: Error: El fichero sólo tiene que tener entradas\n"},
        {"entrenar cortado.nodra", 1, "nodra: El fichero \"cortado.nodra\" no es un documento válido: "},
        {"entrenar no-existe.nodra", 1, "nodra: No se ha podido abrir el documento \"no-existe.nodra\""},
        {"entrenar clases.nodra", 1,
         "nodra: El fichero \"clases.nodra\" no es un documento válido: el número de clases es 4294967295 y tiene "
         "que estar entre 0 y 100000.\n"},
        {"etiquetar m.nodra --global " + dosEntradas, 1, "nodra: Dimensiones incorrectas \n"},
        {"verificar m.nodra " + dosEntradas, 1, "nodra: el mapa no está entrenado y etiquetado"},
        {"filtrar m.nodra --potencia 0 " + iris + " --fichero-salida f.txt", 1,
         "nodra: Introduzca un número entero entre 1 y 100.\n"},
        {"filtrar m.nodra --identidad " + dosEntradas + " --fichero-salida f.txt", 1,
         "nodra: Dimensiones incorrectas.\n"},
        {"pesos m.nodra --fichero-salida no-existe/p.txt", 1, "nodra: No se ha podido escribir el fichero"},
        {"crear --salida x.nodra --datos mentira.bin", 1,
         "nodra: El fichero \"mentira.bin\" tiene 4294967295 entradas por muestra y el máximo es 100000.\n"
         "nodra: Error en apertura del fichero de datos.\n"},
        {"crear --salida x.nodra --datos vacio.bin", 1,
         "nodra: El fichero \"vacio.bin\" no tiene muestras.\nnodra: Error en apertura del fichero de datos.\n"},
        {"crear --salida x.nodra --datos tuberia.txt", 1,
         "nodra: No se puede leer \"tuberia.txt\": no es un fichero regular.\n"
         "nodra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"filtrar m.nodra --identidad texto.bin --fichero-salida f.txt", 1,
         "nodra: El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.\n"
         "nodra: Error en apertura del fichero\n"},
        {"borrar m.nodra", 2, "nodra: orden desconocida: borrar\n\nUso: nodra --lote"},
        {"crear --datos " + iris, 2, "nodra: falta la opción --salida para crear\n\nUso:"},
        {"entrenar m.nodra --continuar 3 --reiniciar 3", 2, "nodra: entrenar admite --continuar o --reiniciar"},
        {"etiquetar m.nodra " + iris, 2, "nodra: etiquetar necesita --global o --por-neuronas"},
        {"pesos m.nodra --filas 3", 2, "nodra: opción desconocida para pesos: --filas\n"},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Nodra(caso.argumentos);
        EXPECT_EQ(r.estado, caso.estado) << caso.argumentos << "\n" << r.error;
        // Only the beginning is compared, because some messages go on with a reason from the
        // system or with the usage text. If the real output is shorter, substr returns all of it
        // and the comparison fails without throwing.
        EXPECT_EQ(r.error.substr(0, caso.error.size()), caso.error) << caso.argumentos;
        // Checked after every case, also those that never name m.nodra, so that the case that
        // touched it is the one reported.
        EXPECT_EQ(Leer("m.nodra"), bytes) << caso.argumentos;
    }
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.nodra")));
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("f.txt")));
    // The document with the impossible class count must be rejected while it is read, before
    // training could save over it.
    EXPECT_EQ(Leer("clases.nodra"), clases);
}

// Un rechazo de filtrar sale una sola vez: el del diálogo o el de la lectura,
// sin la línea propia del modo por lotes detrás.
TEST_F(LotesNodra, FiltrarDiceCadaRechazoUnaVez)
{
    CrearMapaIris("m.nodra", "--epocas 2");
    EscribirFichero(carpeta.Ruta("dos.txt"), "1 2\n1 0 0\n");
    EscribirFichero(carpeta.Ruta("vacio.txt"), "");
    struct Caso {
        std::string argumentos;
        std::string error; // la salida de error entera
    };
    // The same missing file gives a different text with --identidad and with --potencia, so each
    // form has its own row. The value of --potencia is rejected in two ways: 0 is out of range and
    // x is not a number.
    const Caso casos[] = {
        {"--potencia 0 " + iris, "nodra: Introduzca un número entero entre 1 y 100.\n"},
        {"--potencia x " + iris, "nodra: Introduzca un número entero positivo.\n"},
        {"--identidad no-existe.txt", "nodra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"--potencia 2 no-existe.txt", "nodra: Error en apertura del fichero o fichero inexistente\n"},
        {"--identidad dos.txt", "nodra: Dimensiones incorrectas.\n"},
        // El motivo de la lectura y el mensaje de la orden: ninguno repetido.
        {"--identidad vacio.txt", "nodra: El fichero \"vacio.txt\" no tiene muestras.\nnodra: Error en apertura del fichero\n"},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Nodra("filtrar m.nodra " + caso.argumentos + " --fichero-salida f.txt");
        EXPECT_EQ(r.estado, 1) << caso.argumentos;
        // The whole output is compared here, not its beginning as in the previous test: a message
        // printed twice would still begin with the right text.
        EXPECT_EQ(r.error, caso.error) << caso.argumentos;
    }
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("f.txt")));
}

#ifdef NODRA_CON_VENTANAS
// Ancho y alto de la cabecera de un PNG (big-endian, tras la firma y el
// comienzo del bloque IHDR); 0 × 0 si no es un PNG.
std::pair<std::uint32_t, std::uint32_t> TamanoPng(const std::string& bytes)
{
    // The fields needed lie in the first 24 bytes: the signature in 0-7, the length of the block
    // in 8-11, its type in 12-15, the width from 16 and the height from 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    const auto u32 = [&](std::size_t i) {
        std::uint32_t v = 0;
        // Each byte shifts the earlier ones up by 8 bits, so 00 00 00 3F gives 63. Without the
        // cast to unsigned char a byte from 80 up could be negative and would fill the high bits
        // with ones.
        for (std::size_t b = 0; b < 4; ++b)
            v = v << 8 | static_cast<unsigned char>(bytes[i + b]);
        return v;
    };
    return {u32(16), u32(20)};
}
#endif

// Las filas de un CSV de números.
std::vector<std::vector<double>> FilasCsv(const std::string& texto)
{
    // Splits on CR LF and then on commas. Text that is not a number reads as 0, since strtod
    // returns 0 for it, and a file without a final line break still gives its last row.
    std::vector<std::vector<double>> filas;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        const std::size_t fin = texto.find("\r\n", inicio);
        std::vector<double> fila;
        const std::string linea = texto.substr(inicio, fin - inicio);
        // The <= lets an empty last field count: in "1," the first turn takes 1 and leaves p at 2,
        // equal to the size, and a second turn adds a 0. With < the row would come out one column
        // short.
        for (std::size_t p = 0; p <= linea.size();) {
            // find returns npos after the last comma, and the minimum turns that into the end of
            // the line.
            const std::size_t coma = std::min(linea.find(',', p), linea.size());
            fila.push_back(std::strtod(linea.substr(p, coma - p).c_str(), nullptr));
            p = coma + 1;
        }
        filas.push_back(fila);
        // Without the check for npos, fin + 2 would wrap round to 1 and the loop would read the
        // text again without end.
        inicio = fin == std::string::npos ? texto.size() : fin + 2;
    }
    return filas;
}

// The map has 6 rows and 7 columns, different on purpose for the checks: swapping rows and columns
// would change the sizes as well as the values.
TEST_F(LotesNodra, ImagenDeCadaCapa)
{
    CrearMapaIris("m.nodra", "--filas 6 --columnas 7 --epocas 3");
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);
    // Sin pantalla y sin plataforma de Qt pedida: la orden no las necesita.
    const std::string sinPantalla = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

    // Componente 5 de 4 entradas: el de la entrada aumentada, el que la
    // exportación de los pesos escribe el último con cuatro decimales.
    Resultado r = Nodra("imagen m.nodra --capa componente --componente 5 --fichero-salida c.csv", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    // An empty error output also rules out warnings about the missing display.
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(Nodra("pesos m.nodra --fichero-salida p.txt").estado, 0);
    const auto componente = FilasCsv(Leer("c.csv"));
    ASSERT_EQ(componente.size(), 6u);
    const std::string pesos = Leer("p.txt");
    // Start of the current line in the text of the weights. It advances one neuron per cell, which
    // ties row f and column c to line f × 7 + c of the export.
    std::size_t linea = 0;
    for (std::uint32_t f = 0; f < 6; ++f) {
        ASSERT_EQ(componente[f].size(), 7u);
        for (std::uint32_t c = 0; c < 7; ++c) {
            // Each line ends in a space and CR LF. Searching back from just before that space
            // finds the one that precedes the last number, and the number lies between both.
            const std::size_t fin = pesos.find(" \r\n", linea);
            const std::size_t ultimo = pesos.rfind(' ', fin - 1) + 1;
            // Compared as text: the value of the CSV is written with the same four decimals as the
            // export.
            EXPECT_EQ(pesos.substr(ultimo, fin - ultimo), FormatoC("%.4f", componente[f][c])) << f << "," << c;
            // Skips the space, the CR and the LF, three characters, to reach the next neuron.
            linea = fin + 3;
        }
    }

    // Aciertos de otro fichero: suman sus muestras.
    r = Nodra("imagen m.nodra --capa aciertos --datos " + irisVerificacion + " --fichero-salida a.csv", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    double suma = 0;
    for (const auto& fila : FilasCsv(Leer("a.csv")))
        for (double v : fila)
            suma += v;
    // Each sample counts in a single cell, so the 50 of the file add up whatever the training did.
    // Whole numbers this small are exact in a double.
    EXPECT_EQ(suma, 50.0);

    // El origen en (2, 3) gira la U-matriz sobre el toro.
    ASSERT_EQ(Nodra("imagen m.nodra --capa umatriz --fichero-salida u.csv").estado, 0);
    ASSERT_EQ(Nodra("imagen m.nodra --capa umatriz --origen 2,3 --fichero-salida g.csv").estado, 0);
    const auto u = FilasCsv(Leer("u.csv"));
    const auto girada = FilasCsv(Leer("g.csv"));
    ASSERT_EQ(girada.size(), 6u);
    // The cell given as origin moves to the corner and the rest wraps round: cell (0, 0) of the
    // turned map is (2, 3) of the first, and (5, 6) is (1, 2), since 7 % 6 = 1 and 9 % 7 = 2.
    for (std::size_t f = 0; f < 6; ++f)
        for (std::size_t c = 0; c < 7; ++c)
            EXPECT_EQ(girada[f][c], u[(f + 2) % 6][(c + 3) % 7]) << f << "," << c;

#ifdef NODRA_CON_VENTANAS
    r = Nodra("imagen m.nodra --capa etiquetas --escala 9 --fichero-salida e.png", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_EQ(r.error, "");
    // Width first: 7 columns × 9 pixels = 63 and 6 rows × 9 = 54.
    EXPECT_EQ(TamanoPng(Leer("e.png")), (std::pair<std::uint32_t, std::uint32_t>{63, 54}));
    r = Nodra("imagen m.nodra --capa umatriz --paleta color --fichero-salida u.svg", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string svg = Leer("u.svg");
    // Without --escala a cell measures 20 units: 7 × 20 = 140 and 6 × 20 = 120.
    EXPECT_NE(svg.find("viewBox=\"0 0 140 120\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    // --bordes: las mismas imágenes con los bordes entre clases encima.
    r = Nodra("imagen m.nodra --capa umatriz --paleta color --bordes --fichero-salida ub.svg", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    // The plain image must not contain the border colour; otherwise finding it in the second one
    // would prove nothing.
    EXPECT_EQ(svg.find("#e6281e"), std::string::npos);
    EXPECT_NE(Leer("ub.svg").find("stroke=\"#e6281e\""), std::string::npos);
    ASSERT_EQ(Nodra("imagen m.nodra --capa aciertos --fichero-salida a.png").estado, 0);
    r = Nodra("imagen m.nodra --capa aciertos --bordes --fichero-salida ab.png", sinPantalla);
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_EQ(r.error, "");
    // The borders are drawn over the cells and add no margin: same size, different bytes.
    EXPECT_EQ(TamanoPng(Leer("ab.png")), TamanoPng(Leer("a.png")));
    EXPECT_NE(Leer("ab.png"), Leer("a.png"));
#else
    r = Nodra("imagen m.nodra --capa umatriz --fichero-salida u.png");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error,
              "nodra: este nodra se compiló sin ventanas y sólo escribe capas en .csv, no en .png ni en .svg\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("u.png")));
#endif
}

// The map stays untrained and measures 4 × 11 with 5 components per neuron, the figures that the
// messages on ranges quote. All the cases of the table aim at x.csv, which already exists, so a
// rejection that truncated it would be noticed.
TEST_F(LotesNodra, ImagenRechazadaNoEscribeNada)
{
    CrearMapaIris("m.nodra", "--filas 4 --columnas 11 --epocas 1");
    const std::string tresEntradas = carpeta.Ruta("tres.txt");
    EscribirFichero(tresEntradas, "1 2 3\n1 0\n");
    // Un fichero anterior con ese nombre sigue como estaba.
    EscribirFichero(carpeta.Ruta("x.csv"), "anterior");
    struct Caso {
        std::string argumentos;
        int estado;
        std::string error;
    };
    // Each row breaks one rule and leaves the rest of the order valid. Only the missing --capa is
    // wrong usage with status 2; a bad value of an option gives 1. In --origen 4,0 the row is just
    // past the last one, 3.
    const Caso casos[] = {
        {"--capa componente", 1, "nodra: la capa componente necesita --componente K (K desde 1)\n"},
        {"--capa componente --componente 6", 1,
         "nodra: No hay componente 6: los pesos de este mapa tienen 5 componentes, del 1 al 5.\n"},
        {"--capa componente --componente 0", 1,
         "nodra: No hay componente 0: los pesos de este mapa tienen 5 componentes, del 1 al 5.\n"},
        {"--capa componente --componente dos", 1, "nodra: --componente necesita un número entero desde 1: dos\n"},
        {"--capa aciertos --datos " + tresEntradas, 1,
         "nodra: El fichero \"" + tresEntradas + "\" tiene 3 entradas por muestra y el mapa, 4.\n"},
        {"--capa aciertos --datos no-existe.txt", 1,
         "nodra: No se ha podido abrir el fichero de datos \"no-existe.txt\".\n"},
        {"--capa umatriz --datos " + irisVerificacion, 1, "nodra: --datos sólo vale con --capa aciertos\n"},
        {"--capa u-matriz", 1, "nodra: no hay capa \"u-matriz\": ha de ser etiquetas, umatriz, aciertos o componente\n"},
        {"--capa umatriz --origen 4,0", 1,
         "nodra: --origen 4,0 cae fuera del mapa de 4 × 11: la fila va de 0 a 3 y la columna de 0 a 10\n"},
        {"--capa umatriz --origen 1:2", 1, "nodra: --origen necesita FILA,COLUMNA, dos enteros desde 0: 1:2\n"},
        {"--capa umatriz --origen -1,2", 1, "nodra: --origen necesita FILA,COLUMNA, dos enteros desde 0: -1,2\n"},
        {"--capa umatriz --escala 0", 1, "nodra: --escala necesita los píxeles por celda, un entero de 1 a 1000: 0\n"},
        {"--capa umatriz --paleta rojo", 1, "nodra: --paleta ha de ser grises o color: rojo\n"},
        {"--capa umatriz --bordes", 1,
         "nodra: --bordes sólo vale con una salida .png o .svg: un .csv lleva los valores de la capa, sin dibujo\n"},
        {"", 2, "nodra: falta la opción --capa para imagen\n"},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Nodra("imagen m.nodra " + caso.argumentos + " --fichero-salida x.csv");
        EXPECT_EQ(r.estado, caso.estado) << caso.argumentos;
        EXPECT_EQ(r.error.substr(0, caso.error.size()), caso.error) << caso.argumentos;
        EXPECT_EQ(Leer("x.csv"), "anterior") << caso.argumentos;
    }
    Resultado r = Nodra("imagen m.nodra --capa umatriz --fichero-salida x.txt");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "nodra: el fichero de salida ha de acabar en .png, .svg o .csv: x.txt\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.txt")));
    r = Nodra("imagen m.nodra --capa umatriz --fichero-salida no-existe/x.csv");
    EXPECT_EQ(r.estado, 1);
    // The message goes on with a reason that is not fixed here, so only its beginning is checked.
    EXPECT_EQ(r.error.rfind("nodra: No se ha podido escribir el fichero \"no-existe/x.csv\": ", 0), 0u) << r.error;
    r = Nodra("imagen no-existe.nodra --capa umatriz --fichero-salida x.csv");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(Leer("x.csv"), "anterior");
#ifdef NODRA_CON_VENTANAS
    // 1000 is the largest scale accepted, so the option passes and it is the size of the image
    // that fails: 11 columns × 1000 = 11000, above the 10000 per side.
    r = Nodra("imagen m.nodra --capa umatriz --escala 1000 --fichero-salida x.png");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "nodra: No se ha podido escribir el fichero \"x.png\": con 1000 píxeles por celda la imagen "
                       "mediría 11000 × 4000 píxeles, y un PNG no pasa de 10000 por lado.\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.png")));
    // Sin entrenar, ninguna neurona tiene clase: no hay bordes que pintar.
    r = Nodra("imagen m.nodra --capa umatriz --bordes --fichero-salida x.png");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error,
              "nodra: El mapa no tiene neuronas con clase: etiquételo para ver los bordes entre sus clases.\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.png")));
#endif
}

// A signal during training has to end in a saved document, not in a lost run. The test stops a
// real process, reads the epoch it reports and then checks that the next run goes on from that
// epoch.
TEST_F(LotesNodra, SigtermDetieneTrasLaEpocaYGuarda)
{
    // Iris repetido: una ejecución larga que la señal corta a medias.
    std::string largo;
    // Fifty copies make each epoch slower, and with the limit of 400 they leave time for the
    // signal to arrive before the end.
    for (int i = 0; i < 50; ++i)
        largo += LeerFichero(iris);
    EscribirFichero(carpeta.Ruta("largo.txt"), largo);
    ASSERT_EQ(Nodra("crear --salida m.nodra --datos largo.txt --etiquetado --epocas 400").estado, 0);
    // The program runs in the background and its number is kept in p. The signal waits until the
    // first progress line is in error.txt, so it arrives with training under way, and wait makes
    // the status of the program that of the whole command.
    const std::string orden = "cd '" + carpeta.Base().string() + "' && ('" NODRA_PROGRAMA
                              "' --lote entrenar m.nodra > salida.txt 2> error.txt & p=$!; "
                              "until grep -q 'época' error.txt; do sleep 0.01; done; kill -TERM $p; wait $p)";
    const int estado = std::system(orden.c_str());
    // 128 + 15, the number of SIGTERM: the usual status of a process ended by that signal. A
    // process killed outright would give the same, so the report and the resumed run below are
    // what show an orderly stop.
    EXPECT_EQ(WEXITSTATUS(estado), 143);
    const std::string salida = Leer("salida.txt");
    EXPECT_NE(salida.find("Estado: Entrenamiento Detenido\n"), std::string::npos);
    unsigned epoca = 0;
    // The epoch depends on the speed of the machine, so it is read from the report instead of
    // being fixed.
    ASSERT_EQ(std::sscanf(salida.c_str(), "Época: %u de 400", &epoca), 1) << salida;
    EXPECT_LT(epoca, 400u);
    // Guardado tras la época en curso: se reanuda desde ahí.
    const Resultado r = Nodra("entrenar m.nodra --detener-tras 1");
    EXPECT_EQ(r.estado, 0);
    // One more epoch from the saved one: if it stopped at 12, this run must report 13 of 400. A
    // restart from zero would report 1.
    EXPECT_EQ(r.salida.rfind("Época: " + std::to_string(epoca + 1) + " de 400\n", 0), 0u) << r.salida;
}

// Help that was asked for is a success and goes to the standard output; a missing order goes to
// the error output with status 2.
TEST_F(LotesNodra, AyudaYLoteSinOrden)
{
    Resultado r = Nodra("--help");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida.rfind("Uso: nodra --lote ORDEN", 0), 0u);
    // Sin "--lote" arranca el programa de ventanas; "--lote" solo es un uso incorrecto.
    const std::string orden = "cd '" + carpeta.Base().string() + "' && '" NODRA_PROGRAMA "' --lote 2> error.txt";
    const int estado = std::system(orden.c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 2);
    EXPECT_EQ(Leer("error.txt").rfind("nodra: falta la orden", 0), 0u);
}

// verificar --matriz y --matriz-csv con el mapa de clases sabidas, guardado
// como lo guarda el programa: las líneas de siempre y después la matriz
// (errónea y libre en «sin etiqueta»); el CSV con sus cuentas.
class LotesNodraMapaAMano : public PruebaNodra {
protected:
    // The arguments travel as a list and not through a shell command, so they need no quoting. The
    // order, the map and the data are fixed, and each call only adds its options at the end.
    ResultadoProceso Nodra(const std::vector<std::string>& argumentos)
    {
        std::vector<std::string> todos{"verificar", "tres.nodra", carpeta.Ruta("tres.txt")};
        todos.insert(todos.end(), argumentos.begin(), argumentos.end());
        return EjecutarProceso(NODRA_PROGRAMA, todos, {carpeta.Base()});
    }
};

// The expected table can be worked out from its counts. The diagonal holds 1 + 2 + 0 = 3 hits of
// 7, 42.857143%. Class 1 has 4 samples and 2 hits, 50% exhaustividad, and was given 3 times,
// 66.67% precisión. Samples without a label count in the first figure but in no class column.
// Class 2 has neither samples nor answers, so a dash replaces 0 / 0.
TEST_F(LotesNodraMapaAMano, VerificarConMatrizDeConfusion)
{
    auto doc = MapaTresClases();
    ASSERT_NE(doc, nullptr);
    CArchivo ar;
    doc->Serialize(ar);
    // Serialize fills an archive in memory, and its bytes become the file that the program opens.
    EscribirFichero(carpeta.Ruta("tres.nodra"), std::string(ar.Bytes().begin(), ar.Bytes().end()));

    const ResultadoProceso sola = Nodra({});
    ASSERT_EQ(sola.estado, 0) << sola.errores;
    EXPECT_NE(sola.salida.find("\nAciertos: 42.857143%\n"), std::string::npos) << sola.salida;
    // The options are given in the opposite order to their description, and the CSV adds no line
    // of its own to the standard output.
    const ResultadoProceso r = Nodra({"--matriz-csv", "m.csv", "--matriz"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    // Built on the output of the run without options, so the matrix may only add text after it and
    // never alter it.
    EXPECT_EQ(r.salida, sola.salida +
                            "Matriz de confusión: 7 muestras, 3 clases (filas: clase deseada; columnas: clase obtenida)\n"
                            "clase  0  1  2  sin etiqueta\n"
                            "    0  1  1  0             1\n"
                            "    1  1  2  0             1\n"
                            "    2  0  0  0             0\n"
                            "clase  exhaustividad  precisión\n"
                            "    0         33.33%     50.00%\n"
                            "    1         50.00%     66.67%\n"
                            "    2              —          —\n"
                            "Aciertos: 42.857143%\n");
    // The CSV holds the counts alone, without percentages, and its lines end in a plain LF.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("m.csv")), "clase,0,1,2,sin etiqueta\n0,1,1,0,1\n1,1,2,0,1\n2,0,0,0,0\n");
}

} // namespace

} // namespace redes::nodra

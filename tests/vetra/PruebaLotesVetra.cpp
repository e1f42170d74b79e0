// El ejecutable vetra en modo por lotes: cada orden, sus errores con sus
// mensajes y estados de salida, y SIGTERM durante un entrenamiento.

#include "SoporteVetra.h"
#include "plataforma/CArchivo.h"
#include "vetra/RecursosVetra.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace redes::vetra {

namespace {

// What one run of the program leaves behind. A default estado of -1 can't be mistaken for the 0, 1
// or 2 that the tests expect.
struct Salida {
    int estado = -1;
    std::string salida;
    std::string error;
};

// Runs the built executable as a separate process, so the tests see what a user would: exit
// status, both output streams and the files left in the folder. File names without a path are
// relative to the folder of the test.
class LotesVetra : public PruebaVetra {
protected:
    // Ejecuta "vetra ARGUMENTOS" en la carpeta de la prueba.
    Salida Vetra(const std::vector<std::string>& argumentos)
    {
        // The cd makes relative names resolve inside the test folder. Single quotes keep spaces
        // and shell characters literal, so no path or argument may itself contain an apostrophe.
        std::string orden = "cd '" + carpeta.Base().string() + "' && '" VETRA_BINARIO "'";
        for (const std::string& a : argumentos)
            orden += " '" + a + "'";
        // Each run truncates both files, so they are read into the returned Salida before the next
        // run. Results of earlier calls stay valid and can be compared with later ones.
        orden += " >salida.txt 2>error.txt";
        const int estado = std::system(orden.c_str());
        Salida s;
        // std::system returns a wait status, not an exit code, hence the macros. A process ended
        // by a signal, or one that could not be launched, gives -1.
        s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        s.salida = LeerFichero(carpeta.Ruta("salida.txt"));
        s.error = LeerFichero(carpeta.Ruta("error.txt"));
        return s;
    }

    // Arguments to create a network on the shared iris data. The counts are text so that the error
    // cases can pass values such as "cuatro" or "0".
    std::vector<std::string> CrearIris(const std::string& red, const std::string& ocultas, const std::string& epocas)
    {
        return {"--lote", "crear", "--salida", red, "--entrenamiento", DatoCompartido("iris-entrenamiento.txt"),
                "--verificacion", DatoCompartido("iris-verificacion.txt"), "--ocultas", ocultas, "--epocas", epocas};
    }
};

bool Contiene(const std::string& texto, const std::string& parte)
{
    return texto.find(parte) != std::string::npos;
}

// One network goes through all the orders, and each step needs the files of the one before:
// created with a limit of 5 epochs, stopped at 2, resumed up to 5 into another file, then verified
// and exported from that file.
TEST_F(LotesVetra, TodasLasOrdenesSobreIris)
{
    ASSERT_EQ(Vetra(CrearIris("iris.vetra", "10", "5")).estado, 0);

    // El mismo documento que la primera red creada en un proceso nuevo.
    std::string esperado;
    // The thread adds no parallelism, since join waits for it. It gives Crear a thread that has
    // done no earlier work, whose thread-local state starts anew. The ASSERT_NE inside returns
    // only from the lambda; esperado would then stay empty and the comparison below would fail as
    // well.
    std::thread([&] {
        auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                          {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                          {IDC_OCULTAS, "10"},
                          {IDC_EPOCAS, "5"}});
        ASSERT_NE(doc, nullptr);
        CArchivo ar;
        doc->Serialize(ar);
        esperado.assign(ar.Bytes().begin(), ar.Bytes().end());
    }).join();
    EXPECT_EQ(LeerFichero(carpeta.Ruta("iris.vetra")), esperado);

    // Without --salida the result goes back into iris.vetra, which is what lets the next run
    // resume from epoch 2.
    Salida s = Vetra({"--lote", "entrenar", "iris.vetra", "--detener-tras", "2"});
    EXPECT_EQ(s.estado, 0) << s.error;
    EXPECT_TRUE(Contiene(s.salida, "Época: 2/5\n")) << s.salida;
    EXPECT_TRUE(Contiene(s.salida, "ESTADO: Entrenamiento Detenido\n")) << s.salida;
    // Only the message prefix is ruled out, not all error output, because training also writes its
    // epoch lines to that stream.
    EXPECT_FALSE(Contiene(s.error, "vetra: ")) << s.error;

    s = Vetra({"--lote", "entrenar", "iris.vetra", "--salida", "final.vetra"});
    EXPECT_EQ(s.estado, 0) << s.error;
    EXPECT_TRUE(Contiene(s.error, "vetra: Entrenamiento finalizado\n")) << s.error;
    EXPECT_TRUE(Contiene(s.salida, "Época: 5/5\n")) << s.salida;
    const std::string historial = LeerFichero(carpeta.Ruta("HVETRA.txt"));
    // The history file is compared as bytes: its accented letters take one byte each (BA, C9) and
    // its lines end in CR LF, unlike the UTF-8 text on the standard output.
    EXPECT_TRUE(Contiene(historial, "  N\xBA de \xC9pocas Inicial: 2,\r\n")) << historial;
    // After the rule of 63 dashes the first row must be epoch 3: the run started with 2 epochs
    // done, so it neither repeats them nor skips one.
    EXPECT_TRUE(Contiene(historial, std::string(63, '-') + "\r\n3\t"));

    // "iris.vetra" se quedó en la época 2; el resultado fue a "final.vetra".
    CVetraDoc detenida;
    ASSERT_TRUE(detenida.OnOpenDocument(carpeta.Ruta("iris.vetra")));
    EXPECT_EQ(Contenido(detenida).m_epoca, 2u);
    CVetraDoc final;
    ASSERT_TRUE(final.OnOpenDocument(carpeta.Ruta("final.vetra")));
    EXPECT_TRUE(Contenido(final).m_finalizado);

    s = Vetra({"--lote", "verificar", "final.vetra", DatoCompartido("iris-verificacion.txt")});
    EXPECT_EQ(s.estado, 0) << s.error;
    const std::string lineas[] = {"Fichero de datos: " + DatoCompartido("iris-verificacion.txt") + "\n",
                                  "Número de muestras: 50\n", "Error máximo: ", "Error total: ", "Aciertos: "};
    // Each search starts where the previous match ended, so the loop checks the order of the lines
    // as well as their presence.
    std::size_t desde = 0;
    for (const std::string& linea : lineas) {
        const std::size_t donde = s.salida.find(linea, desde);
        ASSERT_NE(donde, std::string::npos) << linea << " en " << s.salida;
        desde = donde + linea.size();
    }

    s = Vetra({"--lote", "capa-oculta", "final.vetra", DatoCompartido("iris.txt"), "--fichero-salida", "capa.bin"});
    EXPECT_EQ(s.estado, 0) << s.error;
    // A header of three 4-byte integers, then for each of the 150 samples 10 hidden outputs and 3
    // desired outputs as 8-byte doubles: 12 + 150 * 8 * 13 = 15612 bytes.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("capa.bin")).size(), 12u + 150u * 8u * (10u + 3u));

    EXPECT_EQ(Vetra({"--lote", "pesos", "final.vetra", "--fichero-salida", "pesos.txt"}).estado, 0);
    EXPECT_EQ(LeerFichero(carpeta.Ruta("pesos.txt")).size() > 0, true);
    EXPECT_EQ(Vetra({"--lote", "historial", "final.vetra", "--fichero-salida", "h.txt"}).estado, 0);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("h.txt")).rfind("0\t", 0), 0u);
}

// Un documento tal como lo guarda el programa.
void Guardar(CVetraDoc& doc, const std::string& ruta)
{
    CArchivo ar;
    doc.Serialize(ar);
    EscribirFichero(ruta, std::string(ar.Bytes().begin(), ar.Bytes().end()));
}

// verificar --matriz y --matriz-csv con la red de clases sabidas: las líneas
// de siempre, después la matriz; el CSV con sus cuentas.
TEST_F(LotesVetra, VerificarConMatrizDeConfusion)
{
    Guardar(*RedTresClases(), carpeta.Ruta("tres.vetra"));
    const std::string datos = Datos("tres.txt", kTresClases);
    // The run without options is the baseline: the matrix must be added after exactly this output,
    // without changing a byte of it.
    const Salida sola = Vetra({"--lote", "verificar", "tres.vetra", datos});
    ASSERT_EQ(sola.estado, 0) << sola.error;
    const Salida s = Vetra({"--lote", "verificar", "tres.vetra", datos, "--matriz", "--matriz-csv", "m.csv"});
    EXPECT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(s.error, "");
    // Rows give exhaustividad and columns precisión. Class 1 has row 1 2 0, so 2/3 = 66.67%, and
    // column 0 2 0, so 2/2 = 100%. The diagonal adds up to 1 + 2 + 1 = 4 hits of 6, the 66.6667%
    // of the last line.
    EXPECT_EQ(s.salida, sola.salida +
                            "Matriz de confusión: 6 muestras, 3 clases (filas: clase deseada; columnas: clase obtenida)\n"
                            "clase  0  1  2\n"
                            "    0  1  0  1\n"
                            "    1  1  2  0\n"
                            "    2  0  0  1\n"
                            "clase  exhaustividad  precisión\n"
                            "    0         50.00%     50.00%\n"
                            "    1         66.67%    100.00%\n"
                            "    2        100.00%     50.00%\n"
                            "Aciertos: 66.6667%\n");
    EXPECT_TRUE(Contiene(sola.salida, "\nAciertos: 66.6667%\n")) << sola.salida;
    EXPECT_EQ(LeerFichero(carpeta.Ruta("m.csv")), "clase,0,1,2\n0,1,0,1\n1,1,2,0\n2,0,0,1\n");

    // Una sola salida: --matriz lo explica y acaba bien; --matriz-csv no
    // escribe nada y falla, como un CSV que no se puede escribir.
    auto unaSalida = RedManual(1, 1, 1);
    // Set by hand because verificar refuses a network whose hidden layer is not trained, and that
    // error would hide the one tested here.
    Contenido(*unaSalida).m_ocultaEntrenada = true;
    Guardar(*unaSalida, carpeta.Ruta("una.vetra"));
    // Input and desired output lines alternate, so these are two samples: 0 gives 1, and 1 gives
    // 0.
    const std::string una = Datos("una.txt", "0\n1\n1\n0\n");
    const std::string sinClases =
        "No hay clases que confundir: con menos de dos salidas deseadas todas las muestras son de la misma clase.";
    const Salida explicada = Vetra({"--lote", "verificar", "una.vetra", una, "--matriz"});
    EXPECT_EQ(explicada.estado, 0) << explicada.error;
    EXPECT_EQ(explicada.salida, Vetra({"--lote", "verificar", "una.vetra", una}).salida + sinClases + "\n");
    const struct {
        std::vector<std::string> argumentos;
        std::string error;
    } fallos[] = {
        {{"una.vetra", una, "--matriz-csv", "n.csv"}, "vetra: No se ha escrito el fichero \"n.csv\": " + sinClases + "\n"},
        {{"tres.vetra", datos, "--matriz-csv", "no-existe/n.csv"},
         "vetra: No se ha podido escribir el fichero \"no-existe/n.csv\": el fichero o la carpeta no existe.\n"},
    };
    for (const auto& fallo : fallos) {
        std::vector<std::string> argumentos{"--lote", "verificar"};
        argumentos.insert(argumentos.end(), fallo.argumentos.begin(), fallo.argumentos.end());
        const Salida r = Vetra(argumentos);
        EXPECT_EQ(r.estado, 1) << fallo.argumentos[0];
        // The whole error output is compared, so an extra message would also fail the test.
        EXPECT_EQ(r.error, fallo.error);
    }
    // The refusal must come before the file is opened for writing: not even an empty CSV may be
    // left.
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("n.csv")));
}

TEST_F(LotesVetra, ErroresConSusMensajesYEstados)
{
    // Two starting points for the table below: nueva.vetra has no epoch trained, and hecha.vetra
    // has reached its limit of 1 epoch.
    ASSERT_EQ(Vetra(CrearIris("nueva.vetra", "4", "2")).estado, 0);
    ASSERT_EQ(Vetra(CrearIris("hecha.vetra", "4", "1")).estado, 0);
    ASSERT_EQ(Vetra({"--lote", "entrenar", "hecha.vetra"}).estado, 0);
    // La anchura de la unidad 2 de 4, antes del historial de aciertos de 1 época.
    const std::string hecha = LeerFichero(carpeta.Ruta("hecha.vetra"));
    // Counting back from the end: 12 bytes of history (4 plus one double), then the four widths of
    // 8 bytes. Units are numbered from 1, so unit 4 starts 8 bytes before the history, unit 3 at
    // 16 and unit 2 at 24. The replacement works on a copy, leaving hecha intact.
    const std::string conAnchura = std::string(hecha).replace(hecha.size() - (4 + 8) - 3 * 8, 8, BytesDouble(-1.0));
    const std::string anchura = Datos("anchura.vetra", conAnchura);
    // Two inputs and one output, against the 4 and 3 of the iris networks. It serves both as data
    // of the wrong dimensions and as a file that is not a document.
    const std::string dosEntradas = Datos("dos.txt", "0 0\n1\n");
    // Doce bytes que anuncian 2³² − 1 entradas (antes, std::bad_alloc y
    // estado 134), un binario sin muestras, una FIFO y un ".bin" que es texto.
    Datos("mentira.bin", BytesU32(0xFFFFFFFFu) + BytesU32(0) + BytesU32(0));
    // The dimensions match the iris networks, so the only thing left to reject is the count of
    // zero samples.
    Datos("vacio.bin", BytesU32(4) + BytesU32(3) + BytesU32(0));
    Datos("texto.bin", LeerFichero(DatoCompartido("iris.txt")));
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here.
    // A program that tried it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(carpeta.Ruta("tuberia.txt").c_str(), 0600), 0);
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        std::string error;
    };
    // Status 2 is for a badly formed command line, 1 for a well-formed order that fails. The rows
    // share their files, and later ones need nueva.vetra still untrained, so no row may succeed in
    // training it.
    const Caso casos[] = {
        {{"--lote"}, 2, "Uso: vetra --lote"},
        {{"--lote", "borrar"}, 2, "vetra: orden desconocida: borrar"},
        {{"--lote", "crear", "--entrenamiento", "a.txt"}, 2, "vetra: falta la opción --salida para crear"},
        {{"--lote", "entrenar", "nueva.vetra", "--detener-tras", "cero"}, 2, "--detener-tras"},
        {{"--lote", "pesos", "nueva.vetra"}, 2, "vetra: falta la opción --fichero-salida para pesos"},
        {CrearIris("x.vetra", "4", "0"), 1, "vetra: Introduzca un número entero entre 1 y 400.\n"},
        {CrearIris("x.vetra", "cuatro", "2"), 1, "vetra: Introduzca un número entero positivo.\n"},
        {{"--lote", "crear", "--salida", "x.vetra", "--entrenamiento", "no-existe.txt", "--verificacion", "v.txt"},
         1, "vetra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {{"--lote", "entrenar", "no-existe.vetra"}, 1, "vetra: No se ha podido abrir el documento"},
        {{"--lote", "entrenar", "dos.txt"}, 1, "no es un documento válido"},
        {{"--lote", "entrenar", "anchura.vetra"}, 1,
         "vetra: El fichero \"anchura.vetra\" no es un documento válido: la anchura de la unidad oculta 2 es -1 y "
         "tiene que ser 0 o más.\n"},
        {{"--lote", "entrenar", "hecha.vetra"}, 1, "vetra: La red ya ha alcanzado su límite de épocas.\n"},
        {{"--lote", "verificar", "nueva.vetra", dosEntradas}, 1, "vetra: La capa oculta de la red no está entrenada.\n"},
        {{"--lote", "verificar", "hecha.vetra", dosEntradas}, 1,
         "vetra: Dimensiones Incorrectas del Fichero de Verificación\n"},
        {{"--lote", "verificar", "hecha.vetra", "no-existe.txt"}, 1, "vetra: Error en el fichero\n"},
        {{"--lote", "capa-oculta", "hecha.vetra", dosEntradas, "--fichero-salida", "c.txt"}, 1,
         "vetra: Error en las dimensiones de los datos\n"},
        {{"--lote", "capa-oculta", "nueva.vetra", dosEntradas, "--fichero-salida", "c.txt"}, 1,
         "vetra: La capa oculta de la red no está entrenada.\n"},
        {{"--lote", "historial", "nueva.vetra", "--fichero-salida", "h.txt"}, 1,
         "vetra: La red no tiene ninguna época entrenada.\n"},
        {{"--lote", "pesos", "hecha.vetra", "--fichero-salida", "no-existe/p.txt"}, 1,
         "vetra: No se ha podido escribir el fichero \"no-existe/p.txt\""},
        {{"--lote", "crear", "--salida", "x.vetra", "--entrenamiento", "mentira.bin", "--verificacion", "mentira.bin"},
         1,
         "vetra: El fichero \"mentira.bin\" tiene 4294967295 entradas por muestra y el máximo es 100000.\n"
         "vetra:  No se han podido dimensionar los datos. \n"},
        {{"--lote", "crear", "--salida", "x.vetra", "--entrenamiento", "tuberia.txt", "--verificacion", "v.txt"}, 1,
         "vetra: No se puede leer \"tuberia.txt\": no es un fichero regular.\n"
         "vetra: No se ha podido abrir el fichero o fichero inexistente\n"},
        // Con las 120 unidades por omisión las 100 muestras de iris no bastan:
        // lo dice el diálogo, no el entrenamiento de una red ya creada.
        {CrearIris("x.vetra", "120", "5"), 1,
         "vetra: El fichero de entrenamiento tiene 100 muestras y la red 120 unidades ocultas: hacen falta al menos "
         "tantas muestras como unidades ocultas.\n"},
        {{"--lote", "verificar", "hecha.vetra", "vacio.bin"}, 1,
         "vetra: El fichero \"vacio.bin\" no tiene muestras.\nvetra: Error en el fichero\n"},
        {{"--lote", "capa-oculta", "hecha.vetra", "texto.bin", "--fichero-salida", "c.txt"}, 1,
         "vetra: El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.\n"
         "vetra: Error en el fichero de datos \n"},
    };
    for (const Caso& c : casos) {
        const Salida s = Vetra(c.argumentos);
        std::string orden;
        for (const std::string& a : c.argumentos)
            orden += a + " ";
        EXPECT_EQ(s.estado, c.estado) << orden << "\n" << s.error;
        // The expected text is a fragment, since some rows give only the start or middle of the
        // message.
        EXPECT_TRUE(Contiene(s.error, c.error)) << orden << "\n" << s.error;
    }
    // The failing crear rows that name an output all use x.vetra, and the capa-oculta rows use
    // c.txt, so these two checks cover every one of them.
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.vetra")));
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("c.txt")));
    // A document rejected on opening must not be rewritten.
    EXPECT_EQ(LeerFichero(anchura), conAnchura);

    const Salida ayuda = Vetra({"--ayuda"});
    EXPECT_EQ(ayuda.estado, 0);
    EXPECT_TRUE(Contiene(ayuda.salida, "capa-oculta RED.vetra FICHERO --fichero-salida SALIDA"));
}

// Un fallo del trabajador deja el documento como estaba.
TEST_F(LotesVetra, FicheroDeEntrenamientoDesaparecidoNoTocaElDocumento)
{
    // A private copy, because the test deletes it and the shared data must survive.
    const std::string entrenamiento = Datos("e.txt", LeerFichero(DatoCompartido("iris-entrenamiento.txt")));
    ASSERT_EQ(Vetra({"--lote", "crear", "--salida", "r.vetra", "--entrenamiento", entrenamiento, "--verificacion",
                     DatoCompartido("iris-verificacion.txt"), "--ocultas", "5"})
                  .estado,
              0);
    const std::string antes = LeerFichero(carpeta.Ruta("r.vetra"));
    // Deleted between the two orders: crear needs the file to exist, and entrenar opens it again
    // from the path kept in the document.
    std::filesystem::remove(entrenamiento);
    const Salida s = Vetra({"--lote", "entrenar", "r.vetra"});
    EXPECT_EQ(s.estado, 1);
    EXPECT_TRUE(Contiene(s.error, "vetra: Error en apertura de fichero de entrenamiento.\n")) << s.error;
    EXPECT_EQ(LeerFichero(carpeta.Ruta("r.vetra")), antes);
}

// SIGTERM durante el entrenamiento: acaba la época, guarda y sale con 143.
TEST_F(LotesVetra, SigtermDetieneYGuarda)
{
    // Muchas muestras y unidades para que una época dure lo bastante.
    std::string datos;
    // Inputs cycle with different periods and the class alternates. For s = 20 the lines are "20
    // 51 7", as 140 % 89 = 51, and "1 0".
    for (int s = 0; s < 6000; ++s)
        datos += std::to_string(s % 97) + " " + std::to_string((s * 7) % 89) + " " + std::to_string(s % 13) +
                 "\n" + (s % 2 == 0 ? "1 0\n" : "0 1\n");
    Datos("grande.txt", datos);
    ASSERT_EQ(Vetra({"--lote", "crear", "--salida", "g.vetra", "--entrenamiento", "grande.txt", "--verificacion",
                     "grande.txt", "--ocultas", "200", "--epocas", "400"})
                  .estado,
              0);

    // Su salida de error llega por una tubería: se lee hasta la primera
    // línea de época, sin sondear.
    int tuberia[2];
    // With O_CLOEXEC both pipe descriptors close by themselves in the child at execl. The copy
    // that dup2 places on the standard error does not inherit the flag and stays open.
    ASSERT_EQ(pipe2(tuberia, O_CLOEXEC), 0);
    // Vetra() won't do here: std::system waits for the end of the run and gives no pid to signal.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The child is a copy of the test process, so it leaves with _exit, which neither flushes
        // inherited buffers nor runs exit handlers. The codes 99 and 98 tell a failed chdir from a
        // failed execl, and neither can pass for 143.
        if (chdir(carpeta.Base().c_str()) != 0)
            _exit(99);
        const int salida = open("salida.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(tuberia[1], STDERR_FILENO);
        dup2(salida, STDOUT_FILENO);
        execl(VETRA_BINARIO, "vetra", "--lote", "entrenar", "g.vetra", static_cast<char*>(nullptr));
        _exit(98);
    }
    // The parent must drop its own write end, or the reads below would never see the end of the
    // pipe and the test would hang.
    close(tuberia[1]);
    std::string error;
    char bloque[512];
    ssize_t leidos = 0;
    // The text is accumulated because a read may cut the word in two. If the child ends early,
    // read returns 0, the loop stops and the status checks fail.
    while (!Contiene(error, "época ") && (leidos = read(tuberia[0], bloque, sizeof bloque)) > 0)
        error.append(bloque, static_cast<std::size_t>(leidos));
    // The child has not been waited for yet, so its pid can't have passed to another process even
    // if it has already ended.
    kill(hijo, SIGTERM);
    // Lo que escriba hasta acabar no puede llenar la tubería y pararlo.
    while (read(tuberia[0], bloque, sizeof bloque) > 0) {
    }
    close(tuberia[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    // A process killed by the signal would not count as exited. Passing this shows that the
    // program handled SIGTERM and ended by itself, with 143 = 128 + 15.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 143);

    CVetraDoc guardada;
    ASSERT_TRUE(guardada.OnOpenDocument(carpeta.Ruta("g.vetra")));
    // The signal follows an epoch line, so at least one epoch must be saved. Fewer than 400 shows
    // that the run was really cut short, not finished before the signal arrived.
    EXPECT_GE(Contenido(guardada).m_epoca, 1u);
    EXPECT_LT(Contenido(guardada).m_epoca, 400u);
    EXPECT_FALSE(Contenido(guardada).m_finalizado);
    EXPECT_TRUE(Contenido(guardada).m_ocultaEntrenada);
}

} // namespace

} // namespace redes::vetra

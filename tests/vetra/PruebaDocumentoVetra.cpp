// Creación de una red por el diálogo 130 (valores iniciales, comprobaciones
// en su orden, valores recordados, pesos del generador) y el documento
// ".vetra": bytes exactos, ida y vuelta, ficheros incoherentes y la
// pregunta de Cerrar todas; los botones Examinar de los diálogos.

#include "SoporteVetra.h"
#include "plataforma/CArchivo.h"
#include "plataforma/CDialogo.h"
#include "plataforma/Mensajes.h"
#include "soporte/DocumentosRechazados.h"
#include "vetra/CDatosEntrenamientoDlg.h"
#include "vetra/CPeticionFicheroDlg.h"
#include "vetra/CSalidaOcultaDlg.h"
#include "vetra/RecursosVetra.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>

namespace redes::vetra {

namespace {

// Tests a network document from its creation dialog to its saved bytes. The fixture writes two
// small data files; each test queues scripted answers before the call that shows a dialog, then
// checks the messages, the controls or the private content. For the format, RedConValores builds a
// fixed network, Guardar serializes it, and tests patch those bytes at fixed offsets and load them
// again, so changing the field order, the file names or the sizes in RedConValores moves the
// offsets. Text data alternates a line of inputs with a line of outputs: here 4 samples of 2
// inputs and 1 output.
constexpr const char* kXor = "0 0\n0\n0 1\n1\n1 0\n1\n1 1\n0\n";

// Both data files hold the same samples, so the dimensions of training and verification agree
// unless a test replaces one of them.
class DocumentoVetra : public PruebaVetra {
protected:
    void SetUp() override
    {
        // The base set-up goes first because Datos, which it provides for, is used on the next
        // lines.
        PruebaVetra::SetUp();
        entrenamiento = Datos("xor.txt", kXor);
        verificacion = Datos("xor-v.txt", kXor);
    }

    // Dialog texts by control identifier, the smallest set that gives a valid network. The default
    // of 3 hidden units stays under the 4 samples of the file; the dialog's own 120 would be
    // refused.
    std::map<int, std::string> Campos(std::uint32_t ocultas = 3) const
    {
        return {{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                {IDC_FICHERO_VERIFICACION, verificacion},
                {IDC_OCULTAS, std::to_string(ocultas)}};
    }

    // Paths of the files written in SetUp, not their contents; they are what the dialog boxes
    // receive.
    std::string entrenamiento;
    std::string verificacion;
};

// The checks read the control texts after OnInitDialog, so they also fix how numbers are written:
// the learning rate has to appear as 0.1, without trailing zeros.
TEST_F(DocumentoVetra, DialogoEmpiezaConLosValoresDelPrograma)
{
    CDatosEntrenamientoDlg dialogo;
    dialogo.OnInitDialog();
    EXPECT_EQ(dialogo.m_controles[IDC_EPOCAS].texto, "60");
    EXPECT_EQ(dialogo.m_controles[IDC_OCULTAS].texto, "120");
    EXPECT_EQ(dialogo.m_controles[IDC_APRENDIZAJE].texto, "0.1");
    EXPECT_EQ(dialogo.m_controles[IDC_FICHERO_ENTRENAMIENTO].texto, "");
    EXPECT_EQ(dialogo.m_controles[IDC_FICHERO_VERIFICACION].texto, "");
    EXPECT_EQ(dialogo.m_controles[IDC_GUARDAR_VALORES].marca, 0);
}

// Several cases carry two mistakes at once, and only the message of the first check may appear.
// With a missing training file and 0 epochs, for instance, the file is reported; with 5 hidden
// units and a learning rate of x, the hidden units are.
TEST_F(DocumentoVetra, ComprobacionesDelDialogoEnOrden)
{
    // One input too many: 3 inputs and 1 output against the 2 and 1 of the training file.
    const std::string unaEntradaMas = Datos("tres.txt", "0 0 0\n0\n");
    // A line of inputs with no line of outputs after it, so the dimensions cannot be worked out.
    const std::string sinDimensiones = Datos("corto.txt", "0 0\n");
    struct Caso {
        std::map<int, std::string> cambios;
        std::string mensaje;
        int control;
    };
    // Order shown by the cases: training file, epochs, hidden units, learning rate, verification
    // file. Text that is not a number gets another message than a number out of range: "diez" asks
    // for a positive integer, 401 for one between 1 and 400.
    const Caso casos[] = {
        {{{IDC_FICHERO_ENTRENAMIENTO, ""}}, "No ha introducido un fichero", IDC_FICHERO_ENTRENAMIENTO},
        {{{IDC_FICHERO_ENTRENAMIENTO, carpeta.Ruta("no-existe.txt")}, {IDC_EPOCAS, "0"}},
         "No se ha podido abrir el fichero o fichero inexistente", IDC_FICHERO_ENTRENAMIENTO},
        {{{IDC_EPOCAS, "0"}}, "Introduzca un número entero entre 1 y 400.", IDC_EPOCAS},
        {{{IDC_EPOCAS, "401"}}, "Introduzca un número entero entre 1 y 400.", IDC_EPOCAS},
        {{{IDC_EPOCAS, "diez"}, {IDC_OCULTAS, "0"}}, "Introduzca un número entero positivo.", IDC_EPOCAS},
        {{{IDC_OCULTAS, "501"}}, "Introduzca un número entero entre 1 y 500.", IDC_OCULTAS},
        // Los centros iniciales son las primeras muestras: el fichero xor sólo tiene 4.
        {{{IDC_OCULTAS, "5"}, {IDC_APRENDIZAJE, "x"}},
         "El fichero de entrenamiento tiene 4 muestras y la red 5 unidades ocultas: hacen falta al menos tantas "
         "muestras como unidades ocultas.",
         IDC_OCULTAS},
        {{{IDC_APRENDIZAJE, "1.5"}}, "Introduzca un número entre 0.0001 y 1.", IDC_APRENDIZAJE},
        {{{IDC_APRENDIZAJE, "0.00001"}}, "Introduzca un número entre 0.0001 y 1.", IDC_APRENDIZAJE},
        {{{IDC_APRENDIZAJE, "x"}, {IDC_FICHERO_VERIFICACION, ""}}, "Introduzca un número.", IDC_APRENDIZAJE},
        {{{IDC_FICHERO_VERIFICACION, ""}}, "No ha introducido un fichero", IDC_FICHERO_VERIFICACION},
        {{{IDC_FICHERO_VERIFICACION, unaEntradaMas}}, " Dimensiones incorrectas. ", IDC_FICHERO_VERIFICACION},
        {{{IDC_FICHERO_VERIFICACION, sinDimensiones}}, " No se han podido dimensionar los datos. ",
         IDC_FICHERO_VERIFICACION},
    };
    for (const Caso& c : casos) {
        // The interface outlives the loop, so earlier messages must go before the exact comparison
        // below.
        interfaz.OlvidarMensajes();
        CDatosEntrenamientoDlg dialogo;
        dialogo.OnInitDialog();
        // A valid form first and the case's changes on top, so what is not changed cannot be the
        // cause of the rejection. Epochs and learning rate keep the 60 and 0.1 that OnInitDialog
        // wrote.
        for (const auto& [id, texto] : Campos())
            dialogo.m_controles[id].texto = texto;
        for (const auto& [id, texto] : c.cambios)
            dialogo.m_controles[id].texto = texto;
        EXPECT_FALSE(dialogo.OnOK()) << c.mensaje;
        // Comparing the whole list also proves that checking stops at the first failure: a second
        // message would make it longer.
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{c.mensaje});
        // The failing control is the one the user has to correct, not just the last one read.
        EXPECT_EQ(dialogo.ControlFallido(), c.control) << c.mensaje;
    }
}

TEST_F(DocumentoVetra, GuardarValoresLosRecuerdaParaLaSiguienteRed)
{
    // The answer is queued before OnNewDocument because that call shows the dialog and consumes
    // it. The second map holds check marks, not texts; here it ticks the box that remembers the
    // values.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                                             {IDC_FICHERO_VERIFICACION, verificacion},
                                             {IDC_EPOCAS, "7"},
                                             {IDC_OCULTAS, "2"},
                                             {IDC_APRENDIZAJE, "0.25"}},
                                            {{IDC_GUARDAR_VALORES, 1}}));
    auto doc = std::make_unique<CVetraDoc>();
    ASSERT_TRUE(doc->OnNewDocument());
    {
        // The constructor alone must bring the remembered values; OnInitDialog is not called, so
        // the members are checked and not the controls.
        CDatosEntrenamientoDlg siguiente;
        EXPECT_EQ(siguiente.m_ficheroEntrenamiento, entrenamiento);
        EXPECT_EQ(siguiente.m_ficheroVerificacion, verificacion);
        EXPECT_EQ(siguiente.m_maxEpocas, 7u);
        EXPECT_EQ(siguiente.m_nOcultas, 2u);
        EXPECT_EQ(siguiente.m_factorAprendizaje, 0.25);
    }
    // Sin la casilla, los recordados no cambian; cancelar tampoco los cambia.
    ASSERT_NE(Crear({{IDC_EPOCAS, "9"}}), nullptr);
    interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
    EXPECT_FALSE(CVetraDoc().OnNewDocument());
    // One check covers both previous steps: 9 would mean that the network created without the tick
    // was remembered.
    EXPECT_EQ(CDatosEntrenamientoDlg().m_maxEpocas, 7u);
}

// The sizes follow from the dialog and the file: centres are hidden units by inputs (3 × 2), there
// is one width per hidden unit, and each output has one weight per hidden unit plus the bias (1 ×
// 4). The histories are reserved for the full limit of 5 epochs although none has run.
TEST_F(DocumentoVetra, CrearDimensionaYSorteaLosPesos)
{
    auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                      {IDC_FICHERO_VERIFICACION, verificacion},
                      {IDC_OCULTAS, "3"},
                      {IDC_EPOCAS, "5"},
                      {IDC_APRENDIZAJE, "0.5"}});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Contenido(*doc).m_nEntradas, 2u);
    EXPECT_EQ(Contenido(*doc).m_nOcultas, 3u);
    EXPECT_EQ(Contenido(*doc).m_nSalidas, 1u);
    EXPECT_EQ(Contenido(*doc).m_maxEpocas, 5u);
    EXPECT_EQ(Contenido(*doc).m_factorAprendizaje, 0.5);
    EXPECT_EQ(Contenido(*doc).m_epoca, 0u);
    EXPECT_EQ(Contenido(*doc).m_iteraciones, 0u);
    EXPECT_FALSE(Contenido(*doc).m_ocultaEntrenada);
    EXPECT_EQ(Contenido(*doc).m_centros.m_nFilas, 3u);
    EXPECT_EQ(Contenido(*doc).m_centros.m_nColumnas, 2u);
    EXPECT_EQ(Contenido(*doc).m_anchuras.m_nValores, 3u);
    EXPECT_EQ(Contenido(*doc).m_pesosSalida.m_nFilas, 1u);
    EXPECT_EQ(Contenido(*doc).m_pesosSalida.m_nColumnas, 4u);
    EXPECT_EQ(Contenido(*doc).m_historialAciertos.m_nValores, 5u);
    EXPECT_EQ(Contenido(*doc).m_historialErrorTotal.m_nValores, 5u);
    EXPECT_EQ(Contenido(*doc).m_historialErrorMaximo.m_nValores, 5u);
    // Weights come from draws scaled as r / 32767 − 0.5, so both ends of the range are possible
    // and the comparisons include them.
    for (std::uint32_t j = 0; j < 4; ++j) {
        EXPECT_GE(Contenido(*doc).m_pesosSalida.m_ppFilas[0][j], -0.5);
        EXPECT_LE(Contenido(*doc).m_pesosSalida.m_ppFilas[0][j], 0.5);
    }
    // A new network can only be trained; verifying, writing the hidden output and saving the
    // history need results that do not exist yet.
    EXPECT_TRUE(doc->OnUpdateEntrenar());
    EXPECT_FALSE(doc->OnUpdateVerificar());
    EXPECT_FALSE(doc->OnUpdateSalidaOculta());
    EXPECT_FALSE(doc->OnUpdateGuardarHistorial());
}

// El generador empieza en 1 en cada hilo: la primera red creada en un hilo
// nuevo tiene siempre los mismos pesos, y la siguiente otros.
TEST_F(DocumentoVetra, PrimeraRedDeUnProcesoSiempreIgual)
{
    // Runs two creations in one fresh thread and returns the weights of both. Two calls therefore
    // compare thread with thread, while the pair compares the first and second network of one
    // thread.
    auto crearEnHiloNuevo = [&] {
        std::vector<double> primera;
        std::vector<double> segunda;
        // The ASSERT sits in this inner lambda because it returns with no value, which is allowed
        // only in a function returning void. If it fails, the vectors stay empty and the
        // comparison with the expected weights fails too.
        std::thread hilo([&] {
            for (auto* pesos : {&primera, &segunda}) {
                auto doc = Crear(Campos(2));
                ASSERT_NE(doc, nullptr);
                // Three weights are copied: one for each of the 2 hidden units and the bias. The
                // copy is needed because the document is destroyed at the end of each turn.
                pesos->assign(Contenido(*doc).m_pesosSalida.m_ppFilas[0],
                              Contenido(*doc).m_pesosSalida.m_ppFilas[0] + 3);
            }
        });
        // The vectors are captured by reference, so they may be read only after the thread has
        // ended.
        hilo.join();
        return std::make_pair(primera, segunda);
    };
    const auto a = crearEnHiloNuevo();
    const auto b = crearEnHiloNuevo();
    // Las dos primeras extracciones del generador son 41 y 18467.
    EXPECT_EQ(a.first, (std::vector<double>{41 / 32767.0 - 0.5, 18467 / 32767.0 - 0.5, 6334 / 32767.0 - 0.5}));
    // The second networks must match as well: after the same number of draws both threads have
    // reached the same point of the sequence.
    EXPECT_EQ(a, b);
    EXPECT_NE(a.first, a.second);
}

TEST_F(DocumentoVetra, SondasFallidasAlCrear)
{
    // Una sola línea de dos valores: su sonda falla aunque las cuentas (2, 0)
    // casen con un binario de 2 entradas y 0 salidas.
    const std::string unaLinea = Datos("una.txt", "1 2\n");
    // A single sample of 2 inputs and no outputs.
    const std::string binario = DatosBinarios("v.bin", 2, 0, {1, 2});
    EXPECT_EQ(Crear({{IDC_FICHERO_ENTRENAMIENTO, unaLinea}, {IDC_FICHERO_VERIFICACION, binario}}), nullptr);
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Error en fichero de entrenamiento."});
}

// Una red cuyos pesos pasan del máximo no se crea ni reserva nada. El
// fichero es un binario disperso: sus 340 muestras de 100000 entradas y
// 100000 salidas no ocupan disco y la sonda sólo lee la cabecera.
TEST_F(DocumentoVetra, UnaRedDeDemasiadosPesosNoSeCrea)
{
    // The header is three 32-bit numbers: inputs, outputs and samples. 340 samples are just enough
    // for 340 hidden units, so the check of samples against units passes and the limit on weights
    // is the one reached.
    const std::string enorme = Datos("enorme.bin", BytesU32(100000) + BytesU32(100000) + BytesU32(340));
    // 12 header bytes plus 340 samples of 200000 doubles, 544000012 bytes in all, so the length
    // agrees with the header.
    std::filesystem::resize_file(enorme, 12 + std::uintmax_t{8} * 200000 * 340);
    EXPECT_EQ(Crear({{IDC_FICHERO_ENTRENAMIENTO, enorme}, {IDC_FICHERO_VERIFICACION, enorme}, {IDC_OCULTAS, "340"}}),
              nullptr);
    // 340 × 100000 centros, 100000 × 341 pesos y 340 anchuras.
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"La red tendría 68100340 pesos y el máximo es 67108864: "
                                                            "reduzca su tamaño o el número de entradas."});
}

// Documento de 1 entrada, 2 unidades y 1 salida con valores distintos en cada campo.
std::unique_ptr<CVetraDoc> RedConValores()
{
    // 1 input, 2 hidden units, 1 output and a limit of 3 epochs. Several tests rely on these sizes
    // for their byte offsets.
    auto doc = RedManual(1, 2, 1, 3);
    Contenido(*doc).m_epoca = 2;
    Contenido(*doc).m_ficheroEntrenamiento = "ent.txt";
    Contenido(*doc).m_ficheroVerificacion = "verificación.txt";
    Contenido(*doc).m_factorAprendizaje = 0.1;
    // The two flags differ on purpose: they are adjacent in the file, and swapping them would go
    // unnoticed if they were equal.
    Contenido(*doc).m_finalizado = false;
    Contenido(*doc).m_ocultaEntrenada = true;
    Contenido(*doc).m_iteraciones = 4;
    const double valores[] = {1.5, 2.5, 3.5};
    // Only 2 of the 3 epochs are filled, in line with the epoch counter; the third place of each
    // history stays 0 and is saved all the same.
    for (int e = 0; e < 2; ++e) {
        Contenido(*doc).m_historialErrorTotal.m_pValores[e] = valores[e];
        Contenido(*doc).m_historialErrorMaximo.m_pValores[e] = valores[e] / 2;
        Contenido(*doc).m_historialAciertos.m_pValores[e] = 50.0 + e;
    }
    Contenido(*doc).m_centros.m_ppFilas[0][0] = -1.0;
    Contenido(*doc).m_centros.m_ppFilas[1][0] = 0.75;
    // 1.75 is the distance between the centres −1 and 0.75, so the widths are ones that training
    // could give.
    Contenido(*doc).m_anchuras.m_pValores[0] = 1.75;
    Contenido(*doc).m_anchuras.m_pValores[1] = 1.75;
    for (std::uint32_t j = 0; j < 3; ++j)
        Contenido(*doc).m_pesosSalida.m_ppFilas[0][j] = valores[j] - 3.0;
    Publicar(*doc);
    return doc;
}

// An archive built without bytes is for writing; one built from bytes, as in the loading tests, is
// for reading. Serialize takes its direction from that. The result is a std::string used as a byte
// container, so it may hold zeros.
std::string Guardar(CVetraDoc& doc)
{
    CArchivo ar;
    doc.Serialize(ar);
    return {ar.Bytes().begin(), ar.Bytes().end()};
}

// Each char becomes an unsigned byte modulo 256, so values above 127, such as the F3 in the file
// name, keep their bits even where char is signed.
std::vector<std::uint8_t> Vector(const std::string& s)
{
    return {s.begin(), s.end()};
}

TEST_F(DocumentoVetra, BytesExactosDelDocumento)
{
    auto doc = RedConValores();
    // Names carry a length byte, vectors a 32-bit count and matrices their rows and columns. The
    // length 16 counts ó as the single byte F3. The literal after \x07 is split because the e of
    // ent.txt is a hexadecimal digit and would be taken into the escape. The whole document takes
    // 225 bytes.
    const std::string esperado =
        BytesU32(2) + "\x07" "ent.txt" + "\x10" "verificaci\xF3n.txt" + BytesU32(3) + BytesU32(1) + BytesU32(2) +
        BytesU32(1) + BytesDouble(0.1) + BytesU32(0) + BytesU32(1) + BytesU32(4) +
        // error total, error máximo
        BytesU32(3) + BytesDouble(1.5) + BytesDouble(2.5) + BytesDouble(0) + BytesU32(3) + BytesDouble(0.75) +
        BytesDouble(1.25) + BytesDouble(0) +
        // centros 2 × 1, pesos 1 × 3, anchuras
        BytesU32(2) + BytesU32(1) + BytesDouble(-1.0) + BytesDouble(0.75) + BytesU32(1) + BytesU32(3) +
        BytesDouble(-1.5) + BytesDouble(-0.5) + BytesDouble(0.5) + BytesU32(2) + BytesDouble(1.75) +
        BytesDouble(1.75) +
        // aciertos
        BytesU32(3) + BytesDouble(50) + BytesDouble(51) + BytesDouble(0);
    EXPECT_EQ(Guardar(*doc), esperado);
}

TEST_F(DocumentoVetra, IdaYVueltaBitABit)
{
    auto doc = RedConValores();
    // Doubles near 0.1 are about 1.39e-17 apart, so this moves the value by two steps, a change
    // that would be lost if it were saved with few digits.
    Contenido(*doc).m_factorAprendizaje = 0.1 + 1e-17 * 3; // cualquier double, sin perder bits
    const std::string bytes = Guardar(*doc);
    CVetraDoc cargado;
    CArchivo ar(Vector(bytes));
    cargado.Serialize(ar);
    // Saving the loaded document again compares every saved field at once, bit by bit; the checks
    // after it show that the values also reached the right members.
    EXPECT_EQ(Guardar(cargado), bytes);
    EXPECT_EQ(Contenido(cargado).m_epoca, 2u);
    EXPECT_EQ(Contenido(cargado).m_maxEpocas, 3u);
    EXPECT_EQ(Contenido(cargado).m_ficheroVerificacion, "verificación.txt");
    EXPECT_TRUE(Contenido(cargado).m_ocultaEntrenada);
    // The saved network had not finished, yet loading it does not resume training.
    EXPECT_FALSE(cargado.Entrenando());
}

TEST_F(DocumentoVetra, BanderasSoloConUnoExacto)
{
    std::string bytes = Guardar(*RedConValores());
    // Las banderas van tras 4 + 8 + 17 + 4·4 + 8 bytes.
    const std::size_t finalizado = 4 + 8 + 17 + 16 + 8;
    // Overwrites both flags in place: the first becomes 2 and the second 1. Reading any nonzero
    // value as true would set m_finalizado and fail the test.
    bytes.replace(finalizado, 8, BytesU32(2) + BytesU32(1));
    CVetraDoc cargado;
    CArchivo ar(Vector(bytes));
    cargado.Serialize(ar);
    EXPECT_FALSE(Contenido(cargado).m_finalizado);
    EXPECT_TRUE(Contenido(cargado).m_ocultaEntrenada);
}

// Un fichero que no casa con sus tamaños se rechaza y el documento abierto
// queda como estaba.
TEST_F(DocumentoVetra, FicherosIncoherentesSeRechazan)
{
    // Changes one thing in a good document and serializes it, so the size that does not fit is the
    // only reason for the rejection. This relies on Serialize writing the content as it is,
    // without checking it.
    auto alterar = [](auto cambio) {
        auto doc = RedConValores();
        cambio(*doc);
        return Guardar(*doc);
    };
    const std::string buenos = Guardar(*RedConValores());
    struct Caso {
        const char* nombre;
        std::string bytes;
    };
    const Caso casos[] = {
        {"truncado", buenos.substr(0, buenos.size() - 3)},
        {"vacío", ""},
        {"época mayor que el límite", alterar([](CVetraDoc& d) { Contenido(d).m_epoca = 4; })},
        {"historial corto", alterar([](CVetraDoc& d) { Contenido(d).m_historialAciertos.Redimensionar(2); })},
        {"historial largo", alterar([](CVetraDoc& d) { Contenido(d).m_historialErrorTotal.Redimensionar(4); })},
        {"centros de otra forma", alterar([](CVetraDoc& d) { Contenido(d).m_centros.Redimensionar(2, 2); })},
        {"pesos de otra forma", alterar([](CVetraDoc& d) { Contenido(d).m_pesosSalida.Redimensionar(1, 2); })},
        {"anchuras de más", alterar([](CVetraDoc& d) { Contenido(d).m_anchuras.Redimensionar(3); })},
        {"unidades ocultas distintas", alterar([](CVetraDoc& d) { Contenido(d).m_nOcultas = 3; })},
        {"enorme", BytesU32(0) + "\x00\x00" + BytesU32(0xFFFFFFFF) + std::string(40, '\x7f')},
    };
    for (const Caso& c : casos) {
        // The target already holds a network, which makes a partial load visible. To pass, loading
        // must not touch the current content until the new one has been accepted whole.
        auto doc = RedConValores();
        const std::string antes = Guardar(*doc);
        CArchivo ar(Vector(c.bytes));
        EXPECT_THROW(doc->Serialize(ar), CExcepcionArchivo) << c.nombre;
        EXPECT_EQ(Guardar(*doc), antes) << c.nombre;
    }
}

// Lo que anuncia un documento se comprueba antes de reservarlo o leerlo: un
// fichero disperso de 2 TiB se rechaza al momento, y un valor que no es un
// número finito no llega nunca a la red.
TEST_F(DocumentoVetra, DocumentosEnormesONoFinitosSeRechazanSinLeerlos)
{
    const std::string bien = Guardar(*RedConValores());
    // Overwrites as many bytes as the value has in a copy of the good document; the length does
    // not change and the later offsets stay valid.
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(bien).replace(desplazamiento, valor.size(), valor);
    };
    // Desplazamientos en el documento de RedConValores.
    constexpr std::size_t kEntradas = 33, kOcultas = 37, kFactor = 45, kPrimerPeso = 153;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Offsets add up from the start: 4 + 8 + 17 = 29 for the epoch limit, then 33 inputs and 37
    // hidden units. The first weight is at 153, after the 8 bytes of rows and columns that begin
    // at 145. With 100000 inputs and 500 units the network has 50001001 values, under the maximum
    // of 67108864, so the stored 2 × 1 shape of the centres is what fails.
    const std::vector<DocumentoRechazado> casos = {
        {"", kDosTebibytes, "la red guardada no tiene entradas o unidades ocultas"},
        {con(kEntradas, BytesU32(200000)), kDosTebibytes, "la red guardada pasa del tamaño máximo de una red"},
        {con(kOcultas, BytesU32(30000000)), kDosTebibytes, "la red guardada pasa del tamaño máximo de una red"},
        // Una red en los límites cuyos centros guardados no son los suyos.
        {con(kEntradas, BytesU32(100000)).replace(kOcultas, 4, BytesU32(500)), kDosTebibytes,
         "los centros no corresponden a las unidades ocultas y las entradas"},
        {con(kFactor, BytesDouble(nan)), 0, "tiene un valor que no es un número finito"},
        {con(kPrimerPeso, BytesDouble(-std::numeric_limits<double>::infinity())), 0,
         "tiene un valor que no es un número finito"},
    };
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("mala.vetra"), interfaz, [](const std::string& ruta) {
        CVetraDoc red;
        const bool abierta = red.OnOpenDocument(ruta);
        // The document was new, so 0 hidden units means that nothing of the rejected file got in.
        EXPECT_EQ(Contenido(red).m_nOcultas, 0u);
        return abierta;
    });
}

// Un valor que el diálogo de una red nueva no deja escribir, o que ninguna
// época puede dar, se rechaza como cualquier documento estropeado. Una
// anchura 0 sí la da el programa (una unidad sola, centros repetidos).
TEST_F(DocumentoVetra, ValoresFueraDeLoQueAdmiteElProgramaSeRechazan)
{
    const std::string bien = Guardar(*RedConValores());
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(bien).replace(desplazamiento, valor.size(), valor);
    };
    // Desplazamientos en el documento de RedConValores.
    constexpr std::size_t kLimite = 29, kOcultas = 37, kFactor = 45, kErrorTotal = 65, kAnchuras = 177,
                          kAciertos = 197;
    // Adding 4 to the offset of a vector skips its count, and 8 more its first value: 177 + 4 + 8
    // is the second width. Messages count from 1. The ranges are checked before the stored sizes:
    // a limit of 401 is reported as such, although the histories hold 3 values.
    const std::vector<DocumentoRechazado> casos = {
        {con(kFactor, BytesDouble(0.00005)), 0,
         "el factor de aprendizaje es 5e-05 y tiene que estar entre 0.0001 y 1"},
        {con(kFactor, BytesDouble(1e300)), 0, "el factor de aprendizaje es 1e+300 y tiene que estar entre 0.0001 y 1"},
        {con(kLimite, BytesU32(401)), 0, "el límite de épocas es 401 y tiene que estar entre 1 y 400"},
        {con(kOcultas, BytesU32(501)), 0, "el número de unidades ocultas es 501 y tiene que estar entre 1 y 500"},
        {con(kAnchuras + 4 + 8, BytesDouble(-1.0)), 0,
         "la anchura de la unidad oculta 2 es -1 y tiene que ser 0 o más"},
        {con(kErrorTotal + 4, BytesDouble(-1.5)), 0, "el error total de la época 1 es -1.5 y tiene que ser 0 o más"},
        {con(kAciertos + 4 + 8, BytesDouble(100.5)), 0,
         "la tasa de aciertos de la época 2 es 100.5 y tiene que estar entre 0 y 100"},
    };
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("fuera.vetra"), interfaz, [](const std::string& ruta) {
        CVetraDoc red;
        const bool abierta = red.OnOpenDocument(ruta);
        EXPECT_EQ(Contenido(red).m_nOcultas, 0u);
        return abierta;
    });

    const std::string ruta = carpeta.Ruta("anchura-cero.vetra");
    // The width of the first unit becomes 0, the lower end of the allowed range, and the file must
    // open.
    EscribirFichero(ruta, con(kAnchuras + 4, BytesDouble(0.0)));
    CVetraDoc red;
    EXPECT_TRUE(red.OnOpenDocument(ruta));
}

// Abrir con el marco: el rechazo llega como mensaje y el fichero queda intacto.
TEST_F(DocumentoVetra, AbrirUnFicheroIncoherenteDaUnMensaje)
{
    auto doc = RedConValores();
    // One width for 2 hidden units.
    Contenido(*doc).m_anchuras.Redimensionar(1);
    const std::string ruta = carpeta.Ruta("malo.vetra");
    EscribirFichero(ruta, Guardar(*doc));
    CVetraDoc abierto;
    EXPECT_FALSE(abierto.OnOpenDocument(ruta));
    ASSERT_EQ(interfaz.Mensajes().size(), 1u);
    // Only the word naming the faulty part is required, so the rest of the message can be
    // reworded.
    EXPECT_NE(interfaz.Mensajes()[0].find("anchuras"), std::string::npos) << interfaz.Mensajes()[0];
}

// Cerrar todas con "Sí" en una red sin ruta: diálogo 138, guardar como ".vetra".
TEST_F(DocumentoVetra, PreguntarGuardarGuardaElDocumento)
{
    auto doc = RedConValores();
    doc->SetTitle("Vetra1");
    // The scripted dialog calls OnInitDialog itself, since that is what puts the document title
    // into the question, and answers yes with IDOK.
    interfaz.EncolarDialogo([](CDialogo& d) {
        d.OnInitDialog();
        EXPECT_EQ(d.m_controles[IDC_CERRAR_TODAS_PREGUNTA].texto, "¿ Guardar cambios en Vetra1 ?");
        return IDOK;
    });
    // Used after the yes: the document has no path, so saving has to ask for one.
    interfaz.EncolarFichero(carpeta.Ruta("red.vetra"));
    // The result tells whether to stop closing: false after saving, true when the user cancels, as
    // at the end of the test.
    EXPECT_FALSE(doc->PreguntarGuardar());
    EXPECT_EQ(interfaz.DialogosMostrados(), std::vector<int>{IDD_CERRAR_TODAS});
    EXPECT_EQ(interfaz.PeticionesFichero().at(0).extensionDefecto, "vetra");
    // The file must hold exactly what Serialize produces, with nothing added around it.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("red.vetra")), Guardar(*doc));

    interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
    EXPECT_TRUE(doc->PreguntarGuardar());
}

// Cada Examinar pide su fichero y deja la ruta en el miembro y en su caja;
// cancelar no cambia nada.
TEST_F(DocumentoVetra, BotonesExaminar)
{
    CDatosEntrenamientoDlg datos;
    CSalidaOcultaDlg salida;
    CPeticionFicheroDlg peticion;
    // The cases hold references to the dialogs and their members, so the dialogs are declared
    // first and changes made by a button show through miembro.
    struct Caso {
        CDialogo& dialogo;
        int boton;
        int caja;
        std::string& miembro;
        bool guardar;
    };
    const Caso casos[] = {
        {datos, IDC_EXAMINAR_ENTRENAMIENTO, IDC_FICHERO_ENTRENAMIENTO, datos.m_ficheroEntrenamiento, false},
        {datos, IDC_EXAMINAR_VERIFICACION, IDC_FICHERO_VERIFICACION, datos.m_ficheroVerificacion, false},
        {salida, IDC_EXAMINAR_DATOS, IDC_FICHERO_DATOS, salida.m_ficheroDatos, false},
        {salida, IDC_EXAMINAR_SALIDA, IDC_FICHERO_SALIDA, salida.m_ficheroSalida, true},
        {peticion, IDC_EXAMINAR_PETICION, IDC_FICHERO_PETICION, peticion.m_fichero, false},
    };
    // The first dialog takes part in two cases, but each looks at its own member, so the second
    // still starts empty.
    for (const Caso& c : casos) {
        c.dialogo.OnInitDialog();
        // An empty optional stands for cancelling the file dialog; the member is checked before
        // the next answer so that the two outcomes do not mix.
        interfaz.EncolarFichero(std::nullopt);
        EXPECT_EQ(c.dialogo.OnComando(c.boton), 0);
        EXPECT_EQ(c.miembro, "");
        interfaz.EncolarFichero("/datos/elegido.txt");
        c.dialogo.OnComando(c.boton);
        EXPECT_EQ(c.miembro, "/datos/elegido.txt");
        EXPECT_EQ(c.dialogo.m_controles[c.caja].texto, "/datos/elegido.txt");
        // The last request is the accepted one; the cancelled one is also in the list.
        const PeticionFichero p = interfaz.PeticionesFichero().back();
        EXPECT_EQ(p.titulo, "Examinar Archivos");
        EXPECT_EQ(p.bGuardar, c.guardar);
        // Only the box for an output file asks to save, and only then is a default extension
        // given; when opening it is empty.
        EXPECT_EQ(p.extensionDefecto, c.guardar ? "txt" : "");
        EXPECT_EQ(p.filtros.at(1).descripcion, "Ficheros Binarios (*.ie3;*.bin)");
    }
}

} // namespace

} // namespace redes::vetra

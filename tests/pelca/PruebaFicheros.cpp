// Fichero de documento de pelca byte a byte, su ida y vuelta, los ficheros
// que se rechazan y las exportaciones de historia y pesos.

#include "AyudasPelca.h"
#include "pelca/ExportacionesPelca.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "shell/HistorialCsv.h"
#include "soporte/ComparacionCsv.h"
#include "soporte/DocumentosRechazados.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace redes::pelca {

namespace {

// Pins the document format by comparing a tiny network saved from memory with a byte string built
// by hand, then overwrites fields of that string at fixed offsets to get documents that must be
// refused. RedPequena and BytesEsperados describe the same network, so a change to one value or
// field has to be made in both, and the offsets used by the tests move with it. The export tests
// fill the content directly, call Publicar before reading the history, and queue the file dialog's
// answer before the command that asks for it. The dialogs and messages go through the shared
// interfaz fixture, which is why message counts depend on what ran earlier in the same test.
std::string BytesFloat(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return BytesU32(bits);
}

// Both helpers are static and hold no state, so a test can take the expected bytes without
// building a document, or build the network without saving it.
class FicherosPelca : public PruebaPelca {
protected:
    // Red 1-1-1 con dos épocas de límite y una entrenada, con el objetivo alcanzado.
    static void RedPequena(COndalDoc& red)
    {
        Contenido(red).m_nEntradas = 1;
        Contenido(red).m_nOcultas = 1;
        Contenido(red).m_nSalidas = 1;
        Contenido(red).m_factorMomento = 0.9;
        Contenido(red).m_factorAprendizaje = 0.1;
        // One epoch out of two leaves room to train, so when a test finds training disabled the
        // cause is the reached objective and not the epoch limit.
        Contenido(red).m_maxEpocas = 2;
        Contenido(red).m_epocasEntrenadas = 1;
        Contenido(red).m_epocasRegistradas = 1;
        Contenido(red).m_errorMaximo = 0.7;
        Contenido(red).m_objetivoAlcanzado = true;
        Contenido(red).m_ficheroEntrenamiento = "a.txt";
        Contenido(red).m_ficheroVerificacion = "b.txt";
        red.FijarEstado("Entrenamiento Finalizado");
        // A weight matrix has one row per neuron and one column more than the layer that feeds it:
        // with a single input and a single hidden neuron both matrices are 1 × 2. The increments
        // have the shape of their weights.
        for (CMatrizReales* m : {&Contenido(red).m_pesosOculta, &Contenido(red).m_pesosSalida,
                                 &Contenido(red).m_incrementosOculta, &Contenido(red).m_incrementosSalida})
            m->Redimensionar(1, 2);
        Contenido(red).m_pesosOculta.m_ppFilas[0][0] = 0.25;
        Contenido(red).m_pesosOculta.m_ppFilas[0][1] = -0.125;
        Contenido(red).m_pesosSalida.m_ppFilas[0][0] = 1.5;
        Contenido(red).m_pesosSalida.m_ppFilas[0][1] = -2.0;
        Contenido(red).m_incrementosOculta.m_ppFilas[0][1] = 0.01;
        Contenido(red).m_incrementosSalida.m_ppFilas[0][0] = -0.02;
        // The histories have one slot per epoch of the limit, not per trained epoch. Slot 1 is
        // never assigned here, yet BytesEsperados expects 0.0 in it, as it does for the unassigned
        // increments, so resizing must leave zeros.
        for (CArrayReales* a : {&Contenido(red).m_historialErrorMaximo, &Contenido(red).m_historialErrorTotal,
                                &Contenido(red).m_historialAciertos})
            a->Redimensionar(2);
        Contenido(red).m_historialErrorMaximo.m_pValores[0] = 0.5;
        Contenido(red).m_historialErrorTotal.m_pValores[0] = 1.25;
        Contenido(red).m_historialAciertos.m_pValores[0] = 50.0;
        Publicar(red);
    }

    static std::string BytesEsperados()
    {
        // A matrix is stored as rows, columns and then its doubles: 4 + 4 + 16 = 24 bytes here. A
        // history is its length and then its doubles: 4 + 16 = 20 bytes.
        auto matriz = [](double a, double b) { return BytesU32(1) + BytesU32(2) + BytesDouble(a) + BytesDouble(b); };
        auto historia = [](double a) { return BytesU32(2) + BytesDouble(a) + BytesDouble(0.0); };
        // Offsets the tests rely on: hidden neurons 0, momentum 4, learning factor 12, epoch limit
        // 20, an epoch counter 24, maximum error 28, objective 36, the other counter 40, the two
        // paths 44 and 50, the other two layer sizes 56 and 60, state 64, matrices 89, histories
        // 185, end 245. Each text has a length byte in front, \x18 being the 24 characters of the
        // state. That byte is a separate literal because a hexadecimal escape takes every hex
        // digit after it: "\x05a.txt" would swallow the a.
        return BytesU32(1) + BytesDouble(0.9) + BytesDouble(0.1) + BytesU32(2) + BytesU32(1) + BytesDouble(0.7) +
               BytesU32(1) + BytesU32(1) + "\x05" "a.txt" + "\x05" "b.txt" + BytesU32(1) + BytesU32(1) +
               "\x18" "Entrenamiento Finalizado" + matriz(0.25, -0.125) + matriz(1.5, -2.0) + matriz(0.0, 0.01) +
               matriz(-0.02, 0.0) + historia(0.5) + historia(1.25) + historia(50.0);
    }
};

TEST_F(FicherosPelca, BytesExactosYIdaYVuelta)
{
    COndalDoc red;
    RedPequena(red);
    const std::string ruta = carpeta.Ruta("red.pelca");
    ASSERT_TRUE(red.OnSaveDocument(ruta));
    const std::string bytes = LeerFichero(ruta);
    EXPECT_EQ(bytes, BytesEsperados());

    COndalDoc cargada;
    ASSERT_TRUE(cargada.OnOpenDocument(ruta));
    EXPECT_EQ(cargada.Estado(), "Entrenamiento Finalizado");
    EXPECT_TRUE(Contenido(cargada).m_objetivoAlcanzado);
    EXPECT_FALSE(cargada.OnUpdateEntrenar()); // objetivo alcanzado: no se puede entrenar
    EXPECT_FALSE(cargada.Entrenando());
    EXPECT_FALSE(cargada.IsModified());
    const std::string otra = carpeta.Ruta("otra.pelca");
    // Saving what was just loaded must give the same bytes, which also covers fields that no
    // expectation above looks at, such as the increments.
    ASSERT_TRUE(cargada.OnSaveDocument(otra));
    EXPECT_EQ(LeerFichero(otra), bytes);

    // Sólo el valor 1 del campo 7 significa objetivo alcanzado.
    std::string dos = bytes;
    // Byte 36 is the first of the objective field, so the field stays nonzero but is no longer 1.
    // A plain test for nonzero would still load it as reached.
    dos[36] = 2;
    EscribirFichero(otra, dos);
    // The same document object is opened again, so the earlier objective must be replaced and not
    // kept. With one epoch of two trained, training becomes available.
    ASSERT_TRUE(cargada.OnOpenDocument(otra));
    EXPECT_FALSE(Contenido(cargada).m_objetivoAlcanzado);
    EXPECT_TRUE(cargada.OnUpdateEntrenar());
}

TEST_F(FicherosPelca, DocumentosIncoherentesOTruncadosSeRechazan)
{
    struct Caso {
        std::size_t desplazamiento; // campo u32 que se cambia
        std::uint32_t valor;
        std::string razon;
    };
    const std::string bien = BytesEsperados();
    // Each case changes one field and leaves the rest, so it contradicts something else in the
    // file: a layer size of 2 or 3 against 1 × 2 matrices, a limit of 3 against histories of
    // length 2, or one epoch counter against the other, which still holds 1.
    const Caso casos[] = {
        {0, 0, "la red guardada no tiene entradas, neuronas ocultas o salidas"},
        {56, 2, "las matrices de pesos no tienen las dimensiones de la red"},
        {60, 3, "las matrices de pesos no tienen las dimensiones de la red"},
        {20, 3, "la historia no tiene una entrada por época del límite"},
        {24, 0, "las épocas entrenadas no concuerdan con el límite de épocas"},
        {40, 2, "las épocas entrenadas no concuerdan con el límite de épocas"},
    };
    const std::string ruta = carpeta.Ruta("mala.pelca");
    for (const Caso& caso : casos) {
        std::string bytes = bien;
        bytes.replace(caso.desplazamiento, 4, BytesU32(caso.valor));
        EscribirFichero(ruta, bytes);
        interfaz.OlvidarMensajes();
        // A new document for each case, so that the zero hidden neurons checked below cannot be
        // left over from another one.
        COndalDoc red;
        EXPECT_FALSE(red.OnOpenDocument(ruta));
        EXPECT_EQ(interfaz.Mensajes(),
                  std::vector<std::string>{"El fichero \"" + ruta + "\" no es un documento válido: " + caso.razon + "."});
        EXPECT_EQ(Contenido(red).m_nOcultas, 0u); // nada adoptado
    }

    // Épocas por encima del límite, con los dos contadores iguales.
    std::string bytes = bien;
    // Here the counters agree with each other, 3 and 3, so only the comparison with the limit of 2
    // can refuse the file.
    bytes.replace(24, 4, BytesU32(3));
    bytes.replace(40, 4, BytesU32(3));
    EscribirFichero(ruta, bytes);
    COndalDoc red;
    EXPECT_FALSE(red.OnOpenDocument(ruta));

    // Truncado en cualquier punto: error de archivo, sin leer fuera.
    for (std::size_t largo : {std::size_t{0}, std::size_t{3}, std::size_t{47}, std::size_t{100}, bien.size() - 1}) {
        EscribirFichero(ruta, bien.substr(0, largo));
        COndalDoc truncada;
        EXPECT_FALSE(truncada.OnOpenDocument(ruta)) << largo;
    }
}

// Lo que anuncia un documento se comprueba antes de reservarlo o leerlo: un
// fichero disperso de 2 TiB se rechaza al momento, y un valor que no es un
// número finito no llega nunca a la red.
TEST_F(FicherosPelca, DocumentosEnormesONoFinitosSeRechazanSinLeerlos)
{
    const std::string bien = BytesEsperados();
    // Replaces as many bytes as the new value has, so the file keeps its length and later offsets
    // stay valid. It works on a copy, leaving the valid document intact for the next case.
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(bien).replace(desplazamiento, valor.size(), valor);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first four cases concern announced sizes. With 128 hidden neurons and 100000 for each of
    // the other two layers, the size limit is not what refuses the file: the stored 1 × 2 matrices
    // are. The last four put a NaN or an infinity in the momentum, the maximum error, the first
    // success rate (245 - 16 = 229) and the first hidden weight.
    const std::vector<DocumentoRechazado> casos = {
        {"", kDosTebibytes, "la red guardada no tiene entradas, neuronas ocultas o salidas"},
        {con(56, BytesU32(200000)), kDosTebibytes, "la red guardada pasa del tamaño máximo de una red"},
        {con(20, BytesU32(2000000)), kDosTebibytes, "la red guardada pasa del tamaño máximo de una red"},
        // Una red en los límites cuyas matrices guardadas no son las suyas.
        {con(0, BytesU32(128)).replace(56, 8, BytesU32(100000) + BytesU32(100000)), kDosTebibytes,
         "las matrices de pesos no tienen las dimensiones de la red"},
        {con(4, BytesDouble(nan)), 0, "tiene un valor que no es un número finito"},
        {con(28, BytesDouble(-inf)), 0, "tiene un valor que no es un número finito"},
        {con(bien.size() - 16, BytesDouble(inf)), 0, "tiene un valor que no es un número finito"},
        {con(97, BytesDouble(nan)), 0, "tiene un valor que no es un número finito"}, // un peso
    };
    // The callback reports whether the file opened and also checks that a refused file left the
    // document without a network.
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("mala.pelca"), interfaz, [](const std::string& ruta) {
        COndalDoc red;
        const bool abierta = red.OnOpenDocument(ruta);
        EXPECT_EQ(Contenido(red).m_nOcultas, 0u);
        return abierta;
    });
}

// Un valor que el diálogo de una red nueva no deja escribir (o que ninguna
// época puede dar) no llega a la red: con un momento de 1.5 se entrenaba
// sobre NaN y el documento guardado ya no se podía abrir.
TEST_F(FicherosPelca, ValoresFueraDeLoQueAdmiteElProgramaSeRechazan)
{
    const std::string bien = BytesEsperados();
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(bien).replace(desplazamiento, valor.size(), valor);
    };
    // Campos de RedPequena: 1 neurona oculta, momento, aprendizaje, límite
    // 2, una época, error máximo 0.7...; las historias empiezan en 185.
    constexpr std::size_t kMomento = 4, kAprendizaje = 12, kLimite = 20, kError = 28, kHistoria = 185;
    // These values are finite, so the finiteness check does not stop them. With 129 hidden neurons
    // or a limit of 401 the matrices or histories no longer fit either, but the expected message
    // is the range one, so ranges must be checked before those dimensions. Messages count epochs
    // from 1, and the negative total error is in epoch 2, which is not trained yet: unused slots
    // are checked too.
    const std::vector<DocumentoRechazado> casos = {
        {con(kMomento, BytesDouble(1.5)), 0, "el factor de momento es 1.5 y tiene que estar entre 0 y 1"},
        {con(kMomento, BytesDouble(-0.25)), 0, "el factor de momento es -0.25 y tiene que estar entre 0 y 1"},
        {con(kAprendizaje, BytesDouble(1e300)), 0,
         "el factor de aprendizaje es 1e+300 y tiene que estar entre 0 y 0.5"},
        {con(0, BytesU32(129)), 0, "el número de neuronas ocultas es 129 y tiene que estar entre 1 y 128"},
        {con(kLimite, BytesU32(401)), 0, "el límite de épocas es 401 y tiene que estar entre 1 y 400"},
        {con(kError, BytesDouble(1.0000001)), 0,
         "el error máximo por muestra es 1.0000001 y tiene que estar entre 0 y 1"},
        {con(kHistoria + 4, BytesDouble(-1.0)), 0, "el error máximo de la época 1 es -1 y tiene que ser 0 o más"},
        {con(kHistoria + 20 + 12, BytesDouble(-0.5)), 0,
         "el error total de la época 2 es -0.5 y tiene que ser 0 o más"},
        {con(kHistoria + 40 + 4, BytesDouble(150.0)), 0,
         "la tasa de aciertos de la época 1 es 150 y tiene que estar entre 0 y 100"},
    };
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("fuera.pelca"), interfaz, [](const std::string& ruta) {
        COndalDoc red;
        const bool abierta = red.OnOpenDocument(ruta);
        EXPECT_EQ(Contenido(red).m_nOcultas, 0u);
        return abierta;
    });

    // Los extremos de cada rango sí se abren.
    const std::string ruta = carpeta.Ruta("extremos.pelca");
    // Momentum and learning factor are adjacent, so one 16-byte replacement at offset 4 sets them
    // to their upper limits, 1 and 0.5. The maximum error goes to its lower limit, 0.
    EscribirFichero(ruta, con(kMomento, BytesDouble(1.0) + BytesDouble(0.5)).replace(kError, 8, BytesDouble(0.0)));
    COndalDoc red;
    EXPECT_TRUE(red.OnOpenDocument(ruta));
}

TEST_F(FicherosPelca, HistoriaConComaDecimal)
{
    COndalDoc red;
    RedPequena(red);
    Contenido(red).m_maxEpocas = 3;
    for (CArrayReales* a : {&Contenido(red).m_historialErrorMaximo, &Contenido(red).m_historialErrorTotal,
                            &Contenido(red).m_historialAciertos})
        a->Redimensionar(3);
    Contenido(red).m_epocasEntrenadas = 3;
    // The first epoch is written again after resizing, so the test does not depend on old values
    // surviving it. Epoch 1 and the last total error stay unassigned and are expected as zeros.
    Contenido(red).m_historialErrorMaximo.m_pValores[0] = 0.5;
    Contenido(red).m_historialErrorTotal.m_pValores[0] = 1.25;
    Contenido(red).m_historialAciertos.m_pValores[0] = 50.0;
    Contenido(red).m_historialErrorMaximo.m_pValores[2] = 0.1234567;
    Contenido(red).m_historialAciertos.m_pValores[2] = 100.0;
    Publicar(red);
    // Rows are numbered from 0. The success rate is padded to seven characters, so zero gets a
    // leading space, while 100,0000 needs eight and simply runs wider.
    EXPECT_EQ(TextoHistorial(red), "0\t0,500000\t1,250000\t50,0000\n"
                                   "1\t0,000000\t0,000000\t 0,0000\n"
                                   "2\t0,123457\t0,000000\t100,0000\n");

    const std::string ruta = carpeta.Ruta("historia.txt");
    interfaz.EncolarFichero(ruta);
    EXPECT_TRUE(red.OnGuardarHistorial());
    // The text in memory ends its lines with \n and the file with \r\n; the first line then takes
    // 29 bytes.
    EXPECT_EQ(LeerFichero(ruta).substr(0, 29), "0\t0,500000\t1,250000\t50,0000\r\n");
    const PeticionFichero peticion = interfaz.PeticionesFichero().back();
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.extensionDefecto, "txt");
    EXPECT_EQ(peticion.titulo, "Examinar Archivos");
    EXPECT_EQ(peticion.filtros.size(), 2u);

    Contenido(red).m_epocasEntrenadas = 0;
    Publicar(red);
    EXPECT_FALSE(red.OnUpdateGuardarHistorial());
}

TEST_F(FicherosPelca, HistoriaEnCsvConLosValoresDeLaExportacion)
{
    COndalDoc red;
    RedPequena(red);
    // Values chosen to strain the formatting: 0.1 + 0.2 has no short exact form, 1e-7 shows as
    // zero with six decimals, 99.99995 sits at a rounding edge with four, and infinity and NaN are
    // not ordinary numbers.
    const double maximo[] = {0.1 + 0.2, 1e-7, std::numeric_limits<double>::infinity(), 0.7};
    const double total[] = {2.0 / 3.0, 12345.678901234, 0.0, std::nan("")};
    const double aciertos[] = {100.0 / 3.0, 50.0, 99.99995, 0.0};
    Contenido(red).m_maxEpocas = 4;
    for (CArrayReales* a : {&Contenido(red).m_historialErrorMaximo, &Contenido(red).m_historialErrorTotal,
                            &Contenido(red).m_historialAciertos})
        a->Redimensionar(4);
    for (std::uint32_t i = 0; i < 4; ++i) {
        Contenido(red).m_historialErrorMaximo.m_pValores[i] = maximo[i];
        Contenido(red).m_historialErrorTotal.m_pValores[i] = total[i];
        Contenido(red).m_historialAciertos.m_pValores[i] = aciertos[i];
    }
    // Fuera de una ejecución las épocas entrenadas y las registradas coinciden.
    Contenido(red).m_epocasEntrenadas = Contenido(red).m_epocasRegistradas = 4;
    Publicar(red);
    interfaz.EncolarFichero(carpeta.Ruta("historia.txt"));
    ASSERT_TRUE(red.OnGuardarHistorial());
    interfaz.EncolarFichero(carpeta.Ruta("historia.csv"));
    ASSERT_TRUE(ExportarHistorialCsv(red));
    const std::string csv = LeerFichero(carpeta.Ruta("historia.csv"));
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "epoca,error_maximo,error_total,aciertos");
    // The formats follow the column order after the epoch: maximum error, total error, success
    // rate.
    ComprobarCsvComoExportacion(csv, LeerFichero(carpeta.Ruta("historia.txt")), {"%7.6f", "%7.6f", "%7.4f"});
}

TEST_F(FicherosPelca, PesosEnTextoYEnBinario)
{
    // Red 2-3-1: (3 × 3 + 1 × 4) valores.
    COndalDoc red;
    Contenido(red).m_nEntradas = 2;
    Contenido(red).m_nOcultas = 3;
    Contenido(red).m_nSalidas = 1;
    Contenido(red).m_pesosOculta.Redimensionar(3, 3);
    Contenido(red).m_pesosSalida.Redimensionar(1, 4);
    double v = 0.0;
    // The 13 values climb in steps of 0.1 from -0.55 to 0.65, hidden matrix first and row by row,
    // so a swapped row, column or matrix changes the output.
    for (CMatrizReales* m : {&Contenido(red).m_pesosOculta, &Contenido(red).m_pesosSalida})
        for (std::uint32_t f = 0; f < m->m_nFilas; ++f)
            for (std::uint32_t c = 0; c < m->m_nColumnas; ++c)
                m->m_ppFilas[f][c] = (v += 0.1) - 0.65;

    const std::string texto = TextoPesos(Contenido(red));
    EXPECT_EQ(texto.substr(0, texto.find('\n') + 1), "-0.5500 -0.4500 -0.3500 \n");
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 4);
    // Searching back from size - 2 skips the final line break, so the result is the start of the
    // last line, the only row of the output matrix.
    EXPECT_EQ(texto.substr(texto.rfind('\n', texto.size() - 2) + 1), FormatoC("%.4f %.4f %.4f %.4f \n",
              Contenido(red).m_pesosSalida.m_ppFilas[0][0], Contenido(red).m_pesosSalida.m_ppFilas[0][1],
              Contenido(red).m_pesosSalida.m_ppFilas[0][2], Contenido(red).m_pesosSalida.m_ppFilas[0][3]));

    const std::string binario = BytesPesos(Contenido(red));
    // 13 weights of 4 bytes each, since they are narrowed to float: 52 bytes, with the last output
    // weight at 12 × 4 = 48.
    ASSERT_EQ(binario.size(), 52u);
    EXPECT_EQ(binario.substr(0, 4), BytesFloat(static_cast<float>(Contenido(red).m_pesosOculta.m_ppFilas[0][0])));
    EXPECT_EQ(binario.substr(48, 4), BytesFloat(static_cast<float>(Contenido(red).m_pesosSalida.m_ppFilas[0][3])));

    // The extension picks the format and its case counts: .BIN gives text and .bin gives binary.
    // Both files are read after both saves, so the two names must be different files on the disk.
    interfaz.EncolarFichero(carpeta.Ruta("p.BIN"));
    interfaz.EncolarFichero(carpeta.Ruta("p.bin"));
    EXPECT_TRUE(red.OnGuardarPesos());
    EXPECT_TRUE(red.OnGuardarPesos());
    EXPECT_EQ(LeerFichero(carpeta.Ruta("p.BIN")), TextoWindows(texto));
    EXPECT_EQ(LeerFichero(carpeta.Ruta("p.bin")), binario);
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Guardar Pesos");
    EXPECT_EQ(interfaz.PeticionesFichero().back().filtros.size(), 3u);

    // Una carpeta que no existe: mensaje, nada escrito; cancelar no hace nada.
    const std::string imposible = carpeta.Ruta("no/existe.txt");
    interfaz.EncolarFichero(imposible);
    EXPECT_FALSE(red.OnGuardarPesos());
    ASSERT_EQ(interfaz.Mensajes().size(), 1u);
    // Only the start of the message is compared, because the reason after the colon is not fixed
    // by this test.
    EXPECT_EQ(interfaz.Mensajes()[0].rfind("No se ha podido crear el fichero \"" + imposible + "\": ", 0), 0u);
    // No path stands for a cancelled dialog. The command also returns false, as on failure, and
    // the unchanged message count is what tells the two apart.
    interfaz.EncolarFichero(std::nullopt);
    EXPECT_FALSE(red.OnGuardarPesos());
    EXPECT_EQ(interfaz.Mensajes().size(), 1u);
}

} // namespace

} // namespace redes::pelca

// Órdenes de una red con la capa oculta entrenada: verificación, salida de
// la capa oculta, historial y pesos, con sus mensajes y sus dos formas.

#include "ReferenciaVetra.h"
#include "SoporteVetra.h"
#include "common/CConjuntoDatos.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Sesion.h"
#include "shell/HistorialCsv.h"
#include "soporte/ComparacionCsv.h"
#include "vetra/CResultadosVerificacionDlg.h"
#include "shell/TextoMatrizConfusion.h"
#include "vetra/RecursosVetra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <filesystem>
#include <cstring>

namespace redes::vetra {

namespace {

// Una entrada, 3 unidades y una salida: centros 0, 1, 2, anchura 1 y pesos exactos.
std::unique_ptr<CVetraDoc> RedTresUnidades()
{
    // The fourth argument gives the three histories 4 entries, enough for the tests below that
    // fill up to four epochs by hand.
    auto doc = RedManual(1, 3, 1, 4);
    for (std::uint32_t j = 0; j < 3; ++j) {
        Contenido(*doc).m_centros.m_ppFilas[j][0] = j;
        Contenido(*doc).m_anchuras.m_pValores[j] = 1.0;
        Contenido(*doc).m_pesosSalida.m_ppFilas[0][j] = 0.5;
    }
    // Column 3, one past the three units, is the bias: SalidasRed adds it without multiplying it
    // by any φ.
    Contenido(*doc).m_pesosSalida.m_ppFilas[0][3] = -0.25;
    Contenido(*doc).m_ocultaEntrenada = true;
    // RedManual published the network while its values were still zero, so it is published again
    // now that they are filled in.
    Publicar(*doc);
    return doc;
}

// Adds to PruebaVetra the texts of the results dialog. Replies are queued in interfaz before the
// order runs and are used up in the order they were queued, one per dialog, so each test lists
// them in the sequence the user would see.
class OrdenesVetra : public PruebaVetra {
protected:
    // Guarda los campos del diálogo de resultados cuando se muestra.
    void CapturarResultados()
    {
        // The fields are copied inside the handler, while the dialog is on screen. The cast is to
        // a reference, so if another kind of dialog takes this turn it throws std::bad_cast
        // instead of giving wrong texts.
        interfaz.EncolarDialogo([this](CDialogo& d) {
            auto& r = dynamic_cast<CResultadosVerificacionDlg&>(d);
            resultados = {r.m_fichero, r.m_muestras, r.m_errorMaximo, r.m_errorTotal, r.m_tasaAciertos};
            return IDOK;
        });
    }

    // CapturarResultados fills it by position: 0 file, 1 samples, 2 maximum error, 3 total error,
    // 4 hit rate. The confusion matrix test stores only samples and rate, at 0 and 1.
    std::vector<std::string> resultados;
};

// The expected figures are recomputed with the reference functions, not written as constants, so
// the test follows the activation table. The file holds two samples: x = 0 with desired output 1,
// and x = 2 with desired output 0.
TEST_F(OrdenesVetra, VerificacionMuestraLosResultados)
{
    auto doc = RedTresUnidades();
    // x = 0: φ = (1, tabla[102], tabla[409]); y = 0.5·Σφ − 0.25.
    const std::string datos = Datos("v.txt", "0\n1\n2\n0\n");
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, datos}}));
    CapturarResultados();
    ASSERT_TRUE(doc->OnVerificar());
    double phi[3];
    double y[1];
    const RedRBF red = doc->Red();
    double errores[2];
    // With one output the Euclidean distance between desired and obtained is just the absolute
    // difference. By symmetry both samples give Σφ ≈ 1.744 and y ≈ 0.622, so the errors are about
    // 0.378 and 0.622.
    for (int s = 0; s < 2; ++s) {
        const double x = s == 0 ? 0.0 : 2.0;
        SalidasOcultas(red, &x, phi);
        SalidasRed(red, phi, y);
        errores[s] = std::fabs((s == 0 ? 1.0 : 0.0) - y[0]);
    }
    const double maximo = std::max(errores[0], errores[1]);
    // The total error is the root of the sum of the sample errors, which are not squared: here
    // √(0.378 + 0.622) ≈ 1. The rate is 100% because the largest of a single output is output 0 in
    // both the desired and the obtained vector.
    EXPECT_EQ(resultados, (std::vector<std::string>{"Fichero de datos: " + datos, "2", FormatoC("%7.6f", maximo),
                                                    FormatoC("%7.5f", std::sqrt(errores[0] + errores[1])),
                                                    "100.0000%"}));
    // Verifying only reads the network, so the document must not end up asking to be saved.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(OrdenesVetra, VerificacionDaLaMatrizDeConfusion)
{
    auto doc = RedTresClases();
    const std::string datos = Datos("v.txt", kTresClases);
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, datos}}));
    CMatrizConfusion matriz;
    interfaz.EncolarDialogo([&](CDialogo& d) {
        auto& r = dynamic_cast<CResultadosVerificacionDlg&>(d);
        resultados = {r.m_muestras, r.m_tasaAciertos};
        matriz = r.m_matriz;
        return IDOK;
    });
    ASSERT_TRUE(doc->OnVerificar());
    // Rows are the desired class and columns the obtained one. The two samples of class 0 go to 0
    // and 2, the three of class 1 go to 0, 1 and 1, and the one of class 2 goes to 2. The diagonal
    // adds up to 1 + 2 + 1 = 4 of 6, which is 66.6667%.
    EXPECT_EQ(CsvMatrizConfusion(matriz), "clase,0,1,2\n0,1,0,1\n1,1,2,0\n2,0,0,1\n");
    // La diagonal son los aciertos del diálogo, con su mismo texto.
    EXPECT_EQ(resultados, (std::vector<std::string>{"6", "66.6667%"}));
    EXPECT_EQ(CResultadosVerificacionDlg::LineaDeAciertos().Texto(matriz), "Aciertos: 66.6667%");

    // Con una sola salida todo es de la clase 0: no hay matriz.
    auto unaSalida = RedTresUnidades();
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, Datos("u.txt", "0\n1\n2\n0\n")}}));
    interfaz.EncolarDialogo([&](CDialogo& d) {
        // matriz still holds the three-class table at this point, so the final check passes only
        // if this handler replaces it with a matrix that has no table.
        matriz = dynamic_cast<CResultadosVerificacionDlg&>(d).m_matriz;
        return IDOK;
    });
    ASSERT_TRUE(unaSalida->OnVerificar());
    EXPECT_FALSE(matriz.TieneTabla());
}

// Each rejected file brings the request dialog back inside the same OnVerificar call, which
// therefore takes the next queued reply. Three bad replies (missing file, empty name, two inputs
// for a network of one) come before the good one.
TEST_F(OrdenesVetra, VerificacionVuelveAlDialogoTrasUnError)
{
    auto doc = RedTresUnidades();
    const std::string dosEntradas = Datos("dos.txt", "0 0\n1\n");
    const std::string bueno = Datos("bueno.txt", "0\n1\n");
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, carpeta.Ruta("no-existe.txt")}}));
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, ""}}));
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, dosEntradas}}));
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, bueno}}));
    CapturarResultados();
    EXPECT_TRUE(doc->OnVerificar());
    EXPECT_EQ(interfaz.Mensajes(), (std::vector<std::string>{"Error en el fichero", "Error en el fichero",
                                                             "Dimensiones Incorrectas del Fichero de Verificación"}));
    // 135 is the request dialog, shown once per reply, and 136 the results dialog, which appears
    // only after the fourth reply is accepted.
    EXPECT_EQ(interfaz.DialogosMostrados(), (std::vector<int>{135, 135, 135, 135, 136}));
    EXPECT_EQ(resultados.at(1), "1");

    // Cancelar acaba la orden sin resultados.
    EXPECT_FALSE(doc->OnVerificar());
}

// Un binario sin muestras no da resultados de 0 muestras: se rechaza con su
// motivo, como uno cortado, y el diálogo vuelve a salir.
TEST_F(OrdenesVetra, VerificacionSinMuestrasOCortadaVuelveAlDialogo)
{
    auto doc = RedTresUnidades();
    // With no values DatosBinarios writes just the header, with 0 samples, so the file's size
    // agrees with its header and only the count can be the reason to reject it.
    const std::string vacio = DatosBinarios("v.bin", 1, 1, {});
    // The header announces one sample of one input and one output, which needs two doubles after
    // its 12 bytes, but only one follows: 20 bytes instead of 28.
    const std::string cortado = Datos("c.bin", BytesU32(1) + BytesU32(1) + BytesU32(1) + BytesDouble(2));
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, vacio}}));
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, cortado}}));
    // Two replies are queued and both files are rejected, so the third dialog finds no reply,
    // counts as cancelled and makes the order return false.
    EXPECT_FALSE(doc->OnVerificar());
    // Each rejection leaves two messages: first the precise reason, then the general one of the
    // order.
    EXPECT_EQ(interfaz.Mensajes(),
              (std::vector<std::string>{"El fichero \"" + vacio + "\" no tiene muestras.", "Error en el fichero",
                                        "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.",
                                        "Error en el fichero"}));
    EXPECT_EQ(interfaz.DialogosMostrados(), (std::vector<int>{135, 135, 135}));
}

TEST_F(OrdenesVetra, SalidaOcultaEnTexto)
{
    auto doc = RedTresUnidades();
    const std::string datos = Datos("d.txt", "0\n1\n2\n0.5\n");
    // The format depends on the case of the extension: "capa.BIN" must give the same text as
    // "capa.txt".
    for (const std::string nombre : {"capa.txt", "capa.BIN"}) {
        interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_DATOS, datos}, {IDC_FICHERO_SALIDA, carpeta.Ruta(nombre)}}));
        ASSERT_TRUE(doc->OnSalidaOculta());
        // x = 0: d = 0, 1, 4 → q = 0, 0.5, 2 → tabla[0], tabla[102], tabla[409].
        EXPECT_EQ(LeerFichero(carpeta.Ruta(nombre)),
                  "/* Muestra 0, salida capa oculta VETRA*/\r\n1.000\t0.608\t0.136\t\r\n"
                  "/* Salida deseada muestra 0 */\r\n1.000\t\r\n"
                  "/* Muestra 1, salida capa oculta VETRA*/\r\n0.136\t0.608\t1.000\t\r\n"
                  "/* Salida deseada muestra 1 */\r\n0.500\t\r\n")
            << nombre;
    }
}

TEST_F(OrdenesVetra, SalidaOcultaEnBinarioSeLeeComoDatos)
{
    auto doc = RedTresUnidades();
    const std::string datos = Datos("d.txt", "0\n1\n2\n0.5\n");
    // A ".bin" in the middle of the name is enough here to write binary, and also for Leer to take
    // the file as binary. The weights differ: "pesos.bin.txt" stays text in
    // PesosEnTextoYEnBinario.
    const std::string salida = carpeta.Ruta("capa.bin.txt");
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_DATOS, datos}, {IDC_FICHERO_SALIDA, salida}}));
    ASSERT_TRUE(doc->OnSalidaOculta());
    CConjuntoDatos leido(true, CConjuntoDatos::Variante::Supervisada);
    ASSERT_TRUE(leido.Leer(salida).valido);
    // The φ of the three units take the place of the inputs and the desired output is kept, so the
    // exported file is itself a data set with 3 inputs, 1 output and the same 2 samples.
    EXPECT_EQ(leido.m_nEntradas, 3u);
    EXPECT_EQ(leido.m_nSalidas, 1u);
    EXPECT_EQ(leido.m_nMuestras, 2u);
    double phi[3];
    const double x = 2.0;
    SalidasOcultas(doc->Red(), &x, phi);
    // The comparison is exact, without tolerance, because the binary form keeps whole doubles
    // where the text form keeps three decimals. Row 1 is the sample x = 2.
    EXPECT_EQ(std::vector<double>(leido.m_Entradas.m_ppFilas[1], leido.m_Entradas.m_ppFilas[1] + 3),
              std::vector<double>(phi, phi + 3));
    EXPECT_EQ(leido.m_Salidas.m_ppFilas[1][0], 0.5);
}

TEST_F(OrdenesVetra, SalidaOcultaRechazaDatosQueNoCasan)
{
    auto doc = RedTresUnidades();
    const std::string salida = carpeta.Ruta("capa.txt");
    struct Caso {
        std::string datos;
        std::vector<std::string> mensajes;
        std::vector<int> dialogos;
    };
    // A single 134 means the order ended after the first reply; two mean the dialog came back and
    // was then cancelled for lack of another reply. "texto.bin" holds 10 bytes of text, but its
    // name makes it be read as binary, where the header alone takes 12.
    const Caso casos[] = {
        {"", {"No ha introducido un fichero"}, {134}},
        {Datos("corto.txt", "0\n"), {"Error en el fichero de datos "}, {134, 134}},
        {Datos("texto.bin", "0\n1\n2\n0.5\n"),
         {"El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.",
          "Error en el fichero de datos "},
         {134, 134}},
        {Datos("dos.txt", "0 0\n1\n"), {"Error en las dimensiones de los datos"}, {134, 134}},
        // Entradas correctas y otras salidas: acaba sin volver al diálogo.
        {Datos("salidas.txt", "0\n1 1\n"), {"Error en dimensiones del fichero de datos."}, {134}},
    };
    for (const Caso& c : casos) {
        // Each case has its own scripted interface, so its messages and dialogs are counted from
        // empty. The session is declared after guion and therefore ends before it.
        InterfazGuionada guion;
        const CSesion sesionDelCaso(guion);
        guion.EncolarDialogo(ResponderCampos({{IDC_FICHERO_DATOS, c.datos}, {IDC_FICHERO_SALIDA, salida}}));
        EXPECT_FALSE(doc->OnSalidaOculta());
        EXPECT_EQ(guion.Mensajes(), c.mensajes);
        EXPECT_EQ(guion.DialogosMostrados(), c.dialogos);
        // All the cases share one output path, so a file left by one of them would also show up in
        // those that follow.
        EXPECT_FALSE(std::filesystem::exists(salida));
    }
    // Un nombre de salida que aún no existe se acepta; uno vacío no.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_DATOS, Datos("d.txt", "0\n1\n")}, {IDC_FICHERO_SALIDA, ""}}));
    EXPECT_FALSE(doc->OnSalidaOculta());
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"No ha introducido un fichero"});
}

TEST_F(OrdenesVetra, HistorialConComaDecimal)
{
    auto doc = RedTresUnidades();
    // Only 2 of the 4 history entries count as done, so the export must stop after two rows.
    Contenido(*doc).m_epoca = 2;
    Contenido(*doc).m_historialErrorMaximo.m_pValores[0] = 0.5;
    Contenido(*doc).m_historialErrorTotal.m_pValores[0] = 1.25;
    Contenido(*doc).m_historialAciertos.m_pValores[0] = 50.0;
    Contenido(*doc).m_historialErrorMaximo.m_pValores[1] = 0.125;
    Contenido(*doc).m_historialErrorTotal.m_pValores[1] = 12.0;
    Contenido(*doc).m_historialAciertos.m_pValores[1] = 100.0;
    Publicar(*doc);
    interfaz.EncolarFichero(carpeta.Ruta("h.txt"));
    ASSERT_TRUE(doc->OnGuardarHistorial());
    // Epochs are numbered from 0 in this file. The errors have six decimals and the hits four,
    // with a decimal comma and a tab between columns.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("h.txt")),
              "0\t0,500000\t1,250000\t50,0000\r\n1\t0,125000\t12,000000\t100,0000\r\n");
    const PeticionFichero peticion = interfaz.PeticionesFichero().at(0);
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.extensionDefecto, "txt");
    EXPECT_EQ(peticion.titulo, "Examinar Archivos");
    EXPECT_EQ(peticion.filtros.at(0).descripcion, "Ficheros ASCII (*.txt)");
}

TEST_F(OrdenesVetra, HistorialEnCsvConLosValoresDeLaExportacion)
{
    auto doc = RedTresUnidades();
    // Valores distintos en cada curva: una curva en la columna de otra se nota.
    const double maximo[] = {0.1 + 0.2, 1e-7, std::numeric_limits<double>::infinity(), 0.7};
    // The special values are spread over the curves: an infinity in the maximum error, a NaN in
    // the total error and, in the first curve, a 1e-7 that six decimals print as zero.
    const double total[] = {2.0 / 3.0, 12345.678901234, 0.0, std::nan("")};
    const double aciertos[] = {100.0 / 3.0, 50.0, 99.99995, 0.0};
    Contenido(*doc).m_epoca = 4;
    for (std::uint32_t i = 0; i < 4; ++i) {
        Contenido(*doc).m_historialErrorMaximo.m_pValores[i] = maximo[i];
        Contenido(*doc).m_historialErrorTotal.m_pValores[i] = total[i];
        Contenido(*doc).m_historialAciertos.m_pValores[i] = aciertos[i];
    }
    Publicar(*doc);
    interfaz.EncolarFichero(carpeta.Ruta("h.txt"));
    ASSERT_TRUE(doc->OnGuardarHistorial());
    interfaz.EncolarFichero(carpeta.Ruta("h.csv"));
    ASSERT_TRUE(ExportarHistorialCsv(*doc));
    const std::string csv = LeerFichero(carpeta.Ruta("h.csv"));
    // Lines end in CRLF, so cutting at the first '\r' leaves just the header.
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "epoca,error_maximo,error_total,aciertos");
    // The formats are those of the text export for its three curves, in column order: six decimals
    // for both errors and four for the hits.
    ComprobarCsvComoExportacion(csv, LeerFichero(carpeta.Ruta("h.txt")), {"%7.6f", "%7.6f", "%7.4f"});
}

TEST_F(OrdenesVetra, PesosEnTextoYEnBinario)
{
    auto doc = RedManual(1, 2, 1);
    Contenido(*doc).m_centros.m_ppFilas[0][0] = 0.5;
    Contenido(*doc).m_centros.m_ppFilas[1][0] = -1.25;
    Contenido(*doc).m_anchuras.m_pValores[0] = 1.75;
    Contenido(*doc).m_anchuras.m_pValores[1] = 1.75;
    Contenido(*doc).m_pesosSalida.m_ppFilas[0][0] = 0.1;
    Contenido(*doc).m_pesosSalida.m_ppFilas[0][1] = -0.2;
    Contenido(*doc).m_pesosSalida.m_ppFilas[0][2] = 0.3;
    // One line per unit with its centre and its width, then one line per output with its weights
    // and the bias last. Only the output line has a space before the CRLF.
    const std::string texto = "0.5000 1.7500\r\n-1.2500 1.7500\r\n0.1000 -0.2000 0.3000 \r\n";
    std::string binario;
    // The binary form has no header and keeps the order of the text, each number as a 32-bit
    // float. The narrowing matters for 0.1, −0.2 and 0.3, which have no exact float; bit_cast
    // hands the same bits to BytesU32.
    for (double v : {0.5, 1.75, -1.25, 1.75, 0.1, -0.2, 0.3})
        binario += BytesU32(std::bit_cast<std::uint32_t>(static_cast<float>(v)));
    // Only a name that ends in lower-case ".bin" or ".ie3" gives binary; upper case, no extension
    // or ".bin" in the middle give text.
    const std::pair<std::string, std::string> casos[] = {
        {"pesos.txt", texto}, {"pesos.BIN", texto}, {"pesos", texto}, {"pesos.bin.txt", texto},
        {"pesos.bin", binario}, {"pesos.ie3", binario}};
    for (const auto& [nombre, esperado] : casos) {
        interfaz.EncolarFichero(carpeta.Ruta(nombre));
        ASSERT_TRUE(doc->OnGuardarPesos());
        EXPECT_EQ(LeerFichero(carpeta.Ruta(nombre)), esperado) << nombre;
    }
    EXPECT_EQ(interfaz.PeticionesFichero().at(0).titulo, "Guardar Pesos");
    EXPECT_EQ(interfaz.PeticionesFichero().at(0).filtros.size(), 3u);
}

TEST_F(OrdenesVetra, ExportacionesQueNoSePuedenEscribir)
{
    auto doc = RedTresUnidades();
    Contenido(*doc).m_epoca = 1;
    Publicar(*doc);
    // The parent folder does not exist, so the file cannot be created in any of the three exports.
    const std::string imposible = carpeta.Ruta("no-existe/fichero.txt");
    interfaz.EncolarFichero(imposible);
    EXPECT_FALSE(doc->OnGuardarHistorial());
    interfaz.EncolarFichero(imposible);
    EXPECT_FALSE(doc->OnGuardarPesos());
    interfaz.EncolarDialogo(
        ResponderCampos({{IDC_FICHERO_DATOS, Datos("d.txt", "0\n1\n")}, {IDC_FICHERO_SALIDA, imposible}}));
    EXPECT_FALSE(doc->OnSalidaOculta());
    const auto mensajes = interfaz.Mensajes();
    ASSERT_EQ(mensajes.size(), 3u);
    // rfind with position 0 tests that the message starts with this text. What follows the colon
    // is the reason for the failure, which is left out of the comparison.
    for (const std::string& m : mensajes)
        EXPECT_EQ(m.rfind("No se ha podido escribir el fichero \"" + imposible + "\": ", 0), 0u) << m;
    // Cancelar el diálogo de fichero no escribe nada.
    interfaz.EncolarFichero(std::nullopt);
    EXPECT_FALSE(doc->OnGuardarPesos());
}

// Verificar con el propio fichero de verificación tras entrenar reproduce
// las medidas de la última época.
TEST_F(OrdenesVetra, VerificarReproduceLaUltimaEpoca)
{
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                                             {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                                             {IDC_OCULTAS, "20"},
                                             {IDC_EPOCAS, "4"}}));
    CVetraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    Entrenar(doc);
    // A fatal failure inside Entrenar only leaves that function, so this check stops the test if
    // training did not complete its four epochs.
    ASSERT_EQ(Contenido(doc).m_epoca, 4u);
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, Contenido(doc).m_ficheroVerificacion}}));
    CapturarResultados();
    ASSERT_TRUE(doc.OnVerificar());
    // Epoch 4 is entry 3 of the histories. Texts are compared, with the dialog's own formats, so
    // the values must agree to the digits shown.
    EXPECT_EQ(resultados.at(2), FormatoC("%7.6f", Contenido(doc).m_historialErrorMaximo.m_pValores[3]));
    EXPECT_EQ(resultados.at(3), FormatoC("%7.5f", Contenido(doc).m_historialErrorTotal.m_pValores[3]));
    EXPECT_EQ(resultados.at(4), FormatoC("%7.4f%%", Contenido(doc).m_historialAciertos.m_pValores[3]));
}

} // namespace

} // namespace redes::vetra

// Documento .nodra byte a byte, ida y vuelta, documentos rechazados al
// cargar y las exportaciones del historial y de los pesos.

#include "SoporteNodra.h"

#include "nodra/IdentificadoresNodra.h"
#include "shell/HistorialCsv.h"
#include "soporte/ComparacionCsv.h"
#include "plataforma/CDialogo.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "soporte/DocumentosRechazados.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

namespace redes::nodra {

namespace {

// Checks how a map document is saved, reloaded, refused and exported, working mostly on raw bytes.
// The fixture creates a map from a small data file, and Guardado turns its current state into a
// string of bytes that serves both as the expected value and as the raw material for damaged
// copies. Tests patch those bytes at computed offsets, open the result on the live document and
// save again to prove that a refusal changed nothing. Answers to dialogs and file requests are
// queued in interfaz before the call that consumes them.
class ArchivoNodra : public PruebaNodra {
protected:
    void SetUp() override
    {
        PruebaNodra::SetUp();
        datos = carpeta.Ruta("datos.txt");
        // Three samples of two inputs, so N is 2 and each neuron has N+1 = 3 weights; the offsets
        // used below depend on this.
        EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}, {5, 6}}));
        doc = CrearMapa({{IDC_FICHERO_DATOS, datos}});
        // Stops the test before its body can dereference a null document.
        ASSERT_TRUE(doc);
    }

    // Bytes del documento guardado.
    std::string Guardado(CNodraDoc& d)
    {
        // The name is fixed, so each call overwrites the previous save; tests that damage a
        // document write it under another name. EXPECT is used because the fatal ASSERT cannot
        // appear in a function that returns a value.
        const std::string ruta = carpeta.Ruta("doc.nodra");
        EXPECT_TRUE(d.OnSaveDocument(ruta));
        return LeerFichero(ruta);
    }

    std::string datos;
    std::unique_ptr<CNodraDoc> doc;
};

TEST_F(ArchivoNodra, MapaNuevoDe5x8ByteAByte)
{
    std::string esperado;
    // Eleven 32-bit fields, 44 bytes. The first five are rows, columns, neighbourhood radius,
    // epoch limit and current epoch, at offsets 0, 4, 8, 12 and 16; the radius 2 is 5 / 2 in
    // integer division.
    for (std::uint32_t v : {5u, 8u, 2u, 60u, 0u, 0u, 0u, 0u, 0u, 0u, 0u})
        esperado += BytesU32(v);
    // Each string is preceded by its length. The data path comes first and the two zero bytes are
    // two empty strings. A single length byte is written here, so the temporary path has to be
    // short enough for it.
    esperado += static_cast<char>(datos.size()) + datos + std::string(2, '\0');
    esperado += BytesDouble(0.0);
    for (int i = 0; i < 40; ++i)
        esperado += BytesU32(static_cast<std::uint32_t>(-2));
    // N, M and the number of classes; after them come the dimensions of the weight matrix, 40 × 3.
    esperado += BytesU32(2) + BytesU32(0) + BytesU32(0);
    esperado += BytesU32(40) + BytesU32(3);
    // The weights are taken from the document itself, so this part fixes their order and encoding,
    // row by row, and not their values.
    for (std::uint32_t k = 0; k < 40; ++k)
        for (std::uint32_t j = 0; j < 3; ++j)
            esperado += BytesDouble(Mapa(*doc).m_pesos.m_ppFilas[k][j]);
    // The history holds one slot per epoch of the limit, not per epoch trained, and closes the
    // file. That is why other tests can locate it by counting back from the end.
    esperado += BytesU32(60) + std::string(60 * 8, '\0');
    EXPECT_EQ(Guardado(*doc), esperado);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ArchivoNodra, IdaYVueltaBitABit)
{
    // The values stay coherent with each other, or loading would refuse them: epoch 3 of 60,
    // radius 1 within 5 / 2, rates between 0 and 1. Sums such as 0.1 + 0.2 reveal any rounding on
    // the way.
    Mapa(*doc).m_epoca = 3;
    Mapa(*doc).m_radio = 1;
    Mapa(*doc).m_etiquetado = true;
    Mapa(*doc).m_conVerificacion = true;
    Mapa(*doc).m_ficheroVerificacion = "verificación.txt";
    Mapa(*doc).m_tasaAciertos = 0.1 + 0.2;
    Mapa(*doc).m_etiquetas[7] = 4;
    Mapa(*doc).m_etiquetas[8] = ETIQUETA_ERRONEA;
    Mapa(*doc).m_historialAciertos.m_pValores[2] = 1.0 / 3.0;
    const std::string bytes = Guardado(*doc);

    CNodraDoc cargado;
    ASSERT_TRUE(cargado.OnOpenDocument(carpeta.Ruta("doc.nodra")));
    // This save replaces the file just loaded, which does no harm because the original bytes are
    // already held in memory.
    EXPECT_EQ(Guardado(cargado), bytes);
    EXPECT_EQ(Mapa(cargado).m_epoca, 3u);
    EXPECT_EQ(Mapa(cargado).m_radio, 1u);
    EXPECT_TRUE(Mapa(cargado).m_etiquetado);
    EXPECT_FALSE(cargado.Finalizado());
    EXPECT_EQ(Mapa(cargado).m_ficheroVerificacion, "verificación.txt");
    EXPECT_EQ(Mapa(cargado).m_tasaAciertos, 0.1 + 0.2);
    EXPECT_EQ(Mapa(cargado).m_etiquetas, Mapa(*doc).m_etiquetas);
    // Comparing memory checks the bits themselves; with == a zero that lost its sign would go
    // unnoticed.
    for (std::uint32_t k = 0; k < 40; ++k)
        EXPECT_EQ(std::memcmp(Mapa(cargado).m_pesos.m_ppFilas[k], Mapa(*doc).m_pesos.m_ppFilas[k], 3 * sizeof(double)),
                  0);
    // Status text, filtered outputs and title are not restored from saved fields: the first two
    // start empty and the title is the file's name.
    EXPECT_EQ(cargado.Estado(), "");
    EXPECT_FALSE(cargado.Filtrado().m_haySalidasFiltradas);
    EXPECT_EQ(cargado.GetTitle(), "doc.nodra");
}

// Cerrar todas con "Sí" en un mapa sin ruta: diálogo 138 y guardar como ".nodra".
TEST_F(ArchivoNodra, PreguntarGuardarGuardaElMapa)
{
    doc->SetTitle("Nodra1");
    std::string pregunta;
    // The queued answer calls OnInitDialog itself, since that is what fills in the question's
    // text, and reads it before accepting.
    interfaz.EncolarDialogo([&](CDialogo& d) {
        d.OnInitDialog();
        pregunta = d.m_controles[IDC_CERRAR_TODAS_PREGUNTA].texto;
        return IDOK;
    });
    interfaz.EncolarFichero(carpeta.Ruta("mapa.nodra"));
    // The result says whether the user cancelled: saving and answering "No" both give false, and
    // only the cancel button below gives true.
    EXPECT_FALSE(doc->PreguntarGuardar());
    EXPECT_EQ(pregunta, "¿ Guardar cambios en Nodra1 ?");
    EXPECT_EQ(interfaz.PeticionesFichero().at(0).extensionDefecto, "nodra");
    EXPECT_EQ(interfaz.PeticionesFichero().at(0).filtros.at(0).descripcion, "Ficheros NODRA (*.nodra)");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("mapa.nodra")), Guardado(*doc));

    interfaz.EncolarDialogo(ResponderBoton(IDC_CERRAR_TODAS_NO));
    EXPECT_FALSE(doc->PreguntarGuardar());
    interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
    EXPECT_TRUE(doc->PreguntarGuardar());
}

TEST_F(ArchivoNodra, DocumentosIncoherentesSeRechazanSinTocarNada)
{
    const std::string valido = Guardado(*doc);
    // Overwrites one 32-bit field in a copy, so each case differs from a valid document only where
    // it says.
    auto conCampo = [&](std::size_t posicion, std::uint32_t valor) {
        std::string bytes = valido;
        bytes.replace(posicion, 4, BytesU32(valor));
        return bytes;
    };
    // Position of the history's element count: 4 bytes followed by 60 doubles at the end of the
    // file.
    const std::size_t historial = valido.size() - 4 - 60 * 8;
    struct Caso {
        std::string bytes;
        std::string razon;
    };
    // The last case steps back over 40 rows of 24 bytes and 4 more, reaching the matrix's column
    // count, and changes it from 3 to 4. Raising the epoch limit to 61 fails because the stored
    // history still has 60 values.
    const Caso casos[] = {
        {valido.substr(0, valido.size() - 1), ""},                    // cortado
        {conCampo(0, 200), ""},                                       // etiquetas que el fichero no tiene
        // 2³¹ × 2³¹ neuronas: sus etiquetas ocuparían 2⁶⁴ bytes, que dan la vuelta a 0.
        {conCampo(0, 0x80000000u).replace(4, 4, BytesU32(0x80000000u)), "el mapa tiene más de 200 filas o columnas"},
        {conCampo(0, 0), "el mapa no tiene neuronas"},                // sin filas
        {conCampo(8, 3), "el radio de vecindad no cabe en el mapa"},  // radio > 5 / 2
        {conCampo(16, 61), "la época supera el límite de épocas"},    // época 61 de 60
        {conCampo(12, 61), "el historial de aciertos es más corto que el límite de épocas"},
        {conCampo(historial - 40 * 24 - 4, 4), "los pesos no son una fila de N+1 valores por neurona"},
    };
    const std::string ruta = carpeta.Ruta("malo.nodra");
    for (const Caso& caso : casos) {
        EscribirFichero(ruta, caso.bytes);
        // Clears the messages of earlier cases so that the count of one refers to this attempt.
        interfaz.OlvidarMensajes();
        EXPECT_FALSE(doc->OnOpenDocument(ruta)) << caso.razon;
        ASSERT_EQ(interfaz.Mensajes().size(), 1u);
        const std::string mensaje = interfaz.Mensajes()[0];
        EXPECT_EQ(mensaje.rfind("El fichero \"" + ruta + "\" no es un documento válido: ", 0), 0u) << mensaje;
        // An empty reason is found in any text, so those cases check only the common beginning of
        // the message.
        EXPECT_NE(mensaje.find(caso.razon), std::string::npos) << mensaje;
        EXPECT_EQ(Guardado(*doc), valido) << caso.razon;
    }
}

// Lo que anuncia un documento se comprueba antes de reservarlo o leerlo: un
// fichero disperso de 2 TiB se rechaza al momento, y un valor que no es un
// número finito no llega nunca al mapa.
TEST_F(ArchivoNodra, DocumentosEnormesONoFinitosSeRechazanSinLeerlos)
{
    const std::string valido = Guardado(*doc);
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(valido).replace(desplazamiento, valor.size(), valor);
    };
    // Tras los 11 campos, las tres cadenas y la tasa de aciertos vienen las
    // 40 etiquetas, N, M, las clases y los pesos.
    const std::size_t tasa = 44 + 1 + datos.size() + 2;
    // Skips the 8-byte rate and 40 labels of 4 bytes to reach N. The first weight lies 12 bytes
    // further on, after N, M and the classes, plus 8 for the matrix dimensions.
    const std::size_t entradas = tasa + 8 + 40 * 4;
    const std::size_t primerPeso = entradas + 12 + 8;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With no bytes of its own, the first sparse file reads as zeros, so its row count is 0 and it
    // is refused as a map without neurons.
    const std::vector<DocumentoRechazado> casos = {
        {"", kDosTebibytes, "el mapa no tiene neuronas"},
        {con(0, BytesU32(201)), kDosTebibytes, "el mapa tiene más de 200 filas o columnas"},
        {con(entradas, BytesU32(200000)), kDosTebibytes, "el mapa guardado pasa del tamaño máximo de una red"},
        {con(12, BytesU32(2000000)), kDosTebibytes, "el mapa guardado pasa del tamaño máximo de una red"},
        // Un mapa en los límites cuyos pesos guardados no son los suyos.
        {con(entradas, BytesU32(1000)), kDosTebibytes, "los pesos no son una fila de N+1 valores por neurona"},
        {con(tasa, BytesDouble(nan)), 0, "tiene un valor que no es un número finito"},
        {con(primerPeso, BytesDouble(std::numeric_limits<double>::infinity())), 0,
         "tiene un valor que no es un número finito"},
    };
    // The callback runs for the attempts and also compares a fresh save, so a refusal that left
    // half a document loaded would fail.
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("malo.nodra"), interfaz, [&](const std::string& ruta) {
        const bool abierto = doc->OnOpenDocument(ruta);
        EXPECT_EQ(Guardado(*doc), valido);
        return abierto;
    });
}

// Un valor que el programa no puede escribir se rechaza como cualquier
// documento estropeado: etiquetas y clases de más, un límite de 0 épocas
// (la primera época ya lo pasaría), tasas que no son un tanto por uno. Una
// etiqueta de una clase que ya no cuenta sí se abre: la deja un etiquetado
// con otro fichero que falla al leerlo.
TEST_F(ArchivoNodra, ValoresFueraDeLoQueAdmiteElProgramaSeRechazan)
{
    const std::string valido = Guardado(*doc);
    auto con = [&](std::size_t desplazamiento, const std::string& valor) {
        return std::string(valido).replace(desplazamiento, valor.size(), valor);
    };
    const std::size_t tasa = 44 + 1 + datos.size() + 2;
    const std::size_t etiquetas = tasa + 8;
    const std::size_t clases = etiquetas + 40 * 4 + 8;
    // Here the offset points at the first stored rate, after the count, unlike the variable of the
    // same name in the earlier test. Adding 8 therefore reaches the second rate, which the message
    // calls epoch 2.
    const std::size_t historial = valido.size() - 60 * 8;
    // Neurons and epochs are numbered from 1 in the messages: the label at index 39 belongs to
    // neuron 40. The class count is read as unsigned, so all bits set gives 4294967295 and not -1.
    const std::vector<DocumentoRechazado> casos = {
        {con(etiquetas, BytesU32(0x7FFFFFFFu)), 0,
         "la etiqueta de la neurona 1 es 2147483647 y tiene que estar entre -2 y 99999"},
        {con(etiquetas + 39 * 4, BytesU32(static_cast<std::uint32_t>(-3))), 0,
         "la etiqueta de la neurona 40 es -3 y tiene que estar entre -2 y 99999"},
        {con(clases, BytesU32(0xFFFFFFFFu)), 0, "el número de clases es 4294967295 y tiene que estar entre 0 y 100000"},
        {con(12, BytesU32(0)), 0, "el límite de épocas es 0 y tiene que estar entre 1 y 1000000"},
        {con(tasa, BytesDouble(1.5)), 0, "la tasa de aciertos es 1.5 y tiene que estar entre 0 y 1"},
        {con(historial + 8, BytesDouble(-0.25)), 0,
         "la tasa de aciertos de la época 2 es -0.25 y tiene que estar entre 0 y 1"},
    };
    ComprobarDocumentosRechazados(casos, carpeta.Ruta("fuera.nodra"), interfaz, [&](const std::string& ruta) {
        const bool abierto = doc->OnOpenDocument(ruta);
        EXPECT_EQ(Guardado(*doc), valido);
        return abierto;
    });

    const std::string ruta = carpeta.Ruta("etiqueta-de-otras-clases.nodra");
    // The document declares 0 classes, yet label 7 is accepted because it lies within the general
    // range.
    EscribirFichero(ruta, con(etiquetas, BytesU32(7)));
    EXPECT_TRUE(doc->OnOpenDocument(ruta));
    EXPECT_EQ(Mapa(*doc).m_etiquetas[0], 7);
}

TEST_F(ArchivoNodra, HistorialConComaDecimal)
{
    Mapa(*doc).m_epoca = 3;
    Mapa(*doc).m_conVerificacion = true;
    const double tasas[3] = {0.5, 0.25, 1.0};
    for (int i = 0; i < 3; ++i)
        Mapa(*doc).m_historialAciertos.m_pValores[i] = tasas[i];
    // The edits above go straight to the private map; they are published before exporting, as an
    // order would leave them.
    Publicar(*doc);
    const std::string ruta = carpeta.Ruta("historial.txt");
    interfaz.EncolarFichero(ruta);
    EXPECT_TRUE(doc->OnGuardarHistorial());
    // Only the 3 trained epochs are written, numbered from 0, and each rate becomes a percentage:
    // 0.25 gives 25,000000.
    EXPECT_EQ(LeerFichero(ruta), "0\t50,000000\r\n1\t25,000000\r\n2\t100,000000\r\n");
    const PeticionFichero peticion = interfaz.PeticionesFichero().back();
    EXPECT_EQ(peticion.titulo, "Examinar Archivos");
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.extensionDefecto, "txt");
    EXPECT_EQ(peticion.filtros.front().descripcion, "Ficheros ASCII (*.txt)");
}

TEST_F(ArchivoNodra, HistorialEnCsvConLosValoresDeLaExportacion)
{
    // The last two rates are lost in a six-decimal percentage: 1e-9 becomes 0.000000 and
    // 0.999999999 rounds to 100.000000.
    const double tasas[] = {1.0 / 3.0, 0.5, 0.1 + 0.2, 2.0 / 7.0, 1e-9, 0.999999999};
    Mapa(*doc).m_epoca = 6;
    for (std::uint32_t i = 0; i < 6; ++i)
        Mapa(*doc).m_historialAciertos.m_pValores[i] = tasas[i];
    Publicar(*doc);
    interfaz.EncolarFichero(carpeta.Ruta("historial.txt"));
    ASSERT_TRUE(doc->OnGuardarHistorial());
    interfaz.EncolarFichero(carpeta.Ruta("historial.csv"));
    ASSERT_TRUE(ExportarHistorialCsv(*doc));
    const std::string csv = LeerFichero(carpeta.Ruta("historial.csv"));
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "epoca,aciertos");
    ComprobarCsvComoExportacion(csv, LeerFichero(carpeta.Ruta("historial.txt")), {"%7.6f"});
}

TEST_F(ArchivoNodra, PesosEnTextoYEnBinarioSegunLaExtension)
{
    const std::string binario = carpeta.Ruta("pesos.bin");
    const std::string texto = carpeta.Ruta("pesos.txt");
    const std::string mayusculas = carpeta.Ruta("pesos.BIN");
    // The extension is matched by case: ".bin" gives binary and ".BIN" gives text. The test needs
    // a file system that distinguishes case, or the third export would overwrite the first.
    for (const std::string& ruta : {binario, texto, mayusculas}) {
        interfaz.EncolarFichero(ruta);
        EXPECT_TRUE(doc->OnGuardarPesos());
    }
    const std::string bytes = LeerFichero(binario);
    // Binary weights are 4-byte floats without a header, 12 bytes per neuron. The size is asserted
    // first because the copy below reads the last 4 bytes, at offset 476.
    ASSERT_EQ(bytes.size(), 40u * 12u);
    float primero = 0.0f;
    std::memcpy(&primero, bytes.data() + 12 * 39 + 8, 4);
    EXPECT_EQ(primero, static_cast<float>(Mapa(*doc).m_pesos.m_ppFilas[39][2]));

    std::string lineas;
    for (std::uint32_t k = 0; k < 40; ++k)
        lineas += FormatoC("%.4f %.4f %.4f \r\n", Mapa(*doc).m_pesos.m_ppFilas[k][0],
                           Mapa(*doc).m_pesos.m_ppFilas[k][1], Mapa(*doc).m_pesos.m_ppFilas[k][2]);
    EXPECT_EQ(LeerFichero(texto), lineas);
    EXPECT_EQ(LeerFichero(mayusculas), lineas);
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Guardar Pesos");
}

TEST_F(ArchivoNodra, ExportacionQueNoSePuedeCrearLoDice)
{
    const std::string ruta = carpeta.Ruta("no-existe/pesos.txt");
    interfaz.EncolarFichero(ruta);
    EXPECT_FALSE(doc->OnGuardarPesos());
    ASSERT_EQ(interfaz.Mensajes().size(), 1u);
    // Only the beginning is compared, leaving the reason that follows it open.
    EXPECT_EQ(interfaz.Mensajes()[0].rfind("No se ha podido escribir el fichero \"" + ruta + "\": ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

} // namespace

} // namespace redes::nodra

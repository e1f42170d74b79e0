// Órdenes sobre un mapa ya creado: etiquetado, verificación, filtros y la
// exportación de las salidas filtradas. Los mapas se preparan a mano para
// conocer las respuestas de cada neurona.

#include "SoporteNodra.h"

#include "nodra/CVerificacionDlg.h"
#include "nodra/IdentificadoresNodra.h"
#include "shell/TextoMatrizConfusion.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace redes::nodra {

namespace {

// Each test queues its answers in interfaz first and then runs the order, because the order takes
// the file paths and dialog replies while it is running. The answers are used in the order they
// were queued.
class OrdenesNodra : public PruebaNodra {
protected:
    void SetUp() override
    {
        PruebaNodra::SetUp();
        // Una entrada, dos clases: positivos de clase 0 y negativos de clase 1,
        // salvo el 5, que es de clase 1.
        verificacion = carpeta.Ruta("verif.txt");
        // The desired outputs are one-hot, so the class is the position of the 1. The last sample,
        // 5, has the sign of class 0 but is marked as class 1, which makes it the one sample that
        // a map deciding by sign gets wrong.
        EscribirFichero(verificacion, FicheroDatos({{1}, {2}, {3}, {4}, {-1}, {-2}, {-3}, {5}},
                                                   {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}, {0, 1}, {0, 1}}));
    }

    // Mapa 1 × 2 etiquetado a mano: la neurona 0 mira a los positivos (clase 0)
    // y la 1 a los negativos (clase 1).
    std::unique_ptr<CNodraDoc> MapaDosNeuronas(std::map<int, int> marcas = {{IDC_CON_ETIQUETADO, 1}})
    {
        // The same file serves for training and for verification. One input gives two weights per
        // neuron, since the input is extended with a constant component before it is normalised.
        auto doc = CrearMapa({{IDC_FICHERO_DATOS, verificacion}, {IDC_FILAS, "1"}, {IDC_COLUMNAS, "2"},
                              {IDC_FICHERO_VERIFICACION, verificacion}},
                             marcas);
        // With weights (1, 0) and (-1, 0) the responses to x are x/√(1+x²) and its opposite, so
        // the sign of x alone picks the winner: 3 goes to neuron 0 and -3 to neuron 1.
        FijarPesos(*doc, {{1.0, 0.0}, {-1.0, 0.0}});
        Mapa(*doc).m_etiquetas = {0, 1};
        Mapa(*doc).m_epoca = 1;
        Mapa(*doc).m_etiquetado = true;
        // Publishing comes after all the hand-made changes, so that what is published carries the
        // weights, labels, epoch and flag set above.
        Publicar(*doc);
        return doc;
    }

    // Writes straight into the rows of the weight matrix, without resizing, normalising or
    // publishing. The table must fit the map that was created, and a caller that needs unit-length
    // weights has to pass them that way.
    static void FijarPesos(CNodraDoc& doc, const std::vector<std::vector<double>>& pesos)
    {
        for (std::uint32_t k = 0; k < pesos.size(); ++k)
            for (std::uint32_t j = 0; j < pesos[k].size(); ++j)
                Mapa(doc).m_pesos.m_ppFilas[k][j] = pesos[k][j];
    }

    // Respuesta al diálogo de resultados que anota sus textos.
    void AnotarResultados()
    {
        // One call serves one results dialog, so it has to be repeated before each verification
        // that is expected to succeed. The dialog is copied because the tests read its fields
        // after the order has returned.
        interfaz.EncolarDialogo([this](CDialogo& dlg) {
            // The cast to a reference throws std::bad_cast if a different dialog turns up, so an
            // unexpected dialog cannot pass as an empty result.
            resultados = dynamic_cast<CVerificacionDlg&>(dlg);
            return IDOK;
        });
    }

    std::string verificacion;
    CVerificacionDlg resultados;
};

// Samples 1 to 4 win on neuron 0, labelled 0, and the three negatives on neuron 1, labelled 1. The
// 5 also falls on neuron 0 but is of class 1, so 7 of 8 are right: 87.5%.
TEST_F(OrdenesNodra, VerificarMuestraAciertosYMuestras)
{
    auto doc = MapaDosNeuronas();
    EXPECT_TRUE(doc->ComandoHabilitado(ID_NODRA_VERIFICAR));
    interfaz.EncolarFichero(verificacion);
    AnotarResultados();
    doc->OnVerificar();
    EXPECT_EQ(resultados.m_muestras, "8");
    EXPECT_EQ(resultados.m_aciertos, "87.500000%");
    EXPECT_EQ(resultados.m_ficheroEntrenamiento, verificacion);
    EXPECT_EQ(resultados.m_ficheroVerificacion, verificacion);
    // The map has not been labelled from a file of its own, so the labelling path shown is that of
    // the training data.
    EXPECT_EQ(resultados.m_ficheroEtiquetado, verificacion);
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Verificar NODRA");
    EXPECT_EQ(interfaz.PeticionesFichero().back().filtros.back().descripcion, "Todos los Ficheros (*.*)");
    EXPECT_EQ(Mapa(*doc).m_tasaAciertos, 0.0); // la verificación no cambia el documento
}

// El mapa de tres clases (SoporteNodra.cpp cuenta dónde cae cada muestra).
TEST_F(OrdenesNodra, VerificarDaLaMatrizDeConfusion)
{
    auto doc = MapaTresClases();
    // MapaTresClases returns null if the document could not be created, and everything below
    // dereferences it.
    ASSERT_NE(doc, nullptr);
    // Same name that MapaTresClases used when writing its samples, so this verifies the map on
    // that very file.
    const std::string tresClases = carpeta.Ruta("tres.txt");
    // Errónea, libre o cualquier etiqueta que no es una clase: «sin etiqueta».
    const std::vector<std::int32_t> etiquetados[] = {{0, 1, ETIQUETA_ERRONEA, ETIQUETA_LIBRE}, {0, 1, 7, -5}};
    // Both label sets must give one and the same matrix. With three classes, 7 lies above the
    // range and -5 below it, so they have to count exactly like the wrong and free labels.
    for (const std::vector<std::int32_t>& etiquetas : etiquetados) {
        Mapa(*doc).m_etiquetas = etiquetas;
        Publicar(*doc);
        interfaz.EncolarFichero(tresClases);
        AnotarResultados();
        doc->OnVerificar();
        const CMatrizConfusion& matriz = resultados.m_matriz;
        // Rows are the desired class and columns the label of the winning neuron. Row 0 reads 1.5
        // in column 0, -0.5 in column 1 and -3 without label; row 1 reads 1.2 in column 0, 0.5 and
        // 0 in column 1, and 3 without label.
        EXPECT_EQ(CsvMatrizConfusion(matriz), "clase,0,1,2,sin etiqueta\n0,1,1,0,1\n1,1,2,0,1\n2,0,0,0,0\n")
            << etiquetas[3];
        // La diagonal son los aciertos del diálogo, con su mismo texto.
        EXPECT_EQ(resultados.m_muestras, "7");
        // The diagonal adds 1 + 2 + 0 = 3 hits, and 3/7 is 42.857143%. Samples without a label
        // stay in the denominator.
        EXPECT_EQ(resultados.m_aciertos, "42.857143%");
        EXPECT_EQ(CVerificacionDlg::LineaDeAciertos().Texto(matriz), "Aciertos: " + resultados.m_aciertos);
    }

    // Con una sola clase no hay nada que confundir; los aciertos siguen ahí.
    const std::string unaClase = carpeta.Ruta("una.txt");
    EscribirFichero(unaClase, FicheroDatos({{1.5}, {0.5}}, {{1}, {1}}));
    // The class count has to drop to one together with the file, because verification refuses a
    // file whose number of outputs differs from that of the map.
    Mapa(*doc).m_nClases = 1;
    Mapa(*doc).m_etiquetas = {0, 1, ETIQUETA_LIBRE, ETIQUETA_LIBRE};
    Publicar(*doc);
    interfaz.EncolarFichero(unaClase);
    AnotarResultados();
    doc->OnVerificar();
    // 1.5 wins on neuron 0, labelled 0, and is a hit. 0.5 wins on neuron 1, whose label 1 is no
    // longer a class, and is a miss: 1 of 2.
    EXPECT_EQ(resultados.m_aciertos, "50.000000%");
    EXPECT_FALSE(resultados.m_matriz.TieneTabla());
}

// A rejected file does not end the order: it shows its messages and asks for another one, until a
// good file or a cancel arrives.
TEST_F(OrdenesNodra, VerificarRechazaYVuelveAPedirElFichero)
{
    auto doc = MapaDosNeuronas();
    const std::string tresClases = carpeta.Ruta("tres.txt");
    EscribirFichero(tresClases, FicheroDatos({{1}}, {{1, 0, 0}}));
    // Un binario sin muestras no da una tasa de aciertos de 0 muestras, y uno
    // cortado dice por qué antes del mensaje de la orden.
    const std::string vacio = carpeta.Ruta("vacio.bin");
    // The binary header is three 32-bit integers: inputs, outputs and samples. This one has
    // dimensions that match the map, so the zero samples are the only reason to reject it.
    EscribirFichero(vacio, BytesU32(1) + BytesU32(2) + BytesU32(0));
    const std::string cortado = carpeta.Ruta("cortado.bin");
    // The header announces one sample of 1 + 2 values, 24 bytes of doubles, but only 8 bytes
    // follow.
    EscribirFichero(cortado, BytesU32(1) + BytesU32(2) + BytesU32(1) + BytesDouble(1));
    for (const std::string& ruta : {carpeta.Ruta("no-existe.txt"), tresClases, vacio, cortado})
        interfaz.EncolarFichero(ruta);
    // The empty answer stands for the user cancelling, which is what gets the order out of its
    // loop after the four bad files.
    interfaz.EncolarFichero(std::nullopt);
    doc->OnVerificar();
    // Four files give six messages: the missing one and the one with three classes give one each,
    // while the empty and the cut one give their specific reason followed by the general message.
    EXPECT_EQ(interfaz.Mensajes(),
              (std::vector<std::string>{"Error en el fichero ", "Error en las dimensiones de los datos",
                                        "El fichero \"" + vacio + "\" no tiene muestras.", "Error en el fichero ",
                                        "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.",
                                        "Error en el fichero "}));
    // Four rejected paths plus the cancel, all within a single call to OnVerificar.
    EXPECT_EQ(interfaz.PeticionesFichero().size(), 5u);
    EXPECT_TRUE(interfaz.DialogosMostrados().size() == 1u); // sólo el de creación
}

TEST_F(OrdenesNodra, EtiquetarGlobalYPorNeuronas)
{
    auto doc = MapaDosNeuronas();
    // The labels set by hand are wiped first, so that the ones checked below can only come from
    // the order.
    Mapa(*doc).m_etiquetas = {ETIQUETA_LIBRE, ETIQUETA_LIBRE};
    Mapa(*doc).m_etiquetado = false;
    interfaz.EncolarFichero(verificacion);
    // Global labelling gives each sample to its winning neuron, and a neuron claimed by two
    // classes is marked as wrong. Neuron 1 wins only -1, -2 and -3, all of class 1, so it keeps a
    // proper label.
    doc->Etiquetar(ID_NODRA_ETIQUETADO_GLOBAL);
    // La neurona 0 la reclaman muestras de las clases 0 y 1 (el 5).
    EXPECT_EQ(Mapa(*doc).m_etiquetas, (std::vector<std::int32_t>{ETIQUETA_ERRONEA, 1}));
    EXPECT_TRUE(Mapa(*doc).m_etiquetado);
    EXPECT_EQ(doc->Estado(), "Etiquetado Finalizado");
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Etiquetar NODRA");

    interfaz.EncolarFichero(verificacion);
    // Here each neuron looks for the sample it answers most strongly to, so there is no conflict
    // between classes. For neuron 0 the 5 gives 5/√26 ≈ 0.981 against 0.970 for the 4; for neuron
    // 1 the -3 gives 0.949 against 0.894 for the -2.
    doc->Etiquetar(ID_NODRA_ETIQUETADO_NEURONAS);
    // Neurona 0: la muestra más cercana es el 5 (clase 1); neurona 1: el −3.
    EXPECT_EQ(Mapa(*doc).m_etiquetas, (std::vector<std::int32_t>{1, 1}));
}

TEST_F(OrdenesNodra, EtiquetarRechazosYClasesIncompatiblesConVerificacion)
{
    // Created with verification, so that labelling also tries to refresh the hit rate on the
    // two-class verification file.
    auto doc = MapaDosNeuronas({{IDC_CON_VERIFICACION, 1}});
    const std::string dosEntradas = carpeta.Ruta("dos.txt");
    const std::string tresClases = carpeta.Ruta("tres.txt");
    EscribirFichero(dosEntradas, FicheroDatos({{1, 2}}, {{1, 0}}));
    EscribirFichero(tresClases, FicheroDatos({{1}, {-1}}, {{0, 0, 1}, {0, 1, 0}}));

    // A rejected file must leave the labels and the recorded labelling path as they were, so both
    // are compared after the two failures.
    const std::vector<std::int32_t> antes = Mapa(*doc).m_etiquetas;
    for (const std::string& ruta : {carpeta.Ruta("no-existe.txt"), dosEntradas}) {
        interfaz.EncolarFichero(ruta);
        doc->Etiquetar(ID_NODRA_ETIQUETADO_GLOBAL);
    }
    EXPECT_EQ(interfaz.Mensajes(), (std::vector<std::string>{"Error en apertura del fichero de datos de etiquetado.",
                                                              "Dimensiones incorrectas "}));
    EXPECT_EQ(Mapa(*doc).m_etiquetas, antes);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, verificacion);

    interfaz.OlvidarMensajes();
    // Cleared so that the check further down can tell whether the order with three classes sets
    // it.
    Mapa(*doc).m_etiquetado = false;
    interfaz.EncolarFichero(tresClases);
    doc->Etiquetar(ID_NODRA_ETIQUETADO_GLOBAL);
    // The file is valid for labelling but has three classes against the two of the verification
    // file. The labels, the class count and the path are taken over; only the hit rate cannot be
    // computed, and the flag and the status text stay short of finished.
    EXPECT_EQ(interfaz.Mensajes(),
              std::vector<std::string>{"Tasa de aciertos no aplicable: \ndDimensiones de etiquetado incompatibles."});
    // Sample 1 is of class 2 and wins on neuron 0; sample -1 is of class 1 and wins on neuron 1.
    EXPECT_EQ(Mapa(*doc).m_etiquetas, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(Mapa(*doc).m_nClases, 3u);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, tresClases);
    EXPECT_FALSE(Mapa(*doc).m_etiquetado);
    EXPECT_EQ(doc->Estado(), "Etiquetando...");

    // Con un fichero de dos clases la tasa se refresca sobre la verificación.
    interfaz.EncolarFichero(verificacion);
    doc->Etiquetar(ID_NODRA_ETIQUETADO_GLOBAL);
    // The 5 makes neuron 0 a wrong label again, so all five positives miss and the three negatives
    // hit. 3/8 has an exact binary form, which allows comparing for equality.
    EXPECT_EQ(Mapa(*doc).m_tasaAciertos, 3.0 / 8.0); // sólo los negativos aciertan
    EXPECT_TRUE(Mapa(*doc).m_etiquetado);
}

TEST_F(OrdenesNodra, FiltrosIdentidadYPotencia)
{
    auto doc = MapaDosNeuronas();
    // Neurona 0 igual a la entrada normalizada de 1; neurona 1 con respuesta −0.5 a la de 0.
    const double r = 1.0 / std::sqrt(2.0);
    // Input 1 becomes (1, 1)/√2, that is (r, r), and answers 1 on neuron 0. Input 0 becomes (0, 1)
    // and picks the second weight of neuron 1, -0.5. Both rows have length one.
    FijarPesos(*doc, {{r, r}, {std::sqrt(3.0) / 2, -0.5}});
    const std::string muestras = carpeta.Ruta("muestras.txt");
    EscribirFichero(muestras, FicheroDatos({{1}, {0}}, {{1, 0}, {0, 1}}));

    // The two filters take the samples from different dialog fields: the identity from
    // IDC_FICHERO_PETICION, the power from IDC_FICHERO_DATOS together with the exponent.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, muestras}}));
    doc->Filtrar(ID_NODRA_FILTRO_IDENTIDAD);
    ASSERT_TRUE(doc->Filtrado().m_haySalidasFiltradas);
    // The filter type is -1 for the identity and 0 for the power.
    EXPECT_EQ(doc->Filtrado().m_tipoFiltro, -1);
    EXPECT_EQ(doc->Filtrado().m_ficheroFiltrado, muestras);
    const CConjuntoDatos& salidas = doc->Filtrado().m_salidasFiltradas;
    // The filtered set has one row per sample and, as its inputs, one response per neuron, with
    // the desired outputs carried over. The sizes are asserted because the cells are then read
    // through bare row pointers.
    ASSERT_EQ(salidas.m_nMuestras, 2u);
    ASSERT_EQ(salidas.m_nEntradas, 2u);
    ASSERT_EQ(salidas.m_nSalidas, 2u);
    // r·r + r·r may miss 1 by a rounding step, hence the tolerance. The -0.5 is compared exactly,
    // since it comes from 0 and 1 times the weights.
    EXPECT_DOUBLE_EQ(salidas.m_Entradas.m_ppFilas[0][0], 1.0);
    EXPECT_EQ(salidas.m_Entradas.m_ppFilas[1][1], -0.5);
    EXPECT_EQ(salidas.m_Salidas.m_ppFilas[1][1], 1.0);

    // One even and one odd exponent: (-0.5)² = 0.25 loses the sign and (-0.5)³ = -0.125 keeps it,
    // so working on the absolute value would fail the second case.
    for (const auto& [exponente, esperado] : {std::pair{"2", 0.25}, std::pair{"3", -0.125}}) {
        interfaz.EncolarDialogo(ResponderCampos({{IDC_EXPONENTE, exponente}, {IDC_FICHERO_DATOS, muestras}}));
        doc->Filtrar(ID_NODRA_FILTRO_POTENCIA);
        EXPECT_EQ(doc->Filtrado().m_tipoFiltro, 0);
        EXPECT_EQ(doc->Filtrado().m_salidasFiltradas.m_Entradas.m_ppFilas[1][1], esperado) << exponente;
    }
}

TEST_F(OrdenesNodra, FiltrosRechazanYVuelvenAlDialogo)
{
    auto doc = MapaDosNeuronas();
    const std::string dosEntradas = carpeta.Ruta("dos.txt");
    EscribirFichero(dosEntradas, FicheroDatos({{1, 2}}, {{1, 0}}));
    // Un binario que no es lo que dice su cabecera: primero el motivo.
    const std::string cortado = carpeta.Ruta("cortado.bin");
    EscribirFichero(cortado, BytesU32(1) + BytesU32(2) + BytesU32(1) + BytesDouble(1));
    const std::string tamano = "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.";
    struct Caso {
        int orden;
        int campo;
        std::string ruta;
        std::vector<std::string> mensajes;
    };
    // Each order words its errors in its own way, so the cases fix the exact texts for each one.
    // For the cut file the reader's reason comes before the order's message.
    const Caso casos[] = {
        {ID_NODRA_FILTRO_POTENCIA, IDC_FICHERO_DATOS, carpeta.Ruta("no.txt"),
         {"Error en apertura del fichero o fichero inexistente"}},
        {ID_NODRA_FILTRO_POTENCIA, IDC_FICHERO_DATOS, dosEntradas, {"Fichero con dimensiones incorrectas."}},
        {ID_NODRA_FILTRO_IDENTIDAD, IDC_FICHERO_PETICION, dosEntradas, {"Dimensiones incorrectas."}},
        {ID_NODRA_FILTRO_POTENCIA, IDC_FICHERO_DATOS, cortado,
         {tamano, "Error en apertura del fichero o fichero inexistente"}},
        {ID_NODRA_FILTRO_IDENTIDAD, IDC_FICHERO_PETICION, cortado, {tamano, "Error en apertura del fichero"}},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        // The list of dialogs keeps growing, with the creation one already in it, so only the
        // difference counts.
        const std::size_t dialogos = interfaz.DialogosMostrados().size();
        // The exponent is always filled in, so a power case can fail only because of its file.
        interfaz.EncolarDialogo(ResponderCampos({{caso.campo, caso.ruta}, {IDC_EXPONENTE, "2"}}));
        doc->Filtrar(caso.orden);
        EXPECT_EQ(interfaz.Mensajes(), caso.mensajes);
        EXPECT_EQ(interfaz.DialogosMostrados().size() - dialogos, 2u); // y el segundo se cancela
        EXPECT_FALSE(doc->Filtrado().m_haySalidasFiltradas);
    }
    // An accepted power order would leave 0 here, so the type must not be stored before the file
    // has been accepted.
    EXPECT_EQ(doc->Filtrado().m_tipoFiltro, -1);
}

TEST_F(OrdenesNodra, SalidasFiltradasEnTextoYEnBinario)
{
    const std::string datos = carpeta.Ruta("diez.txt");
    std::vector<std::vector<double>> entradas, deseadas;
    // Even samples are of class 0 and odd ones of class 1, so sample 0 ends in 1, 0 in the
    // exported text.
    for (int s = 0; s < 10; ++s) {
        entradas.push_back({s * 0.5, 1.0 - s});
        deseadas.push_back({s % 2 == 0 ? 1.0 : 0.0, s % 2 == 0 ? 0.0 : 1.0});
    }
    EscribirFichero(datos, FicheroDatos(entradas, deseadas));
    // Rows and columns are left at the dialog's defaults, 5 and 8, which gives 40 responses per
    // sample.
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}}, {{IDC_CON_ETIQUETADO, 1}});
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, datos}}));
    doc->Filtrar(ID_NODRA_FILTRO_IDENTIDAD);
    ASSERT_TRUE(doc->ComandoHabilitado(ID_NODRA_GUARDAR_SALIDA));

    const std::string texto = carpeta.Ruta("salida.txt");
    const std::string binario = carpeta.Ruta("salida.ie3");
    // Only the path is handed over, so its extension is what decides the format: .txt writes text
    // and .ie3 writes binary.
    for (const std::string& ruta : {texto, binario}) {
        interfaz.EncolarFichero(ruta);
        doc->OnGuardarSalida();
    }
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Guardar Salida");

    const std::string contenido = LeerFichero(texto);
    const std::string cabecera = "/* Salidas filtradas y salidas deseadas */ \r\n/* Mapa de 5 x 8 neuronas: */ \r\n"
                                 "/* \tEntrenamiento: " + datos + " */ \r\n/* \tEtiquetado: " + datos +
                                 " */ \r\n/* \tDatos de filtrado: " + datos +
                                 " */ \r\n/* \tTipo de filtro: identidad */\r\n\r\n"
                                 "/* Pares 10 { salidas filtradas, salidas deseadas } : */ \r\n/* Muestra 0 */ \r\n";
    // Only the heading is compared letter by letter, because the responses after it depend on
    // initial weights that this test does not set.
    EXPECT_EQ(contenido.substr(0, cabecera.size()), cabecera);
    // Muestra 0: 40 valores, sus 2 salidas y una línea vacía.
    const std::size_t fin = contenido.find("/* Muestra 1 */");
    const std::string muestra0 = contenido.substr(cabecera.size(), fin - cabecera.size());
    // Each value is followed by a tab, the last one of a row too: 40 responses + 2 outputs = 42.
    EXPECT_EQ(std::count(muestra0.begin(), muestra0.end(), '\t'), 42);
    // The last 24 characters cover the line end of the responses, the two outputs of 8 characters
    // with their tabs, and two line ends: 2 + 9 + 9 + 2 + 2.
    EXPECT_EQ(muestra0.substr(muestra0.size() - 24), "\r\n1.000000\t0.000000\t\r\n\r\n");

    // El texto se lee como un fichero de datos igual al binario.
    CConjuntoDatos leidoTexto(true);
    CConjuntoDatos leidoBinario(true);
    ASSERT_TRUE(leidoTexto.Leer(texto).valido);
    ASSERT_TRUE(leidoBinario.Leer(binario).valido);
    EXPECT_EQ(LeerFichero(binario).substr(0, 12), BytesU32(40) + BytesU32(2) + BytesU32(10));
    // The last cell of the last sample is checked because a wrong dimension or a shifted row would
    // show up there. Binary keeps the whole double, so it must be equal.
    EXPECT_EQ(leidoBinario.m_Entradas.m_ppFilas[9][39], doc->Filtrado().m_salidasFiltradas.m_Entradas.m_ppFilas[9][39]);
    // The text has six decimals, so rounding moves a value by at most half a unit of the sixth:
    // 5e-7.
    EXPECT_NEAR(leidoTexto.m_Entradas.m_ppFilas[9][39], leidoBinario.m_Entradas.m_ppFilas[9][39], 5e-7);
    EXPECT_EQ(leidoTexto.m_nSalidas, 2u);
}

TEST_F(OrdenesNodra, SalidasSinDeseadasYConPotencia)
{
    const std::string datos = carpeta.Ruta("entradas.txt");
    // Without a second list there are no output lines, and the file is read as input vectors
    // alone.
    EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}, {5, 6}}));
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}});
    interfaz.EncolarDialogo(ResponderCampos({{IDC_EXPONENTE, "3"}, {IDC_FICHERO_DATOS, datos}}));
    doc->Filtrar(ID_NODRA_FILTRO_POTENCIA);
    const std::string binario = carpeta.Ruta("salida.bin");
    const std::string texto = carpeta.Ruta("salida.txt");
    for (const std::string& ruta : {binario, texto}) {
        interfaz.EncolarFichero(ruta);
        doc->OnGuardarSalida();
    }
    // A header of 12 bytes and 3 samples of 40 doubles, 972 bytes in all, with nothing written for
    // the missing outputs.
    EXPECT_EQ(LeerFichero(binario).size(), 12u + 3u * 40u * 8u);
    EXPECT_EQ(LeerFichero(binario).substr(0, 12), BytesU32(40) + BytesU32(0) + BytesU32(3));
    const std::string contenido = LeerFichero(texto);
    // rfind from position 0 can match only at the very start, so this checks the beginning of the
    // text.
    EXPECT_EQ(contenido.rfind("/* Salidas filtradas */ \r\n", 0), 0u);
    EXPECT_NE(contenido.find("/* \tTipo de filtro: potencia , exponente: 3.000000*/\r\n\r\n"
                             "/* Vectores de entrada 3 { salidas filtradas } : */ \r\n"),
              std::string::npos);
    // The map was created without labelling, so the heading must leave out that line altogether.
    EXPECT_EQ(contenido.find("Etiquetado"), std::string::npos);
}

} // namespace

} // namespace redes::nodra

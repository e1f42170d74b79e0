// Creación de un mapa (pesos al azar, comprobaciones y reintentos) y las
// órdenes Entrenar y Reentrenar hasta arrancar al trabajador.

#include "SoporteNodra.h"

#include "nodra/IdentificadoresNodra.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace redes::nodra {

namespace {

// Creates maps from the answers to the data dialog and follows the train and retrain commands
// until the worker starts, stops or is refused. CrearMapa returns a document, or null when the
// dialog ends up cancelled after a rejection. Commands that ask whether to continue or restart
// take their answer from the same interfaz queue, so it is filled before the command is called.
// Training advances on another thread: the tests wait with AtenderHasta and call OnDetener before
// reading the map's epoch and weights.
class DocumentoNodra : public PruebaNodra {
protected:
    void SetUp() override
    {
        PruebaNodra::SetUp();
        entradas = carpeta.Ruta("entradas.txt");
        conSalidas = carpeta.Ruta("salidas.txt");
        // The first file has inputs only and the second adds 3 outputs per sample, which is what
        // decides whether a map accepts it without labelling.
        EscribirFichero(entradas, FicheroDatos({{1, 2}, {3, 4}, {5, 6}}));
        EscribirFichero(conSalidas, FicheroDatos({{1, 2}, {3, 4}}, {{1, 0, 0}, {0, 1, 0}}));
    }

    // Un mapa entrenado hasta su límite de 2 épocas.
    std::unique_ptr<CNodraDoc> MapaFinalizado()
    {
        auto doc = CrearMapa({{IDC_FICHERO_DATOS, entradas}, {IDC_MAX_EPOCAS, "2"}});
        EntrenarHastaFin(*doc);
        return doc;
    }

    std::string entradas;
    std::string conSalidas;
};

// Copies the row, so the result can be compared after the weights change or the document is gone.
// Two pointers cannot become doubles, so the braces select the vector's range constructor. k must
// be below m_pesos.m_nFilas.
std::vector<double> Fila(const CNodraDoc& doc, std::uint32_t k)
{
    return {Mapa(doc).m_pesos.m_ppFilas[k], Mapa(doc).m_pesos.m_ppFilas[k] + Mapa(doc).m_pesos.m_nColumnas};
}

TEST_F(DocumentoNodra, MapaNuevoConLosValoresDelDialogo)
{
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, entradas}});
    ASSERT_TRUE(doc);
    EXPECT_EQ(Mapa(*doc).m_nFilas, 5u);
    EXPECT_EQ(Mapa(*doc).m_nColumnas, 8u);
    EXPECT_EQ(Mapa(*doc).m_nEntradas, 2u);
    // 5 rows by 8 columns give 40 neurons, and each has one weight more than the 2 inputs.
    ASSERT_EQ(Mapa(*doc).m_pesos.m_nFilas, 40u);
    ASSERT_EQ(Mapa(*doc).m_pesos.m_nColumnas, 3u);
    for (std::uint32_t k = 0; k < 40; ++k) {
        const std::vector<double> w = Fila(*doc, k);
        // Every neuron starts with unit length; the tolerance only absorbs the rounding of the
        // squares and their sum.
        EXPECT_NEAR(w[0] * w[0] + w[1] * w[1] + w[2] * w[2], 1.0, 1e-15);
    }
    EXPECT_EQ(Mapa(*doc).m_etiquetas, std::vector<std::int32_t>(40, ETIQUETA_LIBRE));
    EXPECT_EQ(Mapa(*doc).m_radio, 2u);
    EXPECT_EQ(Mapa(*doc).m_epoca, 0u);
    EXPECT_EQ(Mapa(*doc).m_maxEpocas, 60u);
    EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_nValores, 60u);
    EXPECT_FALSE(doc->Finalizado());
    EXPECT_FALSE(Mapa(*doc).m_conSalidas);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, "");
    EXPECT_TRUE(doc->IsModified());

    auto unaFila = CrearMapa({{IDC_FICHERO_DATOS, entradas}, {IDC_FILAS, "1"}, {IDC_COLUMNAS, "200"}});
    // The long side does not raise the radius: 5 by 8 starts at 2, but 1 by 200 starts at 0.
    EXPECT_EQ(Mapa(*unaFila).m_radio, 0u);
}

// Generador de la suite, escrito aparte para comprobar la primera neurona.
std::vector<double> PrimeraNeuronaEsperada(int componentes)
{
    std::uint32_t estado = 1;
    auto sacar = [&] {
        // Unsigned overflow wraps modulo 2³² and is part of the sequence. From state 1 the next
        // state is 2745024, whose upper bits give 41 as the first draw.
        estado = estado * 214013u + 2531011u;
        return static_cast<int>((estado >> 16) & 0x7FFF);
    };
    std::vector<double> w;
    double suma = 0.0;
    for (int j = 0; j < componentes; ++j) {
        // Each component takes two draws, sign first, so swapping them would change the whole
        // neuron. With 41 and then 18467, the sign is positive and the value is 18467 / 65534,
        // about 0.28. The magnitude never exceeds 32767 / 65534 = 0.5.
        const double signo = sacar() < 16383 ? 1.0 : -1.0;
        w.push_back(signo * sacar() / 65534.0);
    }
    for (double c : w)
        suma += c * c;
    // The sum is complete before anything is divided. The result is compared exactly, so even
    // multiplying by the inverse root could break the test through rounding.
    for (double& c : w)
        c /= std::sqrt(suma);
    return w;
}

TEST_F(DocumentoNodra, PrimerMapaDelProcesoSiempreIgualYElSegundoDistinto)
{
    // Cada hilo nuevo empieza el generador como un proceso nuevo.
    auto primeroYSegundo = [&](std::vector<double>& primero, std::vector<double>& segundo) {
        // Both maps are created in the same thread, one after the other, so the second continues
        // the sequence of the first. Joining at once keeps the fixture in use by a single thread
        // at a time.
        std::thread([&] {
            auto a = CrearMapa({{IDC_FICHERO_DATOS, entradas}});
            auto b = CrearMapa({{IDC_FICHERO_DATOS, entradas}});
            primero = Fila(*a, 0);
            segundo = Fila(*b, 0);
            // The documents die with this function while vista lives on in the fixture, so each
            // one lets go of it first.
            a->RemoveView(&vista);
            b->RemoveView(&vista);
        }).join();
    };
    std::vector<double> a1, b1, a2, b2;
    primeroYSegundo(a1, b1);
    primeroYSegundo(a2, b2);
    EXPECT_EQ(a1, PrimeraNeuronaEsperada(3));
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_NE(a1, b1);
}

TEST_F(DocumentoNodra, RechazosVuelvenAlDialogoConSuMensaje)
{
    const std::string otraDimension = carpeta.Ruta("otra.txt");
    // 3 inputs against the 2 of the data file, with the same 3 outputs, so only the inputs
    // disagree.
    EscribirFichero(otraDimension, FicheroDatos({{1, 2, 3}}, {{1, 0, 0}}));
    struct Caso {
        std::map<int, std::string> campos;
        std::map<int, int> marcas;
        std::string mensaje;
        std::size_t dialogos; // el rechazo del propio diálogo no lo vuelve a mostrar aquí
    };
    // The first case passes the dialog and is rejected afterwards, so the dialog appears twice.
    // The second is stopped by the dialog itself and counts once.
    const Caso casos[] = {
        {{{IDC_FICHERO_DATOS, conSalidas}}, {}, "Error: El fichero sólo tiene que tener entradas", 2},
        {{{IDC_FICHERO_DATOS, conSalidas}, {IDC_FICHERO_VERIFICACION, otraDimension}},
         {{IDC_CON_VERIFICACION, 1}},
         " Dimensiones incorrectas. ",
         1},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        // OlvidarMensajes clears the messages but the dialogs are counted by difference, so those
        // of earlier cases do not matter.
        const std::size_t dialogos = interfaz.DialogosMostrados().size();
        EXPECT_FALSE(CrearMapa(caso.campos, caso.marcas));
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje});
        // Sin respuesta para el segundo diálogo: el usuario cancela.
        EXPECT_EQ(interfaz.DialogosMostrados().size() - dialogos, caso.dialogos);
    }
}

// Un fichero que no puede dar un mapa se rechaza antes de reservar nada, con
// su motivo, y el diálogo vuelve a salir con lo escrito: una cabecera de doce
// bytes que anuncia 2³² − 1 entradas, un binario sin muestras, un mapa cuyos
// pesos pasan del máximo.
TEST_F(DocumentoNodra, DatosQueNoDanUnMapaVuelvenAlDialogo)
{
    const std::string enorme = carpeta.Ruta("enorme.bin");
    EscribirFichero(enorme, BytesU32(UINT32_MAX) + BytesU32(0) + BytesU32(0));
    const std::string vacio = carpeta.Ruta("vacio.bin");
    // A complete header with 2 inputs and no samples. The previous file has no samples either, yet
    // its message is about the inputs, so that check comes first.
    EscribirFichero(vacio, BytesU32(2) + BytesU32(0) + BytesU32(0));
    const std::string ancho = carpeta.Ruta("ancho.txt");
    // 200 × 200 neurons with 1678 + 1 weights each make 67160000, just above the maximum of
    // 67108864.
    EscribirFichero(ancho, FicheroDatos({std::vector<double>(1678, 0.5), std::vector<double>(1678, 0.25)}));
    const std::string apertura = "Error en apertura del fichero de datos.";
    struct Caso {
        std::map<int, std::string> campos;
        std::vector<std::string> mensajes;
    };
    // Files that cannot be used give their reason and then the general opening error. The third
    // one is readable and only its map is too large, so it gives a single message.
    const Caso casos[] = {
        {{{IDC_FICHERO_DATOS, enorme}},
         {"El fichero \"" + enorme + "\" tiene 4294967295 entradas por muestra y el máximo es 100000.", apertura}},
        {{{IDC_FICHERO_DATOS, vacio}}, {"El fichero \"" + vacio + "\" no tiene muestras.", apertura}},
        {{{IDC_FICHERO_DATOS, ancho}, {IDC_FILAS, "200"}, {IDC_COLUMNAS, "200"}},
         {"La red tendría 67160000 pesos y el máximo es 67108864: reduzca su tamaño o el número de entradas."}},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        const std::size_t dialogos = interfaz.DialogosMostrados().size();
        EXPECT_FALSE(CrearMapa(caso.campos));
        EXPECT_EQ(interfaz.Mensajes(), caso.mensajes);
        EXPECT_EQ(interfaz.DialogosMostrados().size() - dialogos, 2u);
    }
}

TEST_F(DocumentoNodra, OrdenesDisponiblesSegunElEstado)
{
    auto sinSalidas = CrearMapa({{IDC_FICHERO_DATOS, entradas}});
    auto conEtiquetado = CrearMapa({{IDC_FICHERO_DATOS, conSalidas}}, {{IDC_CON_ETIQUETADO, 1}});
    struct Caso {
        // Plain pointers: the two documents above own the maps and outlive the table.
        const CNodraDoc* doc;
        int orden;
        bool disponible;
    };
    const Caso casos[] = {
        {sinSalidas.get(), ID_NODRA_ENTRENAR, true},
        {sinSalidas.get(), ID_NODRA_DETENER, false},
        {sinSalidas.get(), ID_NODRA_REENTRENAR, false},
        {sinSalidas.get(), ID_NODRA_ETIQUETADO_GLOBAL, false},
        {conEtiquetado.get(), ID_NODRA_ETIQUETADO_NEURONAS, true},
        {conEtiquetado.get(), ID_NODRA_VERIFICAR, false}, // sin épocas ni etiquetas
        {conEtiquetado.get(), ID_NODRA_GUARDAR_SALIDA, false},
        {conEtiquetado.get(), ID_NODRA_GUARDAR_HISTORIAL, false},
        {sinSalidas.get(), ID_NODRA_GUARDAR_PESOS, true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(caso.doc->ComandoHabilitado(caso.orden), caso.disponible) << caso.orden;
}

TEST_F(DocumentoNodra, ConEtiquetadoLeeSalidasYRecuerdaElFichero)
{
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, conSalidas}}, {{IDC_CON_ETIQUETADO, 1}, {IDC_POR_NEURONAS, 1}});
    ASSERT_TRUE(doc);
    EXPECT_TRUE(Mapa(*doc).m_conSalidas);
    EXPECT_TRUE(Mapa(*doc).m_porNeuronas);
    EXPECT_EQ(Mapa(*doc).m_nSalidas, 3u);
    // There are 3 classes although no sample belongs to the third, so the count follows the
    // outputs and not the classes present.
    EXPECT_EQ(Mapa(*doc).m_nClases, 3u);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, conSalidas);
}

TEST_F(DocumentoNodra, ContinuarYReiniciarConSusRechazos)
{
    auto doc = MapaFinalizado();
    ASSERT_TRUE(doc->Finalizado());
    ASSERT_EQ(Mapa(*doc).m_epoca, 2u);
    const std::vector<double> pesos = Fila(*doc, 0);

    struct Caso {
        int opcion;
        std::string limite;
        std::string mensaje;
    };
    // The new limit must be strictly greater than epoch 2, and 1000001 is the first value over the
    // maximum. The largest 32-bit value must be refused as it is, without wrapping into a small
    // one.
    const Caso rechazos[] = {
        {IDC_CONTINUAR, "2", "El número límite de épocas debe ser mayor que la época actual."},
        {IDC_REINICIAR, "0", "El número de épocas no es válido."},
        // Un mapa con más épocas no se podría volver a abrir.
        {IDC_CONTINUAR, "1000001", "El límite de épocas no puede pasar de 1000000."},
        {IDC_REINICIAR, "4294967295", "El límite de épocas no puede pasar de 1000000."},
    };
    for (const Caso& caso : rechazos) {
        interfaz.OlvidarMensajes();
        // Queued before OnEntrenar because a finished map asks as soon as the command arrives.
        interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, caso.limite}}, {{caso.opcion, 1}}));
        doc->OnEntrenar();
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje});
        EXPECT_FALSE(doc->Entrenando());
        EXPECT_TRUE(doc->Finalizado());
        EXPECT_EQ(Mapa(*doc).m_maxEpocas, 2u);
        EXPECT_EQ(Fila(*doc, 0), pesos);
    }

    // Cancelar, o aceptar sin opción, no cambia nada ni arranca nada.
    interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
    doc->OnEntrenar();
    interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, "9"}}));
    doc->OnEntrenar();
    EXPECT_FALSE(doc->HayHilo());
    EXPECT_TRUE(doc->Finalizado());

    // Continuar hasta 5 conserva las dos primeras entradas del historial.
    Mapa(*doc).m_historialAciertos.m_pValores[1] = 0.75;
    interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, "5"}}, {{IDC_CONTINUAR, 1}}));
    doc->OnEntrenar();
    AtenderHasta([&] { return !doc->Entrenando(); });
    doc->OnDetener();
    EXPECT_EQ(Mapa(*doc).m_epoca, 5u);
    EXPECT_EQ(Mapa(*doc).m_maxEpocas, 5u);
    ASSERT_EQ(Mapa(*doc).m_historialAciertos.m_nValores, 5u);
    // Index 1 is epoch 2, already trained, so growing the history from 2 to 5 values must carry
    // over the 0.75 planted there.
    EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_pValores[1], 0.75);

    // Reiniciar con 10: época 0, historial de 10 ceros y pesos nuevos.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, "10"}}, {{IDC_REINICIAR, 1}}));
    const std::vector<double> antes = Fila(*doc, 0);
    doc->OnEntrenar();
    // Stops straight away, so how many epochs ran is not fixed and the epoch is not checked. The
    // limit and the history size do not depend on it.
    doc->OnDetener();
    EXPECT_EQ(Mapa(*doc).m_maxEpocas, 10u);
    EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_nValores, 10u);
    EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_pValores[1], 0.0);
    EXPECT_NE(Fila(*doc, 0), antes);
}

TEST_F(DocumentoNodra, ReentrenarEnMarchaDetieneYPregunta)
{
    // 4000 samples over up to 400 epochs keep the worker busy long enough for the retrain command
    // to reach it while it is running.
    EscribirFichero(entradas, FicheroDatos(std::vector<std::vector<double>>(4000, {1, 2})));
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, entradas}, {IDC_MAX_EPOCAS, "400"}});
    doc->OnEntrenar();
    EXPECT_TRUE(doc->ComandoHabilitado(ID_NODRA_REENTRENAR));
    EXPECT_FALSE(doc->ComandoHabilitado(ID_NODRA_ENTRENAR));
    // Waits for one whole epoch, so the command interrupts training that has really begun.
    AtenderHasta([&] { return doc->EpocaActual() >= 1; });
    doc->OnReentrenar(); // sin respuesta: la pregunta se cancela
    EXPECT_EQ(interfaz.DialogosMostrados().back(), IDD_CONTINUAR_REINICIAR);
    // Cancelling must also clear the pending retrain request.
    EXPECT_FALSE(CAccesoMapa::Reentrenar(*doc));
    // Detenido y no finalizado: Entrenar sigue tras cancelar la pregunta.
    EXPECT_TRUE(doc->Entrenando());
    doc->OnDetener();
    // Strictly below the limit, which shows that the training was interrupted and did not simply
    // finish.
    EXPECT_LT(Mapa(*doc).m_epoca, 400u);
}

} // namespace

} // namespace redes::nodra

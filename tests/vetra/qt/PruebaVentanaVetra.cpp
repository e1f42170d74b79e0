// vetra en su ventana, en la plataforma sin pantalla: los botones de sus
// cuatro diálogos, el diálogo de una red nueva con sus comprobaciones, la vista antes y después de entrenar (textos
// en los dos formatos), parar en cada fase y reanudar, la verificación, la
// salida de la capa oculta con sus botones Examinar, los menús y el manual.

#include "tests/qt/AutomataModal.h"
#include "tests/qt/ComprobacionGraficas.h"
#include "tests/qt/CerrarEntrenando.h"
#include "tests/qt/DetallesMatriz.h"
#include "tests/qt/VentanaBajoPrueba.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Sesion.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/Ayuda.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaGraficas.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"
#include "vetra/CDatosEntrenamientoDlg.h"
#include "vetra/CPeticionFicheroDlg.h"
#include "vetra/CResultadosVerificacionDlg.h"
#include "vetra/CSalidaOcultaDlg.h"
#include "tests/vetra/AccesoRed.h"
#include "vetra/CVetraDoc.h"
#include "vetra/RecursosVetra.h"
#include "vetra/qt/CVetraView.h"
#include "vetra/qt/DescripcionVetra.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace redes::vetra {

namespace {

using Campos = std::map<int, QString>;

// Fixture that drives the real window through its commands and buttons, with no user. A modal
// dialog blocks the call that opens it, so each test first queues the answers in automata, in the
// order the dialogs will appear, and only then fires the command or click. Training runs in a
// worker, so the tests attend to messages with AtenderHasta until a condition holds, and then
// compare the texts of the view with the values held by the document. SetUp and TearDown give each
// test its own window and its own current folder.
class VentanaVetra : public ::testing::Test {
protected:
    // The order matters: the settings are cleared and the current folder is changed before the
    // window starts, and carpetaAyuda is filled in before the description is handed to
    // ArrancarVentana.
    void SetUp() override
    {
        // Settings outlive the process, so values stored by an earlier run or test are wiped
        // before the window can read them.
        QSettings("Local AppWizard-Generated Applications", "VETRA").clear();
        // The current folder belongs to the whole process. It is kept here, before the change, so
        // that TearDown can give it back to the tests that follow.
        m_carpetaAnterior = std::filesystem::current_path();
        std::filesystem::current_path(carpeta.Base()); // "HVETRA.txt" va a la carpeta actual
        descripcion.carpetaAyuda = VETRA_AYUDA;
        ArrancarVentana(ventana, descripcion);
    }

    // The window closes while the temporary folder is still the current one, so a relative name
    // used during closing still lands there. The folder is left before the member carpeta is
    // destroyed.
    void TearDown() override
    {
        CerrarVentana(ventana, automata);
        std::filesystem::current_path(m_carpetaAnterior);
    }

    // Forma de un diálogo: escribe los campos y pulsa el botón.
    static AutomataModal::Respuesta Rellenar(Campos campos, int boton = IDOK)
    {
        // Both values are captured by copy because the answer runs later, when the dialog is on
        // screen and the arguments of Rellenar no longer exist.
        return [campos, boton](QWidget* modal) {
            // If another kind of window is modal, such as a message box where a form was expected,
            // the cast gives null and the test fails here. The ASSERT leaves only this lambda, not
            // the test that queued it.
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            // Only the fields present in the map are written; the others keep what the dialog
            // already shows. The texts go in before the click, since the click is what makes the
            // dialog act on them.
            for (const auto& [id, texto] : campos)
                static_cast<QLineEdit*>(forma->Control(id))->setText(texto);
            static_cast<QPushButton*>(forma->Control(boton))->click();
        };
    }

    // With an empty map the loop of Rellenar does nothing, so the button is pressed over the
    // fields as they stand.
    static AutomataModal::Respuesta Pulsar(int boton) { return Rellenar({}, boton); }

    // The learning factor is left out on purpose of the map, so the dialog keeps its own initial
    // value, 0.1 in a new one. A test that needs another factor has to add IDC_APRENDIZAJE itself.
    static Campos Iris(const QString& ocultas, const QString& epocas)
    {
        return {{IDC_FICHERO_ENTRENAMIENTO, QString::fromStdString(DatoCompartido("iris-entrenamiento.txt"))},
                {IDC_FICHERO_VERIFICACION, QString::fromStdString(DatoCompartido("iris-verificacion.txt"))},
                {IDC_OCULTAS, ocultas},
                {IDC_EPOCAS, epocas}};
    }

    // It returns void because the ASSERT macros of GoogleTest end the function with a plain
    // return, which a function with a result would not accept.
    void RedesQueDuran(int cuantas);

    // For the first network of a test only: it demands exactly one frame afterwards, so a second
    // call with the first still open would find two and fail.
    void Nuevo(const Campos& campos)
    {
        // Queued before the command, which does not return until the dialog has closed.
        automata.Encolar(Rellenar(campos));
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
        ASSERT_EQ(ventana->Marcos().size(), 1u);
    }

    // Both accessors look at the first frame each time they are called. A reference taken from
    // them is good only while that document stays open; after closing and opening again it has to
    // be asked for anew.
    CVetraDoc& Doc() const { return static_cast<CVetraDoc&>(ventana->Marcos().at(0)->Documento()); }
    CVetraView& Vista() const { return *static_cast<CVetraView*>(ventana->Marcos().at(0)->Vista()); }

    // The comparison is with the whole caption, so a changed text or an added accelerator mark
    // makes the search end in nullptr.
    QPushButton* BotonVista(const QString& texto) const
    {
        for (QPushButton* boton : Vista().findChildren<QPushButton*>())
            if (boton->text() == texto)
                return boton;
        return nullptr;
    }

    // The commands are refreshed before the action is read; otherwise the answer could be the
    // state left by an earlier refresh.
    bool Habilitada(int id) const
    {
        ventana->ActualizarComandos();
        return ventana->Accion(id)->isEnabled();
    }

    // Espera a que el trabajador acabe y la vista haya leído lo último.
    void EsperarFinEjecucion()
    {
        // This condition speaks only of the worker. What it left for the view may still be waiting
        // in the message loop, hence the second call.
        ASSERT_TRUE(AtenderHasta([this] { return !Doc().TrabajadorActivo(); }));
        AtenderHasta([] { return true; });
    }

    // The text must match exactly, down to the leading space of " Entrenamiento finalizado". A
    // state that comes and goes between two looks would be missed, which is why the tests that
    // stop halfway use slow data.
    void EsperarEstado(const QString& estado)
    {
        ASSERT_TRUE(AtenderHasta([&] { return Vista().Texto(IDC_VISTA_ESTADO) == estado; })) << estado.toStdString();
    }

    // Los textos de las cifras de la última época con los formatos del refresco.
    void EsperarCifrasDeRefresco(std::uint32_t epoca)
    {
        // The histories count from zero and the epochs from one: epoch 5 is read at index 4. The
        // epoch must be at least 1, because with 0 the unsigned subtraction wraps around to
        // 4294967295.
        const CVetraDoc& doc = Doc();
        EXPECT_EQ(Vista().Texto(IDC_VISTA_EPOCA),
                  QString::fromStdString(FormatoC("%u / %u", epoca, Contenido(doc).m_maxEpocas)));
        EXPECT_EQ(
            Vista().Texto(IDC_VISTA_ERROR_MAXIMO),
            QString::fromStdString(FormatoC("%7.6f", Contenido(doc).m_historialErrorMaximo.m_pValores[epoca - 1])));
        EXPECT_EQ(
            Vista().Texto(IDC_VISTA_ERROR_TOTAL),
            QString::fromStdString(FormatoC("%7.6f", Contenido(doc).m_historialErrorTotal.m_pValores[epoca - 1])));
        // The doubled %% prints one percent sign. The width of 7 counts only the number: 75 gives
        // "75.0000%", while 5 gives " 5.0000%" with a space in front.
        EXPECT_EQ(
            Vista().Texto(IDC_VISTA_ACIERTOS),
            QString::fromStdString(FormatoC("%7.4f%%", Contenido(doc).m_historialAciertos.m_pValores[epoca - 1])));
        EXPECT_EQ(Vista().Texto(IDC_VISTA_ITERACION), QString::number(Contenido(doc).m_iteraciones));
    }

    // Members are built in the order written and destroyed in reverse. The folder comes first and
    // so outlives the window, the session and the interface; sesion is built from interfaz and
    // must stay below it.
    CarpetaTemporal carpeta;
    // Los mensajes llevan el nombre del programa: una sesión con su interfaz
    // dentro de la de la prueba.
    InterfazQt interfaz{"VETRA"};
    CSesion sesion{interfaz};
    DescripcionPrograma descripcion = DescripcionVetra();
    AutomataModal automata;
    std::unique_ptr<CVentanaPrincipal> ventana;

private:
    std::filesystem::path m_carpetaAnterior;
};

TEST_F(VentanaVetra, RedNuevaConGuionesEstadoVacioMenusYOrdenes)
{
    Campos iniciales;
    // The initial texts are read before Rellenar overwrites them. Its result is called at once on
    // the same dialog, so a single queued answer both inspects the form and accepts it.
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        for (int id : {IDC_FICHERO_ENTRENAMIENTO, IDC_FICHERO_VERIFICACION, IDC_EPOCAS, IDC_OCULTAS, IDC_APRENDIZAJE})
            iniciales[id] = static_cast<QLineEdit*>(forma->Control(id))->text();
        Rellenar(Iris("10", "20"))(modal);
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    // Un diálogo nuevo en una ejecución nueva del programa.
    EXPECT_EQ(iniciales, (Campos{{IDC_FICHERO_ENTRENAMIENTO, ""},
                                 {IDC_FICHERO_VERIFICACION, ""},
                                 {IDC_EPOCAS, "60"},
                                 {IDC_OCULTAS, "120"},
                                 {IDC_APRENDIZAJE, "0.1"}}));
    ASSERT_EQ(ventana->Marcos().size(), 1u);

    // With no epoch done there is no last value to show, so the errors and the hits appear as
    // dashes, while the counters show real zeros: epoch 0 out of the 20 asked for.
    const std::map<int, QString> textos = {
        {IDC_VISTA_ESTRUCTURA, "(4 - 10 - 3)"},
        {IDC_VISTA_APRENDIZAJE, "0.100000"},
        {IDC_VISTA_ITERACION, "0"},
        {IDC_VISTA_ESTADO, ""},
        {IDC_VISTA_EPOCA, "0 / 20"},
        {IDC_VISTA_ERROR_MAXIMO, "----------"},
        {IDC_VISTA_ERROR_TOTAL, "----------"},
        {IDC_VISTA_ACIERTOS, "---------"},
        {IDC_VISTA_FICHERO_ENTRENAMIENTO, QString::fromStdString(DatoCompartido("iris-entrenamiento.txt"))},
        {IDC_VISTA_FICHERO_VERIFICACION, QString::fromStdString(DatoCompartido("iris-verificacion.txt"))},
    };
    AtenderHasta([] { return true; });
    for (const auto& [id, texto] : textos)
        EXPECT_EQ(Vista().Texto(id), texto) << id;
    EXPECT_TRUE(BotonVista("Entrenar")->isEnabled());
    EXPECT_FALSE(BotonVista("Detener")->isEnabled());
    EXPECT_TRUE(Vista().MarcoErrorTotal()->isHidden());
    EXPECT_EQ(ventana->windowTitle(), "VETRA - VETRA 1");

    // Menú 129 con el de VETRA y las exportaciones tras "Guardar como".
    QStringList titulos;
    for (QAction* accion : ventana->menuBar()->actions())
        titulos << accion->text();
    EXPECT_EQ(titulos, (QStringList{"&Archivo", "&Ver", "Ven&tana", "&VETRA", "Ay&uda"}));
    QMenu* archivo = ventana->menuBar()->actions().front()->menu();
    // The signal is emitted by hand so that whatever prepares the menu when it opens also runs
    // here, without showing the menu.
    emit archivo->aboutToShow();
    QStringList entradas;
    // Separators become "-" so that they take a place in the list and the expected order can
    // include them.
    for (QAction* accion : archivo->actions())
        entradas << (accion->isSeparator() ? "-" : accion->text());
    // indexOf gives -1 when the entry is missing. The ASSERT stops the test there, because mid(0,
    // 5) would then compare the first five entries of the menu.
    const int guardarComo = static_cast<int>(entradas.indexOf("Guardar c&omo..."));
    ASSERT_GE(guardarComo, 0);
    EXPECT_EQ(entradas.mid(guardarComo + 1, 5),
              (QStringList{"Guardar &Historial...", "Guardar &pesos...", "-", "Sali&da Capa Oculta...", "-"}));
    QStringList programa;
    // Index 3 is the fourth title, "&VETRA", whose place has just been checked in titulos.
    for (QAction* accion : ventana->menuBar()->actions().at(3)->menu()->actions())
        programa << accion->text();
    EXPECT_EQ(programa, (QStringList{"&Entrenar", "&Detener", "&Verificación..."}));
    EXPECT_EQ(ventana->Accion(ID_SALIDA_OCULTA)->statusTip(), "Guarda salida de la capa oculta");
    EXPECT_EQ(ventana->Accion(ID_VERIFICAR)->statusTip(), "Calcula la tasa de aciertos para un fichero de test");
    EXPECT_EQ(ventana->Accion(ID_CERRAR_TODAS)->text(), "Cerrar &todas");
    EXPECT_EQ(ventana->Accion(ID_TEMAS_AYUDA)->text(), "Temas de &Ayuda");

    // Órdenes de una red sin entrenar.
    EXPECT_TRUE(Habilitada(ID_ENTRENAR));
    EXPECT_FALSE(Habilitada(ID_DETENER));
    EXPECT_FALSE(Habilitada(ID_SALIDA_OCULTA));
    EXPECT_FALSE(Habilitada(ID_VERIFICAR));
    EXPECT_FALSE(Habilitada(ID_GUARDAR_HISTORIAL));
    // The weights can be saved before any training, unlike the history, which needs at least one
    // epoch in this test's terms and stays disabled here.
    EXPECT_TRUE(Habilitada(ID_GUARDAR_PESOS));
    EXPECT_FALSE(QIcon(":/vetra/vetra.png").isNull());
}

TEST_F(VentanaVetra, LosDialogosLlevanOKYCancelSalvoLosResultadosSoloOK)
{
    CDatosEntrenamientoDlg datos;
    CSalidaOcultaDlg salidaOculta;
    CPeticionFicheroDlg peticion;
    CResultadosVerificacionDlg resultados;
    const struct {
        CDialogo& dialogo;
        QStringList botones; // OK y, si lo hay, Cancel
    } casos[] = {{datos, {"OK", "Cancel"}},
                 {salidaOculta, {"OK", "Cancel"}},
                 {peticion, {"OK", "Cancel"}},
                 {resultados, {"OK"}}};
    for (const auto& caso : casos) {
        QStringList botones;
        automata.Encolar([&](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            // Control gives null for a button the template lacks, so the results dialog adds only
            // "OK". Asking for IDOK first fixes the order of the list being compared.
            for (int id : {IDOK, IDCANCEL})
                if (auto* boton = static_cast<QPushButton*>(forma->Control(id)))
                    botones << boton->text();
            // Closing by reject avoids pressing OK, which would put the empty fields through their
            // checks and could open a message nobody has queued an answer for.
            forma->reject();
        });
        // DoModal returns once the queued answer has closed the dialog, so botones is already
        // filled for the comparison and the captured references are still alive.
        caso.dialogo.DoModal();
        EXPECT_EQ(botones, caso.botones) << caso.dialogo.IdPlantilla();
    }
}

// «Detalles» abre la matriz que lleva el diálogo de resultados, con la línea
// de aciertos de vetra; con una sola salida, la frase que lo explica.
TEST_F(VentanaVetra, DetallesEnseñaLaMatrizDeLosResultados)
{
    CResultadosVerificacionDlg resultados;
    resultados.m_matriz = CMatrizConfusion(2, false);
    // Each pair is desired class, obtained class. Row 0 gets one hit and one miss, {1, 1}, and row
    // 1 gets two hits, {0, 2}; the diagonal adds up to 3 of 4, that is 75 %.
    for (const auto& [deseada, obtenida] : {std::pair{0u, 0u}, {0u, 1u}, {1u, 1u}, {1u, 1u}})
        resultados.m_matriz.Anotar(deseada, obtenida);
    VistaMatriz vista;
    EncolarDetalles(automata, vista);
    EXPECT_EQ(resultados.DoModal(), IDOK);
    EXPECT_EQ(vista.columnas, (QStringList{"0", "1"}));
    EXPECT_EQ(vista.cuentas, (std::vector<QStringList>{{"1", "1"}, {"0", "2"}}));
    EXPECT_EQ(vista.aciertos, "Aciertos: 75.0000%");

    // One output leaves no pair of classes to cross, so the second round expects the sentence in
    // sinTabla instead of columns and counts.
    resultados.m_matriz = CMatrizConfusion(1, false);
    EncolarDetalles(automata, vista);
    EXPECT_EQ(resultados.DoModal(), IDOK);
    EXPECT_EQ(vista.sinTabla.toStdString(), resultados.m_matriz.MotivoSinTabla());
    // An empty queue proves that every expected dialog did open; an answer left over would mean
    // that one of them never appeared.
    EXPECT_EQ(automata.Pendientes(), 0u);
}

TEST_F(VentanaVetra, ElDialogoRechazaCeroEpocasYUnFactorDeUnoYMedio)
{
    // Tras cada mensaje la forma vuelve a ser la ventana modal y recibe la
    // respuesta siguiente, con el foco en el campo rechazado.
    QWidget* focoTrasEpocas = nullptr;
    QWidget* focoTrasFactor = nullptr;
    // Five answers in strict order: form with 0 epochs, message, form with factor 1.5, message,
    // form cancelled. One missing or out of place would hand a message box to an answer meant for
    // the form.
    automata.Encolar(Rellenar(Iris("10", "0")));
    automata.Encolar(automata.AceptarMensaje());
    // The focus is noted before Rellenar touches the form. Only the two wrong fields are written;
    // the files and the hidden units keep what the first answer typed.
    automata.Encolar([&](QWidget* modal) {
        focoTrasEpocas = modal->focusWidget();
        Rellenar({{IDC_EPOCAS, "5"}, {IDC_APRENDIZAJE, "1.5"}})(modal);
    });
    automata.Encolar(automata.AceptarMensaje());
    automata.Encolar([&](QWidget* modal) {
        focoTrasFactor = modal->focusWidget();
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        // The comparison waits until this last answer, while the form and its controls still
        // exist.
        EXPECT_EQ(focoTrasEpocas, forma->Control(IDC_EPOCAS));
        EXPECT_EQ(focoTrasFactor, forma->Control(IDC_APRENDIZAJE));
        Pulsar(IDCANCEL)(modal);
    });
    EXPECT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));

    ASSERT_EQ(automata.mensajes.size(), 2u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 400.");
    EXPECT_EQ(automata.mensajes[1].texto, "Introduzca un número entre 0.0001 y 1.");
    for (const auto& mensaje : automata.mensajes) {
        EXPECT_EQ(mensaje.titulo, "VETRA");
        EXPECT_TRUE(mensaje.exclamacion);
        EXPECT_EQ(mensaje.botones, 1);
    }
    // Cancelar no crea ningún documento.
    EXPECT_TRUE(ventana->Marcos().empty());
}

TEST_F(VentanaVetra, EntrenarHastaElLimiteVerificarYExportarLaCapaOculta)
{
    Nuevo(Iris("10", "5"));
    // Queued before the click because the worker decides when the message appears, and five epochs
    // on a small file may end very soon.
    automata.Encolar(automata.AceptarMensaje()); // "Entrenamiento finalizado", del trabajador
    BotonVista("Entrenar")->click();
    // Checked straight after the click, without attending to messages: the buttons must change
    // within the click itself, so that a second one cannot start another run.
    EXPECT_FALSE(BotonVista("Entrenar")->isEnabled());
    EXPECT_TRUE(BotonVista("Detener")->isEnabled());
    EsperarFinEjecucion();

    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Entrenamiento finalizado");
    EXPECT_EQ(automata.mensajes[0].titulo, "VETRA");
    EXPECT_TRUE(Doc().Finalizado());
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTADO), " Entrenamiento finalizado");
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTRUCTURA), "VETRA (4 - 10 - 3)");
    EsperarCifrasDeRefresco(5);
    // Both buttons are off: the epoch has reached its limit, so there is nothing left to train or
    // to stop.
    EXPECT_FALSE(BotonVista("Entrenar")->isEnabled());
    EXPECT_FALSE(BotonVista("Detener")->isEnabled());
    EXPECT_FALSE(Habilitada(ID_ENTRENAR));
    EXPECT_TRUE(Habilitada(ID_VERIFICAR));
    EXPECT_TRUE(Habilitada(ID_SALIDA_OCULTA));
    EXPECT_TRUE(Habilitada(ID_GUARDAR_HISTORIAL));

    // Verificar con el fichero de verificación da las cifras de la última época.
    const QString verificacion = QString::fromStdString(DatoCompartido("iris-verificacion.txt"));
    std::map<int, QString> resultados;
    // Two dialogs follow one another in this command: the request for the file and then the
    // results, so both answers are queued beforehand.
    automata.Encolar(Rellenar({{IDC_FICHERO_PETICION, verificacion}}));
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        for (int id : {IDC_RESULTADO_FICHERO, IDC_RESULTADO_MUESTRAS, IDC_RESULTADO_ERROR_MAXIMO,
                       IDC_RESULTADO_ERROR_TOTAL, IDC_RESULTADO_ACIERTOS})
            resultados[id] = static_cast<QLabel*>(forma->Control(id))->text();
        EXPECT_EQ(forma->Control(IDCANCEL), nullptr);
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_VERIFICAR));
    const CVetraDoc& doc = Doc();
    // Index 4 is the fifth and last epoch. The total error has five decimals here and six in the
    // view, so the two texts differ even though the value is the same.
    EXPECT_EQ(resultados,
              (std::map<int, QString>{
                  {IDC_RESULTADO_FICHERO, "Fichero de datos: " + verificacion},
                  {IDC_RESULTADO_MUESTRAS, "50"},
                  {IDC_RESULTADO_ERROR_MAXIMO,
                   QString::fromStdString(FormatoC("%7.6f", Contenido(doc).m_historialErrorMaximo.m_pValores[4]))},
                  {IDC_RESULTADO_ERROR_TOTAL,
                   QString::fromStdString(FormatoC("%7.5f", Contenido(doc).m_historialErrorTotal.m_pValores[4]))},
                  {IDC_RESULTADO_ACIERTOS,
                   QString::fromStdString(FormatoC("%7.4f%%", Contenido(doc).m_historialAciertos.m_pValores[4]))},
              }));

    // Salida de la capa oculta con los dos botones Examinar: abrir y guardar.
    // Tras cada diálogo de fichero la forma vuelve a ser la ventana modal.
    const std::string salida = carpeta.Ruta("capa.txt");
    automata.Encolar(Pulsar(IDC_EXAMINAR_DATOS));
    automata.Encolar(automata.ResponderFichero(verificacion.toStdString()));
    automata.Encolar(Pulsar(IDC_EXAMINAR_SALIDA));
    automata.Encolar(automata.ResponderFichero(salida));
    automata.Encolar(Pulsar(IDOK));
    ASSERT_TRUE(ventana->EjecutarComando(ID_SALIDA_OCULTA));
    ASSERT_EQ(automata.dialogosFichero.size(), 2u);
    EXPECT_EQ(automata.dialogosFichero[0].titulo, "Examinar Archivos");
    EXPECT_FALSE(automata.dialogosFichero[0].guardar);
    EXPECT_TRUE(automata.dialogosFichero[1].guardar);
    EXPECT_EQ(automata.dialogosFichero[1].sufijo, "txt");
    const std::string texto = LeerFichero(salida);
    // rfind with position 0 can only match at the very start: it gives 0 if the file begins with
    // that line and npos otherwise, without searching the rest.
    EXPECT_EQ(texto.rfind("/* Muestra 0, salida capa oculta VETRA*/\r\n", 0), 0u) << texto.substr(0, 80);
    // The one message is still the end of training accepted earlier; the count would grow if
    // verifying or exporting had shown another.
    EXPECT_EQ(automata.mensajes.size(), 1u); // ningún mensaje de error
}

TEST_F(VentanaVetra, LasGraficasDeUnaRedEntrenadaConSuReferencia)
{
    Nuevo(Iris("10", "8"));
    automata.Encolar(automata.AceptarMensaje()); // "Entrenamiento finalizado"
    BotonVista("Entrenar")->click();
    EsperarFinEjecucion();
    QPushButton* graficas = BotonGraficasSinTapar(Vista());
    ASSERT_NE(graficas, nullptr);
    graficas->click();
    ASSERT_NE(Vista().VentanaGraficas(), nullptr);
    const CGraficaHistorial& grafica = Vista().VentanaGraficas()->Grafica();
    // One entry in the history for each of the 8 epochs, which is the length the plotted curves
    // are checked against.
    EXPECT_EQ(Doc().LongitudHistorial(), 8u);
    ComprobarGraficaDelHistorial(grafica, Doc());
    EXPECT_EQ(Leyenda(grafica), (QStringList{"Error máximo", "Error total", "Aciertos (%)", "Referencia: 0.7"}));
}

TEST_F(VentanaVetra, AlAbrirUnaRedGuardadaLosTextosVanSinLaPalabraDelPrograma)
{
    Nuevo(Iris("10", "4"));
    automata.Encolar(automata.AceptarMensaje());
    ASSERT_TRUE(ventana->EjecutarComando(ID_ENTRENAR));
    EsperarFinEjecucion();
    const std::string ruta = carpeta.Ruta("iris.vetra");
    // The network has never been saved and has no path, so Guardar asks for one and needs this
    // answer.
    automata.Encolar(automata.ResponderFichero(ruta));
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_GUARDAR));
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_CERRAR));
    // The frame may still be there when the close command returns. It must be gone before opening
    // again, since Doc() and Vista() take the first frame.
    AtenderHasta([this] { return ventana->Marcos().empty(); });

    ASSERT_TRUE(ventana->AbrirDocumento(ruta));
    // A new document: the reference is taken only now because the one that was trained no longer
    // exists.
    const CVetraDoc& doc = Doc();
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTRUCTURA), "(4 - 10 - 3)");
    EXPECT_EQ(Vista().Texto(IDC_VISTA_EPOCA), "4 / 4");
    // The just opened view uses six decimals and no sign: 96 would read "96.000000", and
    // "96.0000%" after the refresh further down.
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ACIERTOS),
              QString::fromStdString(FormatoC("%7.6f", Contenido(doc).m_historialAciertos.m_pValores[3])));
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ERROR_MAXIMO),
              QString::fromStdString(FormatoC("%7.6f", Contenido(doc).m_historialErrorMaximo.m_pValores[3])));
    EXPECT_FALSE(BotonVista("Entrenar")->isEnabled()); // la época llegó al límite
    EXPECT_FALSE(BotonVista("Detener")->isEnabled());
    // El error total de iris baja de 8: el gráfico se muestra al pintarse.
    ASSERT_LT(Contenido(doc).m_historialErrorTotal.m_pValores[3], 8.0);
    // grab paints the widget into an image before returning, so the paint happens without a
    // visible window and the next line can check its effect.
    Vista().grab();
    EXPECT_FALSE(Vista().MarcoErrorTotal()->isHidden());

    // El refresco siguiente pone la palabra del programa y el tanto por ciento.
    Doc().UpdateAllViews();
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTRUCTURA), "VETRA (4 - 10 - 3)");
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ACIERTOS),
              QString::fromStdString(FormatoC("%7.4f%%", Contenido(doc).m_historialAciertos.m_pValores[3])));
}

// Datos binarios en los que el agrupamiento y cada época tardan lo bastante
// para que Detener llegue en mitad de cada fase.
std::string DatosLentos(const std::string& ruta, std::uint32_t muestras, std::uint32_t entradas)
{
    const std::uint32_t salidas = 2;
    // The header is three 32-bit integers in this order: inputs, outputs, samples. Then each
    // sample carries its inputs followed by its two outputs, all as doubles, so 32 inputs make 34
    // numbers per sample.
    std::string bytes = BytesU32(entradas) + BytesU32(salidas) + BytesU32(muestras);
    // A fixed seed gives the same data in each run, and the same opening sequence in the training
    // and verification files.
    std::uint32_t estado = 12345;
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t k = 0; k < entradas; ++k) {
            // The product overflows on purpose: unsigned arithmetic wraps modulo 2^32, which is
            // well defined and is part of the generator.
            estado = estado * 1103515245u + 12345u;
            // The 8 low bits, the least random of this kind of generator, are dropped, and the
            // rest is brought to 0 up to 0.9999. The first state is 3554416254; shifted it gives
            // 13884438, whose last four digits make 0.4438.
            bytes += BytesDouble(static_cast<double>((estado >> 8) % 10000) / 10000.0);
        }
        // Even samples belong to the first class, {1, 0}, and odd ones to the second, {0, 1}, so
        // the classes stay balanced whatever the inputs are.
        bytes += BytesDouble(s % 2 == 0 ? 1.0 : 0.0) + BytesDouble(s % 2 == 0 ? 0.0 : 1.0);
    }
    EscribirFichero(ruta, bytes);
    return ruta;
}

TEST_F(VentanaVetra, DetenerEnElAgrupamientoYEnLaCapaDeSalidaYReanudar)
{
    // Both files need the same 32 inputs to fit one network. Only the training file is large: the
    // 3000 samples against 200 hidden units provide the time needed to stop halfway.
    const std::string entrenamiento = DatosLentos(carpeta.Ruta("lento.bin"), 3000, 32);
    const std::string verificacion = DatosLentos(carpeta.Ruta("lento-v.bin"), 40, 32);
    Nuevo({{IDC_FICHERO_ENTRENAMIENTO, QString::fromStdString(entrenamiento)},
           {IDC_FICHERO_VERIFICACION, QString::fromStdString(verificacion)},
           {IDC_OCULTAS, "200"},
           {IDC_EPOCAS, "20"}});

    // Durante el agrupamiento: la capa oculta queda sin entrenar y sin épocas.
    BotonVista("Entrenar")->click();
    // Detener is pressed only once this phase is on screen, so the stop is known to fall inside
    // the clustering and not before it.
    EsperarEstado("Entrenando Capa Oculta");
    BotonVista("Detener")->click();
    AtenderHasta([] { return true; });
    EXPECT_FALSE(Contenido(Doc()).m_ocultaEntrenada);
    EXPECT_FALSE(Doc().Entrenando());
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTADO), "Entrenamiento Detenido");
    EXPECT_EQ(Vista().Texto(IDC_VISTA_EPOCA), "0 / 20");
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ERROR_MAXIMO), "----------");
    EXPECT_TRUE(BotonVista("Entrenar")->isEnabled());
    EXPECT_FALSE(BotonVista("Detener")->isEnabled());
    // Kept to compare with the next run, which must get beyond this point to finish the
    // clustering.
    const std::uint32_t iteraciones = Contenido(Doc()).m_iteraciones;
    EXPECT_GE(iteraciones, 1u);

    // Reanudar: el agrupamiento empieza de nuevo; parar en la capa de salida.
    BotonVista("Entrenar")->click();
    EsperarEstado("Entrenando Capa Salida...");
    BotonVista("Detener")->click();
    AtenderHasta([] { return true; });
    const std::uint32_t parada = Doc().EpocaActual();
    EXPECT_TRUE(Contenido(Doc()).m_ocultaEntrenada);
    EXPECT_GT(Contenido(Doc()).m_iteraciones, iteraciones);
    // A stop in the output layer must leave between 1 and 19 epochs. Zero would give no figures to
    // compare, and 20 would mean that the run ended before the stop.
    EXPECT_GE(parada, 1u);
    EXPECT_LT(parada, 20u);
    EXPECT_FALSE(Doc().Finalizado());
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTADO), "Entrenamiento Detenido");
    EsperarCifrasDeRefresco(parada);
    EXPECT_TRUE(BotonVista("Entrenar")->isEnabled());
    EXPECT_FALSE(BotonVista("Detener")->isEnabled());

    // Reanudar hasta el límite: sigue en la época siguiente sin agrupar otra vez.
    const std::uint32_t iteracionesHechas = Contenido(Doc()).m_iteraciones;
    // Only now is an answer queued for the final message: the two stopped runs show none, and a
    // leftover answer would have met the wrong window.
    automata.Encolar(automata.AceptarMensaje());
    BotonVista("Entrenar")->click();
    EsperarFinEjecucion();
    EXPECT_EQ(Doc().EpocaActual(), 20u);
    // The same count of iterations before and after proves that the resumed run did not go through
    // the clustering again.
    EXPECT_EQ(Contenido(Doc()).m_iteraciones, iteracionesHechas);
    EXPECT_EQ(Vista().Texto(IDC_VISTA_ESTADO), " Entrenamiento finalizado");
    EsperarCifrasDeRefresco(20);
    // The relative name works because SetUp made the temporary folder the current one.
    const std::string historial = LeerFichero("HVETRA.txt");
    // The escapes write º and É as single Latin-1 bytes, not as UTF-8. Each ends at the first
    // character that is not a hexadecimal digit, here the space and the p.
    EXPECT_NE(historial.find(FormatoC("  N\xBA de \xC9pocas Inicial: %u,\r\n", parada)), std::string::npos);
    // The first row after resuming. If the stop was at epoch 7, it looks for a line starting with
    // 8; the line break in front keeps 18 from matching.
    EXPECT_NE(historial.find(FormatoC("\r\n%u\t", parada + 1)), std::string::npos);
}

// Redes sobre muchas muestras: cada ejecución dura mucho más que la prueba,
// que no debe encontrarse el aviso de final de un trabajador. Con el
// agrupamiento rápido, 15 000 muestras se entrenaban en un segundo y, con la
// máquina ocupada, una red acababa antes de que las otras empezaran: con
// 150 000, la primera época llega en menos de un segundo y el final tras
// unos nueve.
void VentanaVetra::RedesQueDuran(int cuantas)
{
    const std::string iris = LeerFichero(DatoCompartido("iris.txt"));
    std::string largo;
    // The added line break keeps the last sample of one copy from joining the first of the next if
    // the file does not end in one.
    for (int i = 0; i < 1000; ++i)
        largo += iris + "\n";
    EscribirFichero(carpeta.Ruta("largo.txt"), largo);
    const QString ruta = QString::fromStdString(carpeta.Ruta("largo.txt"));
    for (int i = 0; i < cuantas; ++i) {
        // The same long file serves for training and verification, so both make each epoch longer,
        // and 400 is the highest number of epochs the dialog accepts.
        automata.Encolar(Rellenar({{IDC_FICHERO_ENTRENAMIENTO, ruta},
                                   {IDC_FICHERO_VERIFICACION, ruta},
                                   {IDC_OCULTAS, "60"},
                                   {IDC_EPOCAS, "400"}}));
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    }
    ASSERT_EQ(ventana->Marcos().size(), static_cast<std::size_t>(cuantas));
}

TEST_F(VentanaVetra, CerrarTodasMientrasEntrenanTres)
{
    RedesQueDuran(3);
    // The history file is named without a folder, so it is the one in the test's current folder,
    // shared by the three networks. The last text is a line of 72 hyphens with its line break.
    ProbarCerrarTodasEntrenando({*ventana, automata, descripcion, "HVETRA.txt", std::string(72, '-') + "\r\n"},
                                carpeta.Ruta("guardada.vetra"));
}

TEST_F(VentanaVetra, SalirMientrasEntrenanDos)
{
    // Two networks are enough to have more than one worker running when the program is told to
    // exit.
    RedesQueDuran(2);
    ProbarSalirEntrenando({*ventana, automata, descripcion, "HVETRA.txt", std::string(72, '-') + "\r\n"},
                          carpeta.Ruta("guardada.vetra"));
}

TEST_F(VentanaVetra, ElManualTieneSuContenidoYSusEnlacesLlevanAPaginasQueExisten)
{
    ASSERT_TRUE(ventana->EjecutarComando(ID_TEMAS_AYUDA));
    ASSERT_NE(ventana->VentanaAyuda(), nullptr);
    EXPECT_TRUE(ventana->VentanaAyuda()->source().toLocalFile().endsWith("102.html"));
    for (const auto& pagina : std::filesystem::directory_iterator(VETRA_AYUDA)) {
        std::ifstream fichero(pagina.path());
        // The extra parentheses around the first iterator keep the line from being read as the
        // declaration of a function.
        const std::string html((std::istreambuf_iterator<char>(fichero)), std::istreambuf_iterator<char>());
        const QRegularExpression enlace("href=\"([^\"]+)\"");
        // The whole href is taken as a file name relative to the page's own folder. A link with an
        // anchor, such as 102.html#x, or one to the web would count as missing, so the manual has
        // to use plain file names.
        for (const auto& encontrado : enlace.globalMatch(QString::fromStdString(html)))
            EXPECT_TRUE(std::filesystem::exists(pagina.path().parent_path() / encontrado.captured(1).toStdString()))
                << pagina.path() << " -> " << encontrado.captured(1).toStdString();
    }
}

} // namespace

} // namespace redes::vetra

// El marco de ventanas con un programa de prueba, en la plataforma sin
// pantalla: arranque sin documento, Nuevo con un campo rechazado (y su caja
// con un botón OK), guardar, abrir y recientes, cerrar todas, entrenar,
// detener, la caja del final sobre la vista al día, cerrar en marcha,
// mensajes del trabajador mientras Detener espera, ayuda y acerca de.

#include "AutomataModal.h"
#include "VentanaBajoPrueba.h"
#include "ProgramaFicticio.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/Ayuda.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace redes {

namespace {

// Both are run by number through EjecutarComando, so the values must match the ones the window
// gives to those menu commands.
constexpr int ID_CERRAR_TODAS = 32777;
constexpr int ID_TEMAS_AYUDA = 32779;

// Each test gets its own folder, window and simulated user. Commands open modal dialogs and do not
// return until these close, so the answers have to be queued before the command, in the order in
// which the dialogs will appear.
class Ventanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before Arrancar: the window reads its settings as it starts, and a recent
        // file left by an earlier test would spoil the checks on that list.
        QSettings("Local AppWizard-Generated Applications", "ficticio").clear();
        Arrancar();
    }

    // CerrarVentana also expects the queue of answers to be empty, so a test that queued an answer
    // for a dialog that never opened fails here.
    void TearDown() override { CerrarVentana(ventana, automata); }

    // Also serves as a restart halfway through a test: the old window is destroyed before the new
    // one is built, so what it saved is what the new one reads.
    void Arrancar() { ArrancarVentana(ventana, descripcion); }

    // Forma de las épocas: escribe el texto y pulsa OK.
    AutomataModal::Respuesta EscribirEpocas(const QString& texto)
    {
        // The text is captured by value because the answer runs later, when the form opens. A
        // failed ASSERT inside leaves only this lambda, not the test.
        return [texto](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            static_cast<QLineEdit*>(forma->Control(ID_CAMPO_EPOCAS))->setText(texto);
            static_cast<QPushButton*>(forma->Control(IDOK))->click();
        };
    }

    static AutomataModal::Respuesta PulsarEnForma(int id)
    {
        return [id](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            static_cast<QPushButton*>(forma->Control(id))->click();
        };
    }

    // Runs the whole command, form included, so the new document already exists on return. Its
    // frame goes to the end of Marcos, which is why the tests reach the second one with index 1.
    void Nuevo(const QString& epocas)
    {
        automata.Encolar(EscribirEpocas(epocas));
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    }

    // The index is a position in the list of open frames, not the number in the title, and it
    // moves when an earlier frame closes: with documents 1 and 3 gone, Ficticio 2 is at index 0.
    // The cast is unchecked and relies on the description creating documents of this type.
    CDocumentoPrueba& Documento(std::size_t i = 0)
    {
        return static_cast<CDocumentoPrueba&>(ventana->Marcos().at(i)->Documento());
    }
    CVistaPrueba& Vista(std::size_t i = 0) { return *static_cast<CVistaPrueba*>(ventana->Marcos().at(i)->Vista()); }

    QStringList TitulosMenu() const
    {
        QStringList titulos;
        for (QAction* accion : ventana->menuBar()->actions())
            titulos << accion->text();
        return titulos;
    }

    // The simulated user keeps the messages of the whole test, so the result starts with the first
    // one shown, not with those of the last command.
    std::vector<QString> TextosMensajes() const
    {
        std::vector<QString> textos;
        for (const auto& mensaje : automata.mensajes)
            textos.push_back(mensaje.texto);
        return textos;
    }

    // Declared before the description, whose initialiser takes the help path from it; members are
    // built in order of declaration.
    CarpetaTemporal carpeta;
    DescripcionPrograma descripcion = DescripcionFicticia(carpeta.Ruta("ayuda"));
    AutomataModal automata;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

// The first menu bar is the one with no document open, the second the one with at least one. The
// comparison covers order and the ampersands of the access keys too.
const QStringList kMenu128{"&Archivo", "&Ver", "Ay&uda"};
const QStringList kMenu129{"&Archivo", "&Ver", "Ven&tana", "&FICTICIO", "Ay&uda"};

TEST_F(Ventanas, ArrancaSinDocumentoConElMenu128YLasBarras)
{
    EXPECT_TRUE(ventana->Marcos().empty());
    EXPECT_EQ(TitulosMenu(), kMenu128);
    EXPECT_EQ(ventana->windowTitle(), "Programa Ficticio");
    EXPECT_FALSE(ventana->Accion(ID_ARCHIVO_GUARDAR)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_ENTRENAR)->isEnabled());
    EXPECT_EQ(ventana->Accion(ID_ARCHIVO_NUEVO)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(ventana->Accion(ID_ARCHIVO_ABRIR)->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(ventana->Accion(ID_ARCHIVO_GUARDAR)->shortcut(), QKeySequence("Ctrl+G"));
    // False means that the command was not carried out: there is no document to save, and no file
    // dialog has an answer queued.
    EXPECT_FALSE(ventana->EjecutarComando(ID_ARCHIVO_GUARDAR));
    // Una orden sólo con atajo: activa en la ventana, sin vista que la atienda.
    EXPECT_EQ(ventana->Accion(ID_IMPRIMIR)->shortcut(), QKeySequence("Ctrl+P"));
    // Qt triggers a shortcut only if its action belongs to some widget, so being in the window's
    // own list is what keeps Ctrl+P alive without a menu entry.
    EXPECT_TRUE(ventana->actions().contains(ventana->Accion(ID_IMPRIMIR)));
    EXPECT_FALSE(ventana->EjecutarComando(ID_IMPRIMIR));

    auto* barra = ventana->findChild<QToolBar*>();
    ASSERT_NE(barra, nullptr);
    QList<int> botones;
    // Turns each button into its identifier, with 0 for a separator and -1 for an action not
    // expected here, so that one comparison catches a missing, extra or misplaced button.
    for (QAction* accion : barra->actions())
        botones << (accion->isSeparator() ? 0 : (accion == ventana->Accion(ID_ARCHIVO_NUEVO)      ? ID_ARCHIVO_NUEVO
                                                 : accion == ventana->Accion(ID_ARCHIVO_ABRIR)    ? ID_ARCHIVO_ABRIR
                                                 : accion == ventana->Accion(ID_ARCHIVO_GUARDAR)  ? ID_ARCHIVO_GUARDAR
                                                 : accion == ventana->Accion(ID_ACERCA_DE)        ? ID_ACERCA_DE
                                                                                                   : -1));
    EXPECT_EQ(botones, (QList<int>{ID_ARCHIVO_NUEVO, ID_ARCHIVO_ABRIR, ID_ARCHIVO_GUARDAR, 0, ID_ACERCA_DE}));
    EXPECT_FALSE(ventana->Accion(ID_ARCHIVO_NUEVO)->icon().isNull());

    // "Preparado" salvo mientras se señala una orden.
    EXPECT_EQ(ventana->PanelMensaje()->text(), "Preparado");
    // Sends the window the same status event as pointing at the menu entry, without moving a
    // mouse.
    ventana->Accion(ID_ARCHIVO_NUEVO)->showStatusText(ventana.get());
    EXPECT_EQ(ventana->statusBar()->currentMessage(), "Crea un documento nuevo");
    // An empty tip is what Qt sends when the pointer leaves an entry; it has to clear the
    // temporary message and let the fixed panel show again.
    QStatusTipEvent vacio{QString()};
    QCoreApplication::sendEvent(ventana.get(), &vacio);
    EXPECT_TRUE(ventana->statusBar()->currentMessage().isEmpty());
    QStringList paneles;
    for (QLabel* panel : ventana->statusBar()->findChildren<QLabel*>())
        paneles << panel->text();
    EXPECT_EQ(paneles, (QStringList{"Preparado", "MAY", "NUM", "DESP"}));

    // Ocultar y mostrar la barra de herramientas.
    EXPECT_TRUE(ventana->Accion(ID_VER_BARRA_HERRAMIENTAS)->isChecked());
    ventana->EjecutarComando(ID_VER_BARRA_HERRAMIENTAS);
    EXPECT_TRUE(barra->isHidden());
    EXPECT_FALSE(ventana->Accion(ID_VER_BARRA_HERRAMIENTAS)->isChecked());
}

TEST_F(Ventanas, NuevoConUnCampoRechazadoQueConservaElFoco)
{
    // Three answers for two dialogs: 0 lies outside 1 to 1000, so OK raises the message; once that
    // is accepted the same form is still open and takes the third answer, 7, which closes it.
    QLineEdit* campoConFoco = nullptr;
    automata.Encolar(EscribirEpocas("0"));
    automata.Encolar(automata.AceptarMensaje());
    // The focus has to be looked at from inside the answer, while the form is open. Afterwards the
    // pointer is only compared with null, to prove that this step ran.
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        campoConFoco = qobject_cast<QLineEdit*>(forma->focusWidget());
        EXPECT_EQ(campoConFoco, forma->Control(ID_CAMPO_EPOCAS));
        // The rejected text stays selected, so typing replaces it.
        EXPECT_EQ(campoConFoco->selectedText(), "0");
        EscribirEpocas("7")(modal);
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    ASSERT_NE(campoConFoco, nullptr);
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 1000.");
    EXPECT_EQ(automata.mensajes[0].titulo, "ficticio");
    EXPECT_TRUE(automata.mensajes[0].exclamacion);
    EXPECT_EQ(automata.mensajes[0].botones, 1);
    EXPECT_EQ(automata.mensajes[0].textosBotones, QStringList{"OK"});

    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(Documento().LimiteEpocas(), 7u);
    EXPECT_EQ(Documento().GetTitle(), "Ficticio 1");
    EXPECT_EQ(ventana->windowTitle(), "Programa Ficticio - Ficticio 1");
    EXPECT_EQ(ventana->Marcos()[0]->windowTitle(), "Ficticio 1");
    EXPECT_EQ(TitulosMenu(), kMenu129);
    EXPECT_EQ(Vista().m_epoca->text(), "0 / 7");
    EXPECT_TRUE(ventana->Accion(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_DETENER_FICTICIO)->isEnabled());
    EXPECT_FALSE(Vista().BotonOrden(ID_DETENER_FICTICIO)->isEnabled());
    // With a view open the same command that failed in the empty window is now attended, and the
    // counter shows that it reached the view just once.
    EXPECT_TRUE(ventana->EjecutarComando(ID_IMPRIMIR));
    EXPECT_EQ(Vista().m_impresiones, 1);

    // Un Nuevo cancelado no gasta número.
    automata.Encolar(PulsarEnForma(IDCANCEL));
    ventana->EjecutarComando(ID_ARCHIVO_NUEVO);
    EXPECT_EQ(ventana->Marcos().size(), 1u);
    Nuevo("3");
    ASSERT_EQ(ventana->Marcos().size(), 2u);
    EXPECT_EQ(Documento(1).GetTitle(), "Ficticio 2");
    EXPECT_EQ(ventana->windowTitle(), "Programa Ficticio - Ficticio 2");
    ventana->Marcos()[1]->showMaximized();
    // Nothing attends the event loop between maximising and checking, so the update is asked for
    // by hand. A maximised document appears in brackets in the main title.
    ventana->ActualizarComandos();
    EXPECT_EQ(ventana->windowTitle(), "Programa Ficticio - [Ficticio 2]");
}

TEST_F(Ventanas, GuardarAbrirYRecientes)
{
    const std::string ruta = carpeta.Ruta("red.fict");
    Nuevo("5");
    automata.Encolar(automata.ResponderFichero(ruta));
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_GUARDAR));
    ASSERT_EQ(automata.dialogosFichero.size(), 1u);
    EXPECT_EQ(automata.dialogosFichero[0].titulo, "Guardar como");
    // Qt takes the pattern from the last parentheses, so each filter carries its description,
    // which already has one pair, followed by the real pattern. The visible text drops that second
    // pair. For all files the real pattern is a plain asterisk, which also matches names without a
    // dot.
    EXPECT_EQ(automata.dialogosFichero[0].filtros,
              (QStringList{"FICT Files (*.fict) (*.fict)", "Todos los ficheros (*.*) (*)"}));
    EXPECT_EQ(automata.dialogosFichero[0].filtrosVisibles,
              (QStringList{"FICT Files (*.fict)", "Todos los ficheros (*.*)"}));
    EXPECT_EQ(automata.dialogosFichero[0].sufijo, "fict");
    EXPECT_TRUE(automata.dialogosFichero[0].guardar);
    // The file is two 32-bit numbers, eight bytes in all: a zero and then the limit of 5 epochs
    // typed in the form.
    EXPECT_EQ(LeerFichero(ruta), BytesU32(0) + BytesU32(5));
    EXPECT_EQ(Documento().GetTitle(), "red.fict");
    EXPECT_EQ(ventana->Recientes().Rutas(), std::vector<std::string>{ruta});

    // Sin cambios se cierra sin preguntar y vuelve el menú 128.
    ventana->EjecutarComando(ID_ARCHIVO_CERRAR);
    // The close may be completed by the event loop, so events are attended until the frame has
    // left the list.
    ASSERT_TRUE(AtenderHasta([&] { return ventana->Marcos().empty(); }));
    ventana->ActualizarComandos();
    EXPECT_EQ(TitulosMenu(), kMenu128);

    // Tras un nuevo arranque la lista sigue ahí y reabre el documento.
    Arrancar();
    ASSERT_EQ(ventana->Recientes().Rutas(), std::vector<std::string>{ruta});
    EXPECT_EQ(QSettings("Local AppWizard-Generated Applications", "ficticio")
                  .value("Recent File List/File1")
                  .toString()
                  .toStdString(),
              ruta);
    // No file dialog is queued: the path comes from the list. The limit of 5 checked below can
    // only come from the file, since this window has not created any document.
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_RECIENTE_1));
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(Documento().LimiteEpocas(), 5u);
    EXPECT_EQ(Documento().GetTitle(), "red.fict");

    // Abrir el mismo fichero activa su ventana en lugar de abrirlo otra vez.
    Nuevo("2");
    automata.Encolar(automata.ResponderFichero(ruta));
    ventana->EjecutarComando(ID_ARCHIVO_ABRIR);
    EXPECT_EQ(ventana->Marcos().size(), 2u);
    EXPECT_EQ(ventana->MarcoActivo(), ventana->Marcos()[0]);
    EXPECT_EQ(automata.dialogosFichero.back().titulo, "Abrir");
    EXPECT_FALSE(automata.dialogosFichero.back().guardar);
    // Empieza en la carpeta donde acabó el diálogo anterior.
    EXPECT_EQ(automata.dialogosFichero.back().carpeta.toStdString(), carpeta.Base().string());

    // Un fichero que no es un documento: mensaje y nada abierto; si venía de
    // la lista de recientes, sale de ella.
    const std::string roto = carpeta.Ruta("roto.fict");
    // Three bytes, fewer than the eight of a saved document.
    EscribirFichero(roto, "abc");
    automata.Encolar(automata.ResponderFichero(roto));
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_ARCHIVO_ABRIR);
    EXPECT_EQ(ventana->Marcos().size(), 2u);
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_NE(automata.mensajes[0].texto.indexOf("no es un documento válido"), -1);
    // Frame 0 holds red.fict. It has to be closed before the file is deleted, because opening a
    // file that is already open just activates its window and would not notice the loss.
    ventana->Marcos()[0]->close(); // sin cambios: no pregunta
    ASSERT_TRUE(AtenderHasta([&] { return ventana->Marcos().size() == 1; }));
    std::filesystem::remove(ruta);
    automata.Encolar(automata.AceptarMensaje());
    // The command counts as attended even though the file is gone; the failure shows in the second
    // message and in the entry leaving the list. That the list ends up empty also proves that
    // roto.fict never got into it.
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_RECIENTE_1));
    EXPECT_EQ(automata.mensajes.size(), 2u);
    EXPECT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_TRUE(ventana->Recientes().Rutas().empty());
}

// Sin memoria al crear o al abrir un documento: un mensaje claro, ningún
// documento nuevo, y el programa sigue con los que tenía.
TEST_F(Ventanas, SinMemoriaAlCrearAbrirOEnUnaOrdenSigueElPrograma)
{
    Nuevo("5");
    const std::string ruta = carpeta.Ruta("red.fict");
    // The flag is static and outlives the test, so it must be cleared again below. Until then
    // there is no ASSERT in the test body, since one that failed would return early and leave the
    // flag on for the tests that follow.
    CDocumentoPrueba::s_sinMemoria = true;
    // Only the message is answered, not the form of epochs: creation has to fail before the form
    // opens.
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_ARCHIVO_NUEVO);
    // Nothing has written this file. The message expected is the one about memory, not one about a
    // missing file, so the failure comes first.
    automata.Encolar(automata.ResponderFichero(ruta));
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_ARCHIVO_ABRIR);
    // Una orden del documento que se queda sin memoria a medias.
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_IMPRIMIR);
    CDocumentoPrueba::s_sinMemoria = false;
    EXPECT_EQ(TextosMensajes(), (std::vector<QString>{"No hay memoria suficiente para crear el documento.",
                                                      QString::fromStdString("No hay memoria suficiente para abrir \"" +
                                                                             ruta + "\"."),
                                                      "No hay memoria suficiente para completar la orden."}));
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    // El número del documento fallido no se gastó.
    Nuevo("2");
    EXPECT_EQ(Documento(1).GetTitle(), "Ficticio 2");
}

TEST_F(Ventanas, CerrarTodasConSiCancelarYNo)
{
    // Three documents to close: one already saved as uno.fict and two without a file. None is
    // marked as changed, yet the command asks about each.
    Nuevo("4");
    automata.Encolar(automata.ResponderFichero(carpeta.Ruta("uno.fict")));
    ventana->EjecutarComando(ID_ARCHIVO_GUARDAR);
    Nuevo("5");
    Nuevo("6");
    QStringList preguntas;
    auto responder = [&](int boton) {
        // The button is captured by value because the answer outlives this call; the list of
        // questions is shared by reference, so it records them in the order asked.
        return [&, boton](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            EXPECT_EQ(forma->windowTitle(), "Cerrar todas");
            // Control 1036 is the label with the question; 1035, used below, is the No button.
            preguntas << static_cast<QLabel*>(forma->Control(1036))->text();
            EXPECT_EQ(static_cast<QPushButton*>(forma->Control(IDOK))->text(), "SI");
            PulsarEnForma(boton)(modal);
        };
    };
    automata.Encolar(responder(IDOK));
    // Cancel spares only this document and does not stop the round: the third question still
    // comes, and Ficticio 2 is the one left open.
    automata.Encolar(responder(IDCANCEL));
    automata.Encolar(responder(1035));
    ASSERT_TRUE(ventana->EjecutarComando(ID_CERRAR_TODAS));
    EXPECT_EQ(preguntas, (QStringList{"¿ Guardar cambios en uno.fict ?", "¿ Guardar cambios en Ficticio 2 ?",
                                      "¿ Guardar cambios en Ficticio 3 ?"}));
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(Documento().GetTitle(), "Ficticio 2");
    EXPECT_EQ(automata.dialogosFichero.size(), 1u); // "Sí" con ruta no pregunta el nombre
}

TEST_F(Ventanas, EntrenarHastaElFinalYDetenerOtraEjecucion)
{
    Nuevo("3");
    // Queued before the click because the final message appears while the test attends the loop,
    // when it is too late to prepare an answer.
    automata.Encolar(automata.AceptarMensaje());
    Vista().BotonOrden(ID_ENTRENAR)->click();
    // The view's own buttons change within the click, with no need to attend the loop.
    EXPECT_FALSE(Vista().BotonOrden(ID_ENTRENAR)->isEnabled());
    EXPECT_TRUE(Vista().BotonOrden(ID_DETENER_FICTICIO)->isEnabled());
    ASSERT_TRUE(AtenderHasta([&] { return !automata.mensajes.empty(); }));
    EXPECT_EQ(TextosMensajes(), std::vector<QString>{"Terminado entrenamiento"});
    AtenderHasta([&] { return Vista().m_estado->text() == "Entrenamiento Finalizado"; });
    EXPECT_EQ(Vista().m_epoca->text(), "3 / 3");
    EXPECT_FALSE(Vista().BotonOrden(ID_DETENER_FICTICIO)->isEnabled());
    ventana->ActualizarComandos();
    // At 3 of 3 epochs there is nothing left to train, so the command stays off; a network stopped
    // early, as below, can go on.
    EXPECT_FALSE(ventana->Accion(ID_ENTRENAR)->isEnabled());

    // Otra red, detenida desde el menú.
    Nuevo("1000");
    // At 5 ms each, 1000 epochs take about five seconds, so an order given after the third arrives
    // long before the end.
    Documento(1).m_duracionEpoca = std::chrono::milliseconds(5);
    ASSERT_TRUE(ventana->EjecutarComando(ID_ENTRENAR));
    ASSERT_TRUE(AtenderHasta([&] { return Documento(1).EpocaActual() >= 3; }));
    ventana->ActualizarComandos();
    EXPECT_FALSE(ventana->Accion(ID_ENTRENAR)->isEnabled());
    EXPECT_TRUE(ventana->Accion(ID_DETENER_FICTICIO)->isEnabled());
    ASSERT_TRUE(ventana->EjecutarComando(ID_DETENER_FICTICIO));
    AtenderHasta([&] { return Vista(1).m_estado->text() == "Entrenamiento Detenido"; });
    EXPECT_TRUE(Vista(1).BotonOrden(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(Vista(1).BotonOrden(ID_DETENER_FICTICIO)->isEnabled());
    // Proves that Detener cut the run short, rather than the run ending by itself.
    EXPECT_LT(Documento(1).EpocaActual(), 1000u);
}

// El trabajador postó WM_TRAINING_FINISHED antes de su último refresco: la
// caja del final sale con la vista ya al día, no con "Entrenando...".
TEST_F(Ventanas, LaCajaDelFinalSaleSobreLaVistaAlDia)
{
    // No training thread runs here: the test plays the worker, which fixes the order of the
    // messages instead of leaving it to chance.
    Nuevo("3");
    Documento().FijarEstado("Entrenando...");
    Documento().FijarEpoca(2);
    // Leaves the view on purpose with the old text, at epoch 2, so that a box opened too early
    // would be caught showing it.
    Vista().RecibirMensaje(WM_TRAINING_REFRESH);
    ASSERT_EQ(Vista().m_estado->text(), "Entrenando...");

    // El final del trabajador, con sus dos mensajes en su orden.
    Documento().FijarEpoca(3);
    Documento().FijarEstado("Entrenamiento Finalizado");
    BucleMensajes::Instancia().Postar(Vista().Handle(), WM_TRAINING_FINISHED);
    BucleMensajes::Instancia().Postar(Vista().Handle(), WM_TRAINING_REFRESH);
    QString estado, epoca;
    // The labels are read while the box is open. Read after it closes they would prove nothing,
    // because the pending refresh would have updated them by then.
    automata.Encolar([&](QWidget* modal) {
        estado = Vista().m_estado->text();
        epoca = Vista().m_epoca->text();
        automata.AceptarMensaje()(modal);
    });
    ASSERT_TRUE(AtenderHasta([&] { return !automata.mensajes.empty(); }));
    EXPECT_EQ(TextosMensajes(), std::vector<QString>{"Terminado entrenamiento"});
    EXPECT_EQ(estado, "Entrenamiento Finalizado");
    EXPECT_EQ(epoca, "3 / 3");
}

// Un trabajador muestra un mensaje justo cuando la interfaz espera en
// Detener, y otro desde su propio hilo con la interfaz libre: ninguno se bloquea.
TEST_F(Ventanas, MensajesDelTrabajadorSinBloqueo)
{
    Nuevo("1000");
    // Makes the worker show a message as it ends, just when the interface thread is waiting for
    // it. Widgets belong to the interface thread, so a plain wait would leave each waiting for the
    // other.
    Documento().m_mensajeAlFinal = true;
    Documento().m_duracionEpoca = std::chrono::milliseconds(5);
    ventana->EjecutarComando(ID_ENTRENAR);
    ASSERT_TRUE(AtenderHasta([&] { return Documento().EpocaActual() >= 1; }));
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_DETENER_FICTICIO);
    // Checked with no loop attended in between: when the command returns the thread is already
    // gone.
    EXPECT_FALSE(Documento().HayHilo());
    ASSERT_EQ(TextosMensajes(), std::vector<QString>{"Entrenamiento finalizado"});
    EXPECT_EQ(automata.mensajes[0].titulo, "ficticio");

    Nuevo("10");
    Documento(1).m_fallarPreparacion = true;
    automata.Encolar(automata.AceptarMensaje());
    ventana->EjecutarComando(ID_ENTRENAR);
    // The count includes the message of the first document, so 2 means one new message.
    ASSERT_TRUE(AtenderHasta([&] { return automata.mensajes.size() == 2; }));
    EXPECT_EQ(automata.mensajes[1].texto, "Error en apertura del fichero de datos.");
    ventana->ActualizarComandos();
    EXPECT_FALSE(ventana->Accion(ID_ENTRENAR)->isEnabled());
    // After the failed preparation Entrenar stays off until Detener runs; that is what makes the
    // document trainable again.
    ventana->EjecutarComando(ID_DETENER_FICTICIO);
    ventana->ActualizarComandos();
    EXPECT_TRUE(ventana->Accion(ID_ENTRENAR)->isEnabled());
}

TEST_F(Ventanas, CerrarUnDocumentoQueEntrena)
{
    Nuevo("1000");
    Documento().m_duracionEpoca = std::chrono::milliseconds(5);
    ventana->EjecutarComando(ID_ENTRENAR);
    ASSERT_TRUE(AtenderHasta([&] { return Documento().EpocaActual() >= 2; }));

    // Cancelar lo deja abierto y entrenando; No lo cierra tras detenerlo.
    automata.Encolar(automata.PulsarBotonMensaje("Cancelar"));
    ventana->EjecutarComando(ID_ARCHIVO_CERRAR);
    // The condition is true at once, so this only attends what is pending: a close that had been
    // left in the queue would act now, before the frame is counted.
    AtenderHasta([] { return true; });
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_TRUE(Documento().Entrenando());
    automata.Encolar(automata.PulsarBotonMensaje("No"));
    ventana->EjecutarComando(ID_ARCHIVO_CERRAR);
    ASSERT_TRUE(AtenderHasta([&] { return ventana->Marcos().empty(); }));
    // One question per attempt. No SetModifiedFlag is called in this test: having trained is
    // enough to be asked.
    ASSERT_EQ(automata.mensajes.size(), 2u);
    EXPECT_EQ(automata.mensajes[1].texto, "¿Desea guardar los cambios efectuados en Ficticio 1?");
    EXPECT_EQ(automata.mensajes[1].botones, 3);
}

TEST_F(Ventanas, SalirPreguntaPorLosDocumentosCambiados)
{
    Nuevo("4");
    Nuevo("5");
    // Only the second document is marked. A new one does not count as changed, so the first closes
    // without a question.
    Documento(1).SetModifiedFlag();
    automata.Encolar(automata.PulsarBotonMensaje("Cancelar"));
    // True says that the command was attended, not that the program ended; the window still being
    // visible is what shows that Cancel stopped the exit.
    ASSERT_TRUE(ventana->EjecutarComando(ID_SALIR));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->Marcos().size(), 2u);

    // "Sí" sin fichero pide el nombre y guarda antes de salir.
    automata.Encolar(automata.PulsarBotonMensaje("Sí"));
    automata.Encolar(automata.ResponderFichero(carpeta.Ruta("salida.fict")));
    ASSERT_TRUE(ventana->EjecutarComando(ID_SALIR));
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(ventana->Marcos().empty());
    EXPECT_EQ(LeerFichero(carpeta.Ruta("salida.fict")), BytesU32(0) + BytesU32(5));
    ASSERT_EQ(automata.mensajes.size(), 2u); // sólo el documento cambiado pregunta
    EXPECT_EQ(automata.mensajes[1].texto, "¿Desea guardar los cambios efectuados en Ficticio 2?");
}

TEST_F(Ventanas, AyudaEnElTema102YAcercaDe)
{
    // The help folder has not been created yet, so the first request ends in a message that names
    // the missing file.
    automata.Encolar(automata.AceptarMensaje());
    ASSERT_TRUE(ventana->EjecutarComando(ID_TEMAS_AYUDA));
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto.toStdString(),
              "No se encuentra el fichero de ayuda \"" + FicheroTema(carpeta.Ruta("ayuda"), 102) + "\".");

    std::filesystem::create_directories(carpeta.Ruta("ayuda"));
    EscribirFichero(FicheroTema(carpeta.Ruta("ayuda"), 102), "<html><body><h1>Contenido</h1></body></html>");
    // Same command with the file in place: no answer is queued, since the help window is not modal
    // and no message should appear.
    ventana->EjecutarComando(ID_TEMAS_AYUDA);
    ASSERT_NE(ventana->VentanaAyuda(), nullptr);
    EXPECT_TRUE(ventana->VentanaAyuda()->isVisible());
    EXPECT_TRUE(ventana->VentanaAyuda()->toPlainText().contains("Contenido"));

    QStringList textos;
    // Collects the title and then the labels in child order, skipping those without text. The
    // button has to be pressed here, or the command would never return.
    automata.Encolar([&](QWidget* modal) {
        textos << modal->windowTitle();
        for (QLabel* etiqueta : modal->findChildren<QLabel*>())
            if (!etiqueta->text().isEmpty())
                textos << etiqueta->text();
        for (QPushButton* boton : modal->findChildren<QPushButton*>())
            if (boton->text() == "Aceptar")
                boton->click();
    });
    ventana->EjecutarComando(ID_ACERCA_DE);
    EXPECT_EQ(textos, (QStringList{"Acerca de FICTICIO...", "Aplicación FICTICIO. Versión 1.0",
                                   "Programa de prueba.",
                                   "Software libre bajo la licencia GPL-3.0 o posterior (GNU GPL versión 3 o "
                                   "cualquier versión posterior), sin ninguna garantía."}));
}

} // namespace

} // namespace redes

// pelca como programa de ventanas, en la plataforma sin pantalla: arranque
// sin documento, Nuevo con un campo rechazado, entrenar hasta el final con
// los textos y los gráficos de la vista, Detener, cerrar mientras entrena,
// cerrar todas, reabrir de la lista de recientes y verificar.

#include "qt/AutomataModal.h"
#include "qt/CerrarEntrenando.h"
#include "qt/ColorCerca.h"
#include "qt/ComprobacionGraficas.h"
#include "qt/DetallesMatriz.h"
#include "qt/VentanaBajoPrueba.h"

#include "common/CConjuntoDatos.h"
#include "pelca/CDatosEntrenamientoDlg.h"
#include "pelca/CResultadosVerificacionDlg.h"
#include "pelca/COndalDoc.h"
#include "tests/pelca/AccesoPerceptron.h"
#include "pelca/CVerificarRedDlg.h"
#include "pelca/qt/COndalView.h"
#include "pelca/qt/DescripcionPelca.h"
#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaGraficas.h"
#include "shell/qt/Ayuda.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace redes::pelca {

namespace {

using D = CDatosEntrenamientoDlg;
using V = COndalView;

constexpr int ID_CERRAR_TODAS = 32777;

// Gives each test a main window, an empty settings store and a temporary working folder. Modal
// dialogs are answered by automata from a queue, so a test queues its answers, in the order the
// dialogs will appear, before running the command that opens them. ventana is declared after
// carpeta, descripcion and automata and is therefore destroyed before them.
class VentanaPelca : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QSettings outlives the process: without this, whatever an earlier run stored would still
        // be there when Arrancar creates the window.
        QSettings("Local AppWizard-Generated Applications", "pelca").clear();
        // HPELCA.TXT se escribe en la carpeta de trabajo.
        m_carpetaAnterior = std::filesystem::current_path();
        // The working folder belongs to the whole process, so the previous one is kept first and
        // TearDown puts it back for the tests that follow.
        std::filesystem::current_path(carpeta.Base());
        Arrancar();
    }

    void TearDown() override
    {
        // Closing comes first, while automata still exists to answer and the temporary folder is
        // still the working one.
        CerrarVentana(ventana, automata);
        std::filesystem::current_path(m_carpetaAnterior);
    }

    // Separate from SetUp so that a test can start the program a second time on the settings left
    // by the first.
    void Arrancar() { ArrancarVentana(ventana, descripcion); }

    // La forma de una red nueva: escribe los campos dados y pulsa OK.
    static AutomataModal::Respuesta Rellenar(std::map<int, QString> campos)
    {
        // The fields are captured by value because the answer runs later, when the dialog opens
        // and the caller's map may be gone. Fields that are not in the map keep what the dialog
        // shows. A failed ASSERT leaves only this lambda, not the test.
        return [campos](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            ASSERT_EQ(forma->windowTitle(), "Nuevo PELCA: Datos de entrenamiento");
            for (const auto& [id, texto] : campos)
                static_cast<QLineEdit*>(forma->Control(id))->setText(texto);
            static_cast<QPushButton*>(forma->Control(IDOK))->click();
        };
    }

    static std::map<int, QString> Iris(const QString& epocas = "100", const QString& error = "0.7")
    {
        // The number of hidden neurons is not given, so the dialog's own value stays: these
        // networks come out as 4 - 40 - 3.
        return {{D::IDC_FICHERO_ENTRENAMIENTO, QString::fromStdString(DatoCompartido("iris-entrenamiento.txt"))},
                {D::IDC_FICHERO_VERIFICACION, QString::fromStdString(DatoCompartido("iris-verificacion.txt"))},
                {D::IDC_MAX_EPOCAS, epocas},
                {D::IDC_ERROR_MAXIMO, error}};
    }

    void Nuevo(std::map<int, QString> campos)
    {
        // Queued before the command, since the dialog is modal and has to be answered while the
        // command is still running. A failed ASSERT here returns to the test, which goes on.
        automata.Encolar(Rellenar(std::move(campos)));
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    }

    COndalDoc& Documento(std::size_t i = 0)
    {
        // i is a position in the list of open windows, not the number in the title: once Pelca 1
        // and Pelca 3 are closed, Documento() is Pelca 2. The cast is unchecked and relies on the
        // program creating only pelca documents.
        return static_cast<COndalDoc&>(ventana->Marcos().at(i)->Documento());
    }
    COndalView& Vista(std::size_t i = 0) { return *static_cast<COndalView*>(ventana->Marcos().at(i)->Vista()); }
    QPushButton* Boton(int id, std::size_t i = 0)
    {
        // The button is found by its caption, and an id other than ID_ENTRENAR is taken as
        // Detener. If the view has no such button the result is null, which the callers use
        // without checking.
        for (QPushButton* boton : Vista(i).findChildren<QPushButton*>())
            if (boton->text() == (id == ID_ENTRENAR ? "Entrenar" : "Detener"))
                return boton;
        return nullptr;
    }

    // Entrena hasta que la ejecución acaba por su condición.
    void EntrenarHastaElFinal(std::size_t i = 0)
    {
        // The final message appears when training ends by itself, so its answer must be waiting
        // before the click.
        automata.Encolar(automata.AceptarMensaje());
        Boton(ID_ENTRENAR, i)->click();
        // Both conditions are needed: the worker may have finished while its final message has yet
        // to be shown and answered.
        ASSERT_TRUE(AtenderHasta([&] { return !Documento(i).TrabajadorActivo() && automata.Pendientes() == 0; }));
        AtenderHasta([] { return true; });
    }

    CarpetaTemporal carpeta;
    DescripcionPrograma descripcion = DescripcionPelca(carpeta.Ruta("ayuda"));
    AutomataModal automata;
    std::unique_ptr<CVentanaPrincipal> ventana;

private:
    std::filesystem::path m_carpetaAnterior;
};

TEST_F(VentanaPelca, ArrancaSinDocumentoYCreaConUnCampoRechazado)
{
    EXPECT_TRUE(ventana->Marcos().empty());
    EXPECT_EQ(ventana->windowTitle(), "Perceptrón Multicapa");
    QStringList menus;
    for (QAction* accion : ventana->menuBar()->actions())
        menus << accion->text();
    EXPECT_EQ(menus, (QStringList{"&Archivo", "&Ver", "Ay&uda"}));

    // 0 neuronas ocultas: mensaje del intervalo y el foco sigue en el campo.
    std::map<int, QString> campos = Iris();
    campos[D::IDC_OCULTAS] = "0";
    QWidget* conFoco = nullptr;
    QWidget* campoOcultas = nullptr;
    // Three answers for a single command: the form with the 0, the error message, and the form
    // again. The last one may capture locals by reference because it runs inside EjecutarComando,
    // before this function ends.
    automata.Encolar(Rellenar(campos));
    automata.Encolar(automata.AceptarMensaje());
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        conFoco = forma->focusWidget();
        campoOcultas = forma->Control(D::IDC_OCULTAS);
        // Lo escrito sigue ahí; se corrige sólo el campo rechazado.
        EXPECT_EQ(static_cast<QLineEdit*>(forma->Control(D::IDC_MAX_EPOCAS))->text(), "100");
        EXPECT_EQ(static_cast<QLineEdit*>(forma->Control(D::IDC_FACTOR_MOMENTO))->text(), "0.9");
        // Called at once on the open form instead of being queued. It rewrites only the hidden
        // count, so accepting the form also proves that the other fields kept their values.
        Rellenar({{D::IDC_OCULTAS, "40"}})(modal);
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    // Only the addresses are compared. The dialog is already closed, so neither pointer may be
    // dereferenced here.
    EXPECT_EQ(conFoco, campoOcultas);
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 128.");
    EXPECT_EQ(automata.mensajes[0].titulo, "pelca");

    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(ventana->windowTitle(), "Perceptrón Multicapa - Pelca 1");
    const COndalView& vista = Vista();
    // With no epoch recorded, the epoch and both errors read "n/a", while the hit rate and the
    // state are empty. The parameters are shown with five decimals, so the 0.7 typed in the form
    // reads 0.70000.
    const std::pair<int, QString> textos[] = {
        {V::IDC_ESTRUCTURA, "(4 - 40 - 3)"}, {V::IDC_FACTOR_APRENDIZAJE, "0.10000"},
        {V::IDC_FACTOR_MOMENTO, "0.90000"},  {V::IDC_ERROR_MAXIMO_MUESTRA, "0.70000"},
        {V::IDC_EPOCA, "n/a"},               {V::IDC_ERROR_MAXIMO, "n/a"},
        {V::IDC_ERROR_TOTAL, "n/a"},         {V::IDC_ACIERTOS, ""},
        {V::IDC_ESTADO, ""},
        {V::IDC_FICHERO_ENTRENAMIENTO, QString::fromStdString(DatoCompartido("iris-entrenamiento.txt"))},
    };
    for (const auto& [id, texto] : textos)
        EXPECT_EQ(vista.Texto(id), texto) << id;
    EXPECT_TRUE(Boton(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(Boton(ID_DETENER_PELCA)->isEnabled());
    EXPECT_TRUE(vista.Grafico(V::IDC_GRAFICO_ERROR_TOTAL)->isHidden());
    // The states of the menu actions are brought up to date before they are read. The history
    // cannot be saved yet because there are no epochs; the weights can, since a new network
    // already has them.
    ventana->ActualizarComandos();
    EXPECT_TRUE(ventana->Accion(V::ID_VERIFICAR)->isEnabled());
    EXPECT_TRUE(ventana->Accion(V::ID_GUARDAR_PESOS)->isEnabled());
    EXPECT_FALSE(ventana->Accion(V::ID_GUARDAR_HISTORIAL)->isEnabled());
}

TEST_F(VentanaPelca, EntrenaHastaElFinalConTextosYGraficos)
{
    Nuevo(Iris("100", "0.7"));
    EntrenarHastaElFinal();
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Terminado entrenamiento");

    const COndalDoc& doc = Documento();
    const COndalView& vista = Vista();
    const std::uint32_t n = doc.EpocasRegistradas();
    // The curve checks below read the values at n - 1 and n - 2, so a run of a single epoch would
    // index before the start of the history.
    ASSERT_GE(n, 2u);
    const double m = Contenido(doc).m_historialErrorMaximo.m_pValores[n - 1];
    const double a = Contenido(doc).m_historialAciertos.m_pValores[n - 1];
    const double t = Contenido(doc).m_historialErrorTotal.m_pValores[n - 1];
    EXPECT_EQ(vista.Texto(V::IDC_EPOCA).toStdString(), FormatoC("%u / 100", n));
    // Al límite sin el objetivo el estado dice "Detenido".
    EXPECT_EQ(vista.Texto(V::IDC_ESTADO), doc.Finalizado() ? "Entrenamiento Finalizado" : "Entrenamiento Detenido");
    // Training that nobody stops has two ways to end: the target was met or the 100 epochs ran
    // out. The test accepts both because which one happens depends on the initial weights.
    EXPECT_TRUE(doc.Finalizado() || n == 100u);
    EXPECT_EQ(vista.Texto(V::IDC_ERROR_MAXIMO).toStdString(), FormatoC("%f", m));
    // The width of 7 is a minimum that includes the point: 96 gives "96.0000%" and 8 gives "
    // 8.0000%", with a leading space.
    EXPECT_EQ(vista.Texto(V::IDC_ACIERTOS).toStdString(), FormatoC("%7.4f%%", a));
    EXPECT_EQ(vista.Texto(V::IDC_ERROR_TOTAL).toStdString(), FormatoC("%f", t));
    // With the run ended by its own condition there is nothing to resume, so Entrenar is disabled
    // too, unlike after Detener.
    EXPECT_FALSE(Boton(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(Boton(ID_DETENER_PELCA)->isEnabled());
    // The check that the total error chart is visible is made for a last value under 8; a larger
    // one stops the test here.
    ASSERT_LT(t, 8.0);
    EXPECT_FALSE(vista.Grafico(V::IDC_GRAFICO_ERROR_TOTAL)->isHidden());

    // Un píxel de cada curva en el medio de su último tramo, y los ejes y
    // la referencia, en las posiciones que dan las fórmulas.
    using C = CurvaHistorial;
    const auto Altura = [](C curva, double valor) { return AlturaCurva(curva, valor, kReglasCurvasPelca); };
    // The last column is the height of the reference line in logical units. With the target 0.7,
    // the maximum error has 50 × 0.7 = 35 and the total error 12.5 × 0.7 = 8.75, truncated to 8.
    // The hit rate line stays at 50 whatever the target.
    const struct {
        int id;
        std::int64_t yAnterior, y;
        QColor color;
        std::int64_t referencia;
    } graficos[] = {
        {V::IDC_GRAFICO_ERROR_MAXIMO, Altura(C::ErrorMaximo, Contenido(doc).m_historialErrorMaximo.m_pValores[n - 2]),
         Altura(C::ErrorMaximo, m), QColor(125, 255, 50), 35},
        {V::IDC_GRAFICO_ACIERTOS, Altura(C::Aciertos, Contenido(doc).m_historialAciertos.m_pValores[n - 2]),
         Altura(C::Aciertos, a), QColor(255, 0, 255), 50},
        {V::IDC_GRAFICO_ERROR_TOTAL, Altura(C::ErrorTotal, Contenido(doc).m_historialErrorTotal.m_pValores[n - 2]),
         Altura(C::ErrorTotal, t), QColor(0, 255, 255), 8},
    };
    for (const auto& g : graficos) {
        const CControlGrafico* control = vista.Grafico(g.id);
        const QImage& imagen = control->Imagen();
        const MapeoLogico mapeo = MapeoGraficoPelca(control->width(), control->height(), 100);
        // An epoch takes 100 logical units and the first one is at 0, so the last is at 100·(n −
        // 1) and its segment starts 100 before. In a control 171 pixels wide, with 11100 units
        // across, that segment covers about a pixel and a half.
        const std::int64_t x = 100 * (n - 1);
        const int px = static_cast<int>((mapeo.DispositivoX(x - 100) + mapeo.DispositivoX(x)) / 2);
        const int py = static_cast<int>((mapeo.DispositivoY(g.yAnterior) + mapeo.DispositivoY(g.y)) / 2);
        // Un tramo casi vertical no pasa por el punto medio redondeado: se busca en su columna.
        bool curva = false;
        for (std::int64_t y = std::min(g.yAnterior, g.y); y <= std::max(g.yAnterior, g.y) && !curva; ++y)
            curva = ColorCerca(imagen, px, static_cast<int>(mapeo.DispositivoY(y)), g.color);
        EXPECT_TRUE(curva || ColorCerca(imagen, px, py, g.color)) << g.id;
        // Fondo oscuro al pie del eje vertical, por fuera del origen.
        EXPECT_EQ(imagen.pixelColor(2, static_cast<int>(mapeo.DispositivoY(50))), QColor(25, 25, 25)) << g.id;
        // Eje vertical blanco desde el origen.
        int blancos = 0;
        for (std::int64_t y = 1; y < 100; ++y)
            blancos += imagen.pixelColor(static_cast<int>(mapeo.DispositivoX(0)),
                                         static_cast<int>(mapeo.DispositivoY(y))) == QColor(Qt::white);
        EXPECT_GT(blancos, 0) << g.id;
        // Eje horizontal blanco de 0 a 100·M (la etiqueta opaca puede tapar su final).
        int blancosEje = 0;
        // Takes one point per epoch, 100 in all, and asks for more than half in white, which
        // leaves room for what is drawn over the axis.
        for (std::int64_t xEje = 0; xEje < 10000; xEje += 100)
            blancosEje += imagen.pixelColor(static_cast<int>(mapeo.DispositivoX(xEje)),
                                            static_cast<int>(mapeo.DispositivoY(0))) == QColor(Qt::white);
        EXPECT_GT(blancosEje, 50) << g.id;
        // Referencia amarilla raya-punto-punto a su altura.
        int amarillos = 0;
        // The whole row is scanned because a dashed line has gaps: a single chosen column could
        // fall in one of them.
        for (int columna = 0; columna < imagen.width(); ++columna)
            amarillos += imagen.pixelColor(columna, static_cast<int>(mapeo.DispositivoY(g.referencia))) ==
                         QColor(255, 255, 0);
        EXPECT_GT(amarillos, 0) << g.id;
    }
    ventana->ActualizarComandos();
    EXPECT_TRUE(ventana->Accion(V::ID_GUARDAR_HISTORIAL)->isEnabled());
}

// Un fichero de entrenamiento grande, para que la ejecución dure.
std::map<int, QString> IrisLargo(const CarpetaTemporal& carpeta)
{
    const std::string iris = LeerFichero(DatoCompartido("iris.txt"));
    std::string largo;
    // The added newline keeps the last sample of one copy apart from the first of the next, even
    // if the file does not end in one.
    for (int i = 0; i < 20; ++i)
        largo += iris + "\n";
    EscribirFichero(carpeta.Ruta("largo.txt"), largo);
    // An error cannot be below 0, so with this target the run ends only at the 400 epochs or when
    // it is stopped. The 128 hidden neurons, the highest number the form accepts, make each epoch
    // slower.
    return {{D::IDC_FICHERO_ENTRENAMIENTO, QString::fromStdString(carpeta.Ruta("largo.txt"))},
            {D::IDC_FICHERO_VERIFICACION, QString::fromStdString(carpeta.Ruta("largo.txt"))},
            {D::IDC_OCULTAS, "128"},
            {D::IDC_MAX_EPOCAS, "400"},
            {D::IDC_ERROR_MAXIMO, "0"}};
}

TEST_F(VentanaPelca, DetenerYReanudar)
{
    Nuevo(IrisLargo(carpeta));
    Boton(ID_ENTRENAR)->click();
    EXPECT_FALSE(Boton(ID_ENTRENAR)->isEnabled());
    EXPECT_TRUE(Boton(ID_DETENER_PELCA)->isEnabled());
    // The text reaches the view while messages are being served, so the test must attend to them
    // and not just look once after the click.
    ASSERT_TRUE(AtenderHasta([&] { return Vista().Texto(V::IDC_ESTADO) == "Entrenando..."; }));
    Boton(ID_DETENER_PELCA)->click();
    // The click does not return until the worker has ended, so no wait is needed before this
    // check.
    EXPECT_FALSE(Documento().HayHilo());
    // The result of the wait is ignored on purpose: if time runs out, the next line fails and
    // shows the text that was there.
    AtenderHasta([&] { return Vista().Texto(V::IDC_ESTADO) == "Entrenamiento Detenido"; });
    EXPECT_EQ(Vista().Texto(V::IDC_ESTADO), "Entrenamiento Detenido");
    const std::uint32_t detenida = Documento().EpocasEntrenadas();
    EXPECT_GE(detenida, 1u);
    EXPECT_LT(detenida, 400u);
    EXPECT_EQ(Vista().Texto(V::IDC_EPOCA).toStdString(), FormatoC("%u / 400", detenida));
    EXPECT_TRUE(Boton(ID_ENTRENAR)->isEnabled());
    EXPECT_FALSE(Boton(ID_DETENER_PELCA)->isEnabled());
    EXPECT_TRUE(automata.mensajes.empty()); // Detener no avisa de final

    // Entrenar otra vez sigue desde la época en que quedó.
    ASSERT_TRUE(ventana->EjecutarComando(ID_ENTRENAR));
    // Waiting for more epochs than before makes sure that the resumed run has completed at least
    // one before it is stopped again.
    ASSERT_TRUE(AtenderHasta([&] { return Documento().EpocasRegistradas() > detenida; }));
    ASSERT_TRUE(ventana->EjecutarComando(ID_DETENER_PELCA));
    EXPECT_GT(Documento().EpocasEntrenadas(), detenida);
}

TEST_F(VentanaPelca, LasGraficasSiguenElEntrenamientoYSeVenEnterasAlDetener)
{
    std::map<int, QString> campos = IrisLargo(carpeta);
    // A target that is not zero, so that the legend has a recognisable value to show: "Objetivo:
    // 0.05".
    campos[D::IDC_ERROR_MAXIMO] = "0.05";
    Nuevo(campos);
    QPushButton* graficas = BotonGraficasSinTapar(Vista());
    ASSERT_NE(graficas, nullptr);
    graficas->click();
    CVentanaGraficas* ventanaGraficas = Vista().VentanaGraficas();
    ASSERT_NE(ventanaGraficas, nullptr);
    CGraficaHistorial& grafica = ventanaGraficas->Grafica();
    EXPECT_EQ(Leyenda(grafica), (QStringList{"Error máximo", "Error total", "Aciertos (%)", "Objetivo: 0.05"}));

    // En marcha, cada lectura trae las épocas nuevas.
    Boton(ID_ENTRENAR)->click();
    // The chart is refreshed by hand in each turn, so the wait does not depend on when its own
    // timer fires.
    ASSERT_TRUE(AtenderHasta([&] {
        ventanaGraficas->Actualizar();
        return grafica.EjeEpocas().maximo >= 3;
    }));
    // Ampliada, las épocas nuevas no la mueven.
    grafica.AmpliarRectangulo(grafica.chart()->plotArea().adjusted(10, 10, -200, -10));
    const RangoEje ampliada = grafica.EjeEpocas();
    const std::uint32_t vistas = Documento().EpocasRegistradas();
    // Waits for at least two more epochs, so that the refresh has new data and an unchanged axis
    // means that the zoom was respected.
    ASSERT_TRUE(AtenderHasta([&] { return Documento().EpocasRegistradas() > vistas + 1; }));
    ventanaGraficas->Actualizar();
    EXPECT_EQ(grafica.EjeEpocas(), ampliada);

    // Detenida, se ve entera. Mientras Detener espera al trabajador las
    // ventanas se siguen pintando, y el temporizador de la gráfica puede
    // haberla redibujado ya: entonces esta lectura no tiene nada nuevo. Tras
    // ella, lo dibujado es lo último publicado, que ya no cambia.
    Boton(ID_DETENER_PELCA)->click();
    ASSERT_FALSE(Documento().HayHilo());
    ventanaGraficas->Actualizar();
    EXPECT_FALSE(ventanaGraficas->Actualizar());
    EXPECT_FALSE(grafica.Ampliada());
    EXPECT_EQ(grafica.EjeEpocas().maximo, Documento().EpocasEntrenadas());
    ComprobarGraficaDelHistorial(grafica, Documento());
}

TEST_F(VentanaPelca, CerrarUnDocumentoQueEntrena)
{
    Nuevo(IrisLargo(carpeta));
    Boton(ID_ENTRENAR)->click();
    // With one epoch recorded the worker is known to be under way, so the close really happens
    // during training.
    ASSERT_TRUE(AtenderHasta([&] { return Documento().EpocasRegistradas() >= 1; }));
    automata.Encolar(automata.PulsarBotonMensaje("No"));
    ventana->EjecutarComando(ID_ARCHIVO_CERRAR);
    // Closing is judged by the list of windows becoming empty while messages are served, not by
    // what the command returns.
    ASSERT_TRUE(AtenderHasta([&] { return ventana->Marcos().empty(); }));
    // The question about saving is the only message: a run cut short by closing does not announce
    // its end.
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "¿Desea guardar los cambios efectuados en Pelca 1?");
}

TEST_F(VentanaPelca, CerrarTodasMientrasEntrenanTres)
{
    for (int i = 0; i < 3; ++i)
        Nuevo(IrisLargo(carpeta));
    // Only the three documents are prepared here. The sequence itself is in a helper that receives
    // the window, the answer queue and the values that belong to pelca.
    ProbarCerrarTodasEntrenando({*ventana, automata, descripcion, "HPELCA.TXT", "%\r\n\r\n"},
                                carpeta.Ruta("guardada.pelca"));
}

TEST_F(VentanaPelca, SalirMientrasEntrenanDos)
{
    for (int i = 0; i < 2; ++i)
        Nuevo(IrisLargo(carpeta));
    ProbarSalirEntrenando({*ventana, automata, descripcion, "HPELCA.TXT", "%\r\n\r\n"},
                          carpeta.Ruta("guardada.pelca"));
}

TEST_F(VentanaPelca, CerrarTodasYReabrirDeLaListaDeRecientes)
{
    Nuevo(Iris());
    Nuevo(Iris());
    Nuevo(Iris());
    const std::string ruta = carpeta.Ruta("primera.pelca");
    QStringList preguntas;
    auto responder = [&](int boton) {
        // boton is captured by value because the parameter no longer exists when the answer runs.
        // The rest is captured by reference and lives until the end of the test.
        return [&, boton](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            EXPECT_EQ(forma->windowTitle(), "Cerrar todas");
            preguntas << static_cast<QLabel*>(forma->Control(1036))->text();
            static_cast<QPushButton*>(forma->Control(boton))->click();
        };
    };
    // One answer per document, with the file dialog between the first and the second: OK saves
    // Pelca 1, Cancel leaves Pelca 2 open and button 1035 closes Pelca 3 without asking for a
    // file. Cancel does not end the round, since the third question still appears.
    automata.Encolar(responder(IDOK));
    automata.Encolar(automata.ResponderFichero(ruta));
    automata.Encolar(responder(IDCANCEL));
    automata.Encolar(responder(1035));
    ASSERT_TRUE(ventana->EjecutarComando(ID_CERRAR_TODAS));
    EXPECT_EQ(preguntas, (QStringList{"¿ Guardar cambios en Pelca 1 ?", "¿ Guardar cambios en Pelca 2 ?",
                                      "¿ Guardar cambios en Pelca 3 ?"}));
    ASSERT_EQ(automata.dialogosFichero.size(), 1u);
    EXPECT_EQ(automata.dialogosFichero[0].titulo, "Guardar Documento");
    EXPECT_EQ(automata.dialogosFichero[0].filtrosVisibles,
              (QStringList{"Ficheros PELCA (*.pelca)", "Todos los ficheros (*.*)"}));
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(Documento().GetTitle(), "Pelca 2");
    ASSERT_TRUE(std::filesystem::exists(ruta));

    // Otro arranque: la lista de recientes reabre la red guardada.
    Arrancar();
    ASSERT_EQ(ventana->Recientes().Rutas(), std::vector<std::string>{ruta});
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_RECIENTE_1));
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    EXPECT_EQ(Documento().GetTitle(), "primera.pelca");
    EXPECT_EQ(Vista().Texto(V::IDC_ESTRUCTURA), "(4 - 40 - 3)");
    // The network was saved before any training, so it comes back without history and ready to
    // train.
    EXPECT_EQ(Vista().Texto(V::IDC_EPOCA), "n/a");
    EXPECT_TRUE(Boton(ID_ENTRENAR)->isEnabled());
}

TEST_F(VentanaPelca, VerificarConSusDosDialogos)
{
    Nuevo(Iris());
    const std::string datos = DatoCompartido("iris-verificacion.txt");
    QStringList resultados;
    // The command opens two dialogs in a row, first the one that asks for the file and then the
    // results. Their texts are copied into resultados while the form is open, because its labels
    // cannot be relied on after it closes.
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        EXPECT_EQ(forma->windowTitle(), "Verificar red...");
        static_cast<QLineEdit*>(forma->Control(CVerificarRedDlg::IDC_FICHERO))->setText(QString::fromStdString(datos));
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        resultados << forma->windowTitle();
        for (int id : {CResultadosVerificacionDlg::IDC_FICHERO, CResultadosVerificacionDlg::IDC_MUESTRAS,
                       CResultadosVerificacionDlg::IDC_TASA_ACIERTOS, CResultadosVerificacionDlg::IDC_ERROR_TOTAL})
            resultados << static_cast<QLabel*>(forma->Control(id))->text();
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(V::ID_VERIFICAR));
    // The title and four labels. The size is asserted because the lines below index the list.
    ASSERT_EQ(resultados.size(), 5);
    EXPECT_EQ(resultados[0], "Resultados de Verificación");
    EXPECT_EQ(resultados[1].toStdString(), datos);
    // The file is read again on its own, so the sample count is compared with the data and not
    // with a fixed number.
    CConjuntoDatos conjunto(true, CConjuntoDatos::Variante::Supervisada);
    ASSERT_TRUE(conjunto.Leer(datos).valido);
    EXPECT_EQ(resultados[2].toStdString(), FormatoC("%u", conjunto.m_nMuestras));
    EXPECT_TRUE(resultados[3].endsWith(" %")) << resultados[3].toStdString();
    // Seven characters for the number, a space and the sign: "96.0000 %" has 9. A rate of 100
    // would have 10, so the check also expects at least one miss.
    EXPECT_EQ(resultados[3].size(), 9);            // "%7.4f %%"
    EXPECT_EQ(resultados[4].split('.').size(), 2); // "%8.6f"
    EXPECT_EQ(resultados[4].split('.')[1].size(), 6);
}

// «Detalles» en los resultados: la matriz de las 50 muestras, con los
// aciertos del diálogo en su diagonal y su misma línea de aciertos. El
// botón cabe en el diálogo sin tapar ningún otro control.
TEST_F(VentanaPelca, DetallesEnseñaLaMatrizDeConfusion)
{
    Nuevo(Iris());
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        static_cast<QLineEdit*>(forma->Control(CVerificarRedDlg::IDC_FICHERO))
            ->setText(QString::fromStdString(DatoCompartido("iris-verificacion.txt")));
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    QString tasa;
    VistaMatriz vista;
    // This answer works on the results dialog: it keeps the hit rate and checks the layout while
    // the controls exist. vista receives what the matrix shows, to be compared after the command
    // ends.
    EncolarDetalles(automata, vista, [&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        tasa = static_cast<QLabel*>(forma->Control(CResultadosVerificacionDlg::IDC_TASA_ACIERTOS))->text();
        // Only direct children, because geometry() is relative to the parent: rectangles of deeper
        // widgets would be in other coordinates and could not be compared.
        const QList<QWidget*> controles = forma->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const auto detalles = std::find_if(controles.begin(), controles.end(), [](QWidget* control) {
            auto* boton = qobject_cast<QPushButton*>(control);
            return boton != nullptr && boton->text() == "Detalles";
        });
        ASSERT_NE(detalles, controles.end());
        EXPECT_TRUE(forma->rect().contains((*detalles)->geometry()));
        for (QWidget* otro : controles) {
            if (otro == *detalles || !otro->isVisible())
                continue;
            EXPECT_FALSE(otro->geometry().intersects((*detalles)->geometry())) << otro->metaObject()->className();
        }
    });
    ASSERT_TRUE(ventana->EjecutarComando(V::ID_VERIFICAR));
    // An empty queue proves that all the expected dialogs did appear; without this, one that never
    // opened would go unnoticed.
    EXPECT_EQ(automata.Pendientes(), 0u);
    ASSERT_EQ(vista.cuentas.size(), 3u);
    int total = 0;
    int diagonal = 0;
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c) {
            // Each sample falls in exactly one cell, so the nine cells add up to the size of the
            // file, and those on the diagonal are the hits.
            total += vista.cuentas[f][c].toInt();
            diagonal += f == c ? vista.cuentas[f][c].toInt() : 0;
        }
    EXPECT_EQ(total, 50);
    // Rebuilds the rate from the diagonal with the dialog's format: 48 hits would give 48 × 100 /
    // 50 = 96, "96.0000 %".
    EXPECT_EQ(tasa.toStdString(), FormatoC("%7.4f %%", diagonal * 100.0 / 50));
    EXPECT_EQ(vista.aciertos, "Tasa Aciertos: " + tasa);
}

// El manual que se entrega: la orden de ayuda abre su tema 102, el
// contenido, y cada enlace del manual lleva a una página que existe.
TEST(ManualPelca, ContenidoYEnlaces)
{
    AutomataModal automata;
    // Uses the delivered manual and not the temporary folder of the other tests, so it does
    // without their fixture.
    CVentanaPrincipal ventana(DescripcionPelca(MANUAL_PELCA));
    ASSERT_TRUE(ventana.EjecutarComando(32779));
    ASSERT_NE(ventana.VentanaAyuda(), nullptr);
    EXPECT_TRUE(ventana.VentanaAyuda()->toPlainText().contains("Manual de pelca"));

    std::size_t paginas = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(MANUAL_PELCA)) {
        ++paginas;
        const QString texto = QString::fromStdString(LeerFichero(entrada.path().string()));
        // Each entry in the folder counts as a page and must have a heading, so a file of another
        // kind placed there would fail.
        EXPECT_TRUE(texto.contains("<h1>")) << entrada.path();
        // The capture stops at a quote or a #: "tema.htm#uso" gives "tema.htm", and a link within
        // the same page, "#uso", does not match because at least one character is required before
        // the #.
        static const QRegularExpression enlace(R"(href="([^"#]+))");
        for (auto it = enlace.globalMatch(texto); it.hasNext();) {
            const std::string destino = it.next().captured(1).toStdString();
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(MANUAL_PELCA) / destino))
                << entrada.path() << " → " << destino;
        }
    }
    // Without a minimum, an empty folder would pass, since the loop would have nothing to check.
    EXPECT_GE(paginas, 8u);
}

} // namespace

} // namespace redes::pelca

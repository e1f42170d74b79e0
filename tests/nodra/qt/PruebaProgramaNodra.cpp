// nodra entero en su ventana: menús del mapa, un mapa nuevo desde su
// diálogo, un entrenamiento que al terminar pregunta si continuar o
// reiniciar y deja el mapa etiquetado y pintado, y la marca del filtro en
// el menú.

#include "AutomataModal.h"
#include "ComprobacionGraficas.h"
#include "CerrarEntrenando.h"
#include "VentanaBajoPrueba.h"

#include "nodra/CNodraDoc.h"
#include "nodra/IdentificadoresNodra.h"
#include "nodra/qt/CNodraView.h"
#include "nodra/qt/CVentanaCapas.h"
#include "nodra/qt/DescripcionNodra.h"
#include "nodra/qt/DibujoMapa.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaGraficas.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace redes::nodra {

namespace {

// Separators are skipped, so the lists compared in the tests hold only real entries, in menu order
// and with their & mnemonics kept.
QStringList Textos(const QList<QAction*>& acciones)
{
    QStringList textos;
    for (QAction* accion : acciones)
        if (!accion->isSeparator())
            textos << accion->text();
    return textos;
}

// Each test runs against a freshly started main window with a temporary folder as current
// directory. Modal dialogs are answered by functions queued in automata, and an answer has to be
// queued before the command that opens its dialog, because the command does not return until the
// dialog closes.
class ProgramaNodra : public ::testing::Test {
protected:
    void SetUp() override
    {
        // El trabajador escribe HNODRA.txt en la carpeta actual.
        anterior = std::filesystem::current_path();
        // The current directory belongs to the whole process, so the old one is saved first and
        // put back in TearDown; otherwise later tests would inherit this folder.
        std::filesystem::current_path(carpeta.Ruta(""));
        ArrancarVentana(ventana, descripcion);
    }

    void TearDown() override
    {
        // The window closes while the temporary folder is still current, so a relative file name
        // used during closing resolves there.
        CerrarVentana(ventana, automata);
        std::filesystem::current_path(anterior);
    }

    // An ASSERT in a helper leaves only the helper, not the test. If CrearMapa fails, control
    // comes back here and the size check fails as well.
    void NuevoMapa()
    {
        // 4 rows by 6 columns and 3 epochs, with no verification file. The painting test repeats
        // the 4 and the 6 in its loops and its label index, so change them together.
        CrearMapa(DatoCompartido("iris-entrenamiento.txt"), "4", "6", "3", "");
        ASSERT_EQ(ventana->Marcos().size(), 1u);
    }

    // Mapa etiquetado desde su diálogo; con verificación si se da su fichero.
    void CrearMapa(const std::string& datos, const std::string& filas, const std::string& columnas,
                   const std::string& epocas, const std::string& verificacion)
    {
        // The answer runs later, inside EjecutarComando, and captures its strings by value.
        automata.Encolar([=](QWidget* modal) {
            auto& forma = *static_cast<CFormaDialogo*>(modal);
            // The cast is unchecked: the id must be that of a QLineEdit.
            const auto escribir = [&](int id, const std::string& texto) {
                static_cast<QLineEdit*>(forma.Control(id))->setText(QString::fromStdString(texto));
            };
            escribir(IDC_FICHERO_DATOS, datos);
            escribir(IDC_FILAS, filas);
            escribir(IDC_COLUMNAS, columnas);
            escribir(IDC_MAX_EPOCAS, epocas);
            // click() toggles the box and emits clicked, which setChecked would not. It turns
            // labelling on only because the box starts unticked.
            static_cast<QCheckBox*>(forma.Control(IDC_CON_ETIQUETADO))->click();
            if (!verificacion.empty()) {
                static_cast<QCheckBox*>(forma.Control(IDC_CON_VERIFICACION))->click();
                escribir(IDC_FICHERO_VERIFICACION, verificacion);
            }
            static_cast<QPushButton*>(forma.Control(IDOK))->click();
        });
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    }

    // Mapas grandes sobre muchas muestras, con verificación para que el
    // registro tenga sus bloques: cada ejecución dura mucho más que la prueba.
    void MapasQueDuran(int cuantos)
    {
        const std::string iris = LeerFichero(DatoCompartido("iris.txt"));
        std::string largo;
        for (int i = 0; i < 20; ++i)
            largo += iris + "\n";
        // The copies were joined with an extra newline, so the last sample of one cannot run into
        // the first of the next even if the source lacks a final line break.
        EscribirFichero(carpeta.Ruta("largo.txt"), largo);
        for (int i = 0; i < cuantos; ++i)
            CrearMapa(carpeta.Ruta("largo.txt"), "30", "30", "400", carpeta.Ruta("largo.txt"));
        // Each pass queues one dialog answer and uses it up, so the number of frames must equal
        // the number of maps asked for.
        ASSERT_EQ(ventana->Marcos().size(), static_cast<std::size_t>(cuantos));
    }

    // Doc and Vista reach the first frame only, and front() on an empty list is undefined, so call
    // them after a map has been created.
    CNodraDoc& Doc() const { return static_cast<CNodraDoc&>(ventana->Marcos().front()->Documento()); }
    CNodraView& Vista() const { return *static_cast<CNodraView*>(ventana->Marcos().front()->Vista()); }

    // Members are destroyed in reverse order: the window goes first, while the automaton, the
    // description and the folder still exist.
    CarpetaTemporal carpeta;
    std::filesystem::path anterior;
    DescripcionPrograma descripcion = DescripcionNodra();
    AutomataModal automata;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

TEST_F(ProgramaNodra, MenusDelMapa)
{
    NuevoMapa();
    ventana->ActualizarComandos();
    QStringList titulos;
    QMenu* nodra = nullptr;
    for (QAction* accion : ventana->menuBar()->actions()) {
        titulos << accion->text();
        if (accion->text() == "&NODRA")
            nodra = accion->menu();
    }
    EXPECT_EQ(titulos, (QStringList{"&Archivo", "&Ver", "Ven&tana", "&NODRA", "Ay&uda"}));
    // ASSERT rather than EXPECT, since the pointer is dereferenced next.
    ASSERT_NE(nodra, nullptr);
    EXPECT_EQ(Textos(nodra->actions()), (QStringList{"&Entrenar", "&Reentrenar...", "&Detener", "&Etiquetado",
                                                     "&Verificar...", "&Filtrar"}));
    // Mapa nuevo: se entrena; no se detiene, reentrena ni verifica; etiquetado con etiquetado.
    EXPECT_TRUE(ventana->Accion(ID_NODRA_ENTRENAR)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_NODRA_DETENER)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_NODRA_REENTRENAR)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_NODRA_VERIFICAR)->isEnabled());
    EXPECT_TRUE(ventana->Accion(ID_NODRA_ETIQUETADO_GLOBAL)->isEnabled());
    EXPECT_FALSE(ventana->Accion(ID_NODRA_GUARDAR_SALIDA)->isEnabled());
    EXPECT_TRUE(ventana->Accion(ID_NODRA_GUARDAR_PESOS)->isEnabled());
    EXPECT_EQ(ventana->Accion(ID_IMPRIMIR)->shortcut(), QKeySequence("Ctrl+P"));
}

TEST_F(ProgramaNodra, VerMapaYElBotonMapaAbrenLaVentanaDeCapas)
{
    // Sin mapa, la entrada está pero no se puede usar.
    ventana->ActualizarComandos();
    QMenu* ver = nullptr;
    for (QAction* accion : ventana->menuBar()->actions())
        if (accion->text() == "&Ver")
            ver = accion->menu();
    ASSERT_NE(ver, nullptr);
    EXPECT_EQ(Textos(ver->actions()), (QStringList{"Barra de &herramientas", "Barra de &estado", "&Gráficas", "&Mapa"}));
    EXPECT_FALSE(ventana->Accion(ID_NODRA_VER_MAPA)->isEnabled());

    NuevoMapa();
    // The layer window does not exist until it is first asked for.
    EXPECT_EQ(Vista().VentanaCapas(), nullptr);
    ASSERT_TRUE(ventana->EjecutarComando(ID_NODRA_VER_MAPA));
    CVentanaCapas* capas = Vista().VentanaCapas();
    ASSERT_NE(capas, nullptr);
    EXPECT_TRUE(capas->isVisible());
    EXPECT_EQ(capas->windowTitle(), "Nodra 1 - Mapa");
    // Closing must hide the window, not destroy it: the same pointer is compared and used again
    // after the button is clicked.
    capas->close();

    // El botón de la vista, bajo Entrenar, sin tapar ningún otro control ni
    // bajar del más bajo de ellos (la leyenda): el formulario no crece.
    QPushButton* boton = nullptr;
    for (QPushButton* b : Vista().findChildren<QPushButton*>())
        if (b->text() == "Mapa")
            boton = b;
    ASSERT_NE(boton, nullptr);
    int abajo = 0;
    // Direct children only, because geometry() is relative to the parent and rectangles from
    // deeper levels would not be comparable with the button's.
    for (QWidget* otro : Vista().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (otro == boton || !otro->isVisible())
            continue;
        EXPECT_FALSE(otro->geometry().intersects(boton->geometry())) << otro->metaObject()->className();
        abajo = std::max(abajo, otro->geometry().bottom());
    }
    // abajo holds the lowest bottom edge among the other visible controls, so the button may reach
    // it but not pass it.
    EXPECT_LE(boton->geometry().bottom(), abajo);
    boton->click();
    EXPECT_EQ(Vista().VentanaCapas(), capas);
    EXPECT_TRUE(capas->isVisible());
}

TEST_F(ProgramaNodra, EntrenamientoQueTerminaPreguntaYDejaElMapaPintado)
{
    NuevoMapa();
    QString pregunta;
    // pregunta is captured by reference; it outlives the wait below, in which the question is
    // answered.
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        pregunta = forma.windowTitle();
        static_cast<QPushButton*>(forma.Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_NODRA_ENTRENAR));
    // Training continues after the command returns. Events must be processed until both the
    // question has been answered and the worker has stopped.
    ASSERT_TRUE(AtenderHasta([&] { return automata.Pendientes() == 0 && !Doc().Entrenando(); }));
    EXPECT_EQ(pregunta, "Continuar - Reiniciar");
    EXPECT_TRUE(Doc().Finalizado());
    // Labels and class count are taken from one snapshot, so the colours expected below come from
    // a consistent pair.
    const InstantaneaEjecucion publicada = Doc().Instantanea();
    EXPECT_TRUE(publicada.cifras.etiquetado);

    // Alguna celda visible tiene el color de una clase.
    const QImage& mapa = Vista().Mapa()->Imagen();
    const MapeoLogico m = MapeoMapa(Vista().Ventana(), 0, 0, mapa.width(), mapa.height());
    int coloreadas = 0;
    for (std::uint32_t rr = 0; rr < 4; ++rr)
        for (std::uint32_t cc = 0; cc < 6; ++cc) {
            const RectanguloCelda r = CeldaVisible(rr, cc);
            // The sample point lies 10 logical units inside the lower left corner of a 140-unit
            // cell. For cell (2, 3), whose corner is at (490, 350), that is (500, 360), which m
            // then converts to pixels.
            const QColor pixel = mapa.pixelColor(int(m.DispositivoX(r.izquierda + 10)), int(m.DispositivoY(r.abajo + 10)));
            // Labels are stored row by row: cell (2, 3) is label 2 * 6 + 3 = 15. Visible and map
            // positions coincide because the whole map fits in the window.
            const std::int32_t etiqueta = publicada.etiquetas[rr * 6 + cc];
            EXPECT_EQ(pixel, ColorQt(CeldaDeEtiqueta(etiqueta, publicada.cifras.clases).relleno)) << rr << "," << cc;
            coloreadas += etiqueta >= 0 ? 1 : 0;
        }
    // Without this count the colour comparison would also pass on a map where no neuron had
    // received a class.
    EXPECT_GT(coloreadas, 0);
}

TEST_F(ProgramaNodra, LasGraficasDeUnMapaSoloTienenLosAciertos)
{
    CrearMapa(DatoCompartido("iris-entrenamiento.txt"), "4", "6", "5", DatoCompartido("iris-verificacion.txt"));
    automata.Encolar([](QWidget* modal) { // ¿continuar o reiniciar?
        static_cast<QPushButton*>(static_cast<CFormaDialogo*>(modal)->Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_NODRA_ENTRENAR));
    ASSERT_TRUE(AtenderHasta([&] { return automata.Pendientes() == 0 && !Doc().Entrenando(); }));
    QPushButton* graficas = BotonGraficasSinTapar(Vista());
    ASSERT_NE(graficas, nullptr);
    graficas->click();
    ASSERT_NE(Vista().VentanaGraficas(), nullptr);
    const CGraficaHistorial& grafica = Vista().VentanaGraficas()->Grafica();
    // One history entry per epoch: 5 epochs were requested.
    EXPECT_EQ(Doc().LongitudHistorial(), 5u);
    ComprobarGraficaDelHistorial(grafica, Doc());
    // La tasa guardada en tanto por uno se dibuja en tanto por ciento.
    const std::vector<QPointF> aciertos = PuntosDeLaCurva(grafica, CurvaHistorial::Aciertos);
    // Guards the access to index 4, the last of the five points.
    ASSERT_EQ(aciertos.size(), 5u);
    // A stored rate of 0.5 must be drawn at 50.
    EXPECT_EQ(aciertos[4].y(), Doc().HistorialAciertos(4) * 100);
    EXPECT_EQ(Leyenda(grafica), QStringList{"Aciertos (%)"});
    // isHidden() asks whether the box itself was hidden, whereas isVisible() would also depend on
    // its parents being shown.
    EXPECT_TRUE(Vista().VentanaGraficas()->CasillaLogaritmica()->isHidden());
}

TEST_F(ProgramaNodra, ElUltimoFiltroSeMarcaEnElMenu)
{
    NuevoMapa();
    // The form is cancelled, yet the filter must still end up marked: choosing the command is
    // enough.
    automata.Encolar([](QWidget* modal) { static_cast<CFormaDialogo*>(modal)->reject(); });
    ASSERT_TRUE(ventana->EjecutarComando(ID_NODRA_FILTRO_IDENTIDAD));
    ventana->ActualizarComandos();
    EXPECT_TRUE(ventana->Accion(ID_NODRA_FILTRO_IDENTIDAD)->isChecked());
    EXPECT_FALSE(ventana->Accion(ID_NODRA_FILTRO_POTENCIA)->isChecked());
}

TEST_F(ProgramaNodra, PresentacionPreliminarDelMapa)
{
    NuevoMapa();
    bool esPreliminar = false;
    automata.Encolar([&](QWidget* modal) {
        // The cast gives null for any other kind of dialog, so esPreliminar is true only if the
        // modal really was a print preview.
        auto* preliminar = qobject_cast<QPrintPreviewDialog*>(modal);
        esPreliminar = preliminar != nullptr;
        if (preliminar != nullptr)
            preliminar->reject();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_PRESENTACION_PRELIMINAR));
    EXPECT_TRUE(esPreliminar);
}

TEST_F(ProgramaNodra, CerrarTodasMientrasEntrenanTres)
{
    // The maps must still be training when the windows are closed. Small ones could finish first
    // and bring up the question about continuing, for which no answer is queued here.
    MapasQueDuran(3);
    ProbarCerrarTodasEntrenando({*ventana, automata, descripcion, "HNODRA.txt", " \r\n\r\n"},
                                carpeta.Ruta("guardado.nodra"));
}

TEST_F(ProgramaNodra, SalirMientrasEntrenanDos)
{
    MapasQueDuran(2);
    // HNODRA.txt is a relative name, found in the temporary folder thanks to SetUp.
    ProbarSalirEntrenando({*ventana, automata, descripcion, "HNODRA.txt", " \r\n\r\n"},
                          carpeta.Ruta("guardado.nodra"));
}

} // namespace

} // namespace redes::nodra

// La ventana de gráficas con el programa de prueba, en la plataforma sin
// pantalla: las órdenes de los menús (sólo con documento), una ventana por
// documento que muere con su vista, las curvas con sus tramos y la época
// sola, ampliar y restablecer, la escala logarítmica, la lectura exacta bajo
// el puntero, el seguimiento que sólo redibuja si algo cambió, y las
// imágenes PNG y SVG (en escala logarítmica, lo que se ve) y el CSV, también
// sin abrir la ventana.

#include "AutomataModal.h"
#include "ComprobacionGraficas.h"
#include "ProgramaFicticio.h"
#include "VentanaBajoPrueba.h"

#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"
#include "shell/NumeroExacto.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaGraficas.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/ExportacionGrafica.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/FicherosDiminutos.h"
#include "soporte/Soporte.h"

#include <QAction>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace redes {

namespace {

using C = CurvaHistorial;

const double kNan = std::nan("");

class Graficas : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings("Local AppWizard-Generated Applications", "ficticio").clear();
        ArrancarVentana(ventana, descripcion);
    }

    void TearDown() override { CerrarVentana(ventana, automata); }

    void Nuevo()
    {
        automata.Encolar([](QWidget* modal) {
            auto* forma = dynamic_cast<CFormaDialogo*>(modal);
            ASSERT_NE(forma, nullptr);
            static_cast<QLineEdit*>(forma->Control(ID_CAMPO_EPOCAS))->setText("10");
            static_cast<QPushButton*>(forma->Control(IDOK))->click();
        });
        ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));
    }

    CDocumentoPrueba& Documento() { return static_cast<CDocumentoPrueba&>(ventana->Marcos().at(0)->Documento()); }
    CVistaFormulario& Vista() { return *ventana->Marcos().at(0)->Vista(); }

    // Abre la ventana de gráficas del documento con Ver > Gráficas.
    CVentanaGraficas& AbrirGraficas()
    {
        EXPECT_TRUE(ventana->EjecutarComando(ID_VER_GRAFICAS));
        CVentanaGraficas* graficas = Vista().VentanaGraficas();
        if (graficas == nullptr)
            throw std::runtime_error("sin ventana de gráficas");
        // Como quien la mira: la gráfica ya colocada, con su leyenda.
        AtenderHasta([] { return true; });
        return *graficas;
    }

    // Un historial de n épocas con las tres curvas, en el mismo sitio o en otro.
    void HistorialDe(std::uint32_t n, bool otro = false)
    {
        std::vector<double> maximo(n), total(n), aciertos(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            maximo[i] = 1.0 / (i + 1);
            total[i] = 4.0 / (i + 1);
            aciertos[i] = 100.0 * i / n;
        }
        if (otro)
            Documento().CambiarHistorial(maximo, total, aciertos);
        else
            Documento().FijarHistorial(maximo, total, aciertos);
    }

    // Punto de la gráfica (en píxeles) de esa época a esa altura de los aciertos.
    static QPointF Posicion(const CGraficaHistorial& grafica, double epoca, double aciertos = 50)
    {
        return grafica.chart()->mapToPosition(QPointF(epoca, aciertos), grafica.Tramos(C::Aciertos).front());
    }

    bool Habilitada(int id)
    {
        ventana->ActualizarComandos();
        return ventana->Accion(id)->isEnabled();
    }

    CarpetaTemporal carpeta;
    DescripcionPrograma descripcion = DescripcionFicticia(carpeta.Ruta("ayuda"));
    AutomataModal automata;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

QStringList Entradas(QMenu* menu)
{
    emit menu->aboutToShow();
    QStringList entradas;
    for (QAction* accion : menu->actions())
        entradas << (accion->isSeparator() ? "-" : accion->text());
    return entradas;
}

TEST_F(Graficas, LasOrdenesSoloConDocumentoYUnaVentanaQueMuereConSuVista)
{
    for (const int id : {ID_VER_GRAFICAS, ID_EXPORTAR_GRAFICA, ID_EXPORTAR_HISTORIAL_CSV}) {
        ASSERT_NE(ventana->Accion(id), nullptr) << id;
        EXPECT_FALSE(Habilitada(id)) << id;
    }
    QMenu* ver = ventana->menuBar()->actions().at(1)->menu();
    EXPECT_EQ(Entradas(ver), (QStringList{"Barra de &herramientas", "Barra de &estado", "-", "&Gráficas"}));

    Nuevo();
    for (const int id : {ID_VER_GRAFICAS, ID_EXPORTAR_GRAFICA, ID_EXPORTAR_HISTORIAL_CSV})
        EXPECT_TRUE(Habilitada(id)) << id;
    const QStringList archivo = Entradas(ventana->menuBar()->actions().at(0)->menu());
    const auto guardarComo = archivo.indexOf("Guardar c&omo...");
    ASSERT_GE(guardarComo, 0);
    EXPECT_EQ(archivo.mid(guardarComo + 1, 5),
              (QStringList{"Guardar &historial...", "-", "Exportar gráf&ica...", "Exportar historial CS&V...", "-"}));
    EXPECT_EQ(Vista().VentanaGraficas(), nullptr);

    // Una ventana por documento: la orden otra vez trae la misma.
    CVentanaGraficas& graficas = AbrirGraficas();
    EXPECT_TRUE(graficas.isWindow());
    EXPECT_TRUE(graficas.isVisible());
    EXPECT_EQ(graficas.windowTitle(), "Gráficas de Ficticio 1");
    EXPECT_TRUE(graficas.Siguiendo());
    EXPECT_EQ(&AbrirGraficas(), &graficas);
    // Sin Q_OBJECT, findChildren no distingue la clase: se cuentan a mano.
    const QList<QWidget*> hijas = Vista().findChildren<QWidget*>();
    EXPECT_EQ(std::count_if(hijas.begin(), hijas.end(), [](QWidget* w) { return dynamic_cast<CVentanaGraficas*>(w); }), 1);
    graficas.hide();
    EXPECT_FALSE(graficas.Siguiendo());
    EXPECT_EQ(&AbrirGraficas(), &graficas);
    EXPECT_TRUE(graficas.isVisible());

    QPointer<CVentanaGraficas> viva(&graficas);
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_CERRAR));
    AtenderHasta([&] { return viva.isNull(); });
    EXPECT_TRUE(viva.isNull());
    EXPECT_FALSE(Habilitada(ID_VER_GRAFICAS));
}

TEST_F(Graficas, LaVentanaSeAbreDentroDeLaPantallaDeLaPrincipal)
{
    Nuevo();
    // La pantalla sin pantalla de Qt mide 800 de ancho: menos de los 900 que pide la ventana.
    const QRect disponible = ventana->screen()->availableGeometry();
    const QRect ocupada = AbrirGraficas().frameGeometry();
    EXPECT_TRUE(disponible.contains(ocupada)) << ocupada.x() << "," << ocupada.y() << " " << ocupada.width() << "×"
                                              << ocupada.height() << " en " << disponible.width() << "×"
                                              << disponible.height();
}

TEST_F(Graficas, LasCurvasCubrenElHistorialConSusTramos)
{
    Nuevo();
    Documento().FijarHistorial({0.5, 0.25, kNan, 0.2, 0.1, 0.05}, {2, 1.5, kNan, 1, 0.75, 0.5},
                               {20, 40, 50, 60, 80, 90});
    CGraficaHistorial& grafica = AbrirGraficas().Grafica();
    ComprobarGraficaDelHistorial(grafica, Documento());
    // El no número parte los errores en dos líneas; los aciertos siguen en una.
    EXPECT_EQ(grafica.Tramos(C::ErrorMaximo).size(), 2u);
    EXPECT_EQ(grafica.Tramos(C::ErrorTotal).size(), 2u);
    EXPECT_EQ(grafica.Tramos(C::Aciertos).size(), 1u);
    EXPECT_EQ(Leyenda(grafica), (QStringList{"Error máximo", "Error total", "Aciertos (%)", "Objetivo: 0.05"}));
    EXPECT_EQ(grafica.Referencia()->points(), (QList<QPointF>{{1, 0.05}, {6, 0.05}}));
    EXPECT_EQ(grafica.EjeEpocasQt()->titleText(), "Época");
    EXPECT_EQ(grafica.EjeErroresQt()->titleText(), "Error");
    EXPECT_EQ(grafica.EjeAciertosQt()->titleText(), "Aciertos (%)");
    EXPECT_EQ(grafica.EjeAciertosQt()->alignment(), Qt::AlignRight);

    // Un historial de una época es una marca, no una gráfica vacía.
    Documento().FijarHistorial({0.3}, {1.2}, {75});
    ASSERT_TRUE(grafica.Actualizar());
    ComprobarGraficaDelHistorial(grafica, Documento());
    EXPECT_EQ(grafica.Sueltos(C::ErrorMaximo)->points(), (QList<QPointF>{{1, 0.3}}));
    EXPECT_TRUE(grafica.Tramos(C::ErrorMaximo).front()->points().isEmpty());
    EXPECT_EQ(grafica.EjeEpocas(), (RangoEje{0.5, 1.5}));
}

TEST_F(Graficas, SinErroresSoloLosAciertosALaIzquierda)
{
    Nuevo();
    Documento().m_conErrores = false;
    Documento().FijarHistorial({}, {}, {0.5, 0.75, 0.125});
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    ComprobarGraficaDelHistorial(grafica, Documento());
    EXPECT_EQ(PuntosDeLaCurva(grafica, C::Aciertos), (std::vector<QPointF>{{1, 50}, {2, 75}, {3, 12.5}}));
    EXPECT_EQ(grafica.EjeErroresQt(), nullptr);
    EXPECT_EQ(grafica.EjeAciertosQt()->alignment(), Qt::AlignLeft);
    EXPECT_EQ(Leyenda(grafica), (QStringList{"Aciertos (%)"}));
    EXPECT_TRUE(ventanaGraficas.CasillaLogaritmica()->isHidden());
}

TEST_F(Graficas, UnMillonDeEpocasSeDibujaReducidoALasColumnas)
{
    Nuevo();
    HistorialDe(1000000);
    CGraficaHistorial& grafica = AbrirGraficas().Grafica();
    EXPECT_EQ(grafica.EjeEpocas(), (RangoEje{1, 1000000}));
    const auto columnas = static_cast<std::size_t>(grafica.chart()->plotArea().width());
    for (const C curva : {C::ErrorMaximo, C::ErrorTotal, C::Aciertos}) {
        const std::vector<QPointF> puntos = PuntosDeLaCurva(grafica, curva);
        ASSERT_FALSE(puntos.empty());
        EXPECT_LE(puntos.size(), 4 * (columnas + 3)) << static_cast<int>(curva);
        EXPECT_EQ(puntos.front().x(), 1);
        EXPECT_EQ(puntos.back().x(), 1000000);
    }
    // La lectura no usa lo reducido: cualquier época, con su valor.
    EXPECT_EQ(grafica.Lectura(654321).toStdString(),
              "Época 654321   Error máximo: " + TextoExacto(1.0 / 654321) + "   Error total: " + TextoExacto(4.0 / 654321) +
                  "   Aciertos: " + TextoExacto(100.0 * 654320 / 1000000) + " %");
}

TEST_F(Graficas, AmpliarSeQuedaConEpocasNuevasYRestablecerVuelveAlHistorialEntero)
{
    Nuevo();
    HistorialDe(100);
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    EXPECT_FALSE(grafica.Ampliada());

    // Un rectángulo de la época 20 a la 40 y de 25 % a 75 % de aciertos.
    grafica.AmpliarRectangulo(QRectF(Posicion(grafica, 20, 75), Posicion(grafica, 40, 25)));
    EXPECT_TRUE(grafica.Ampliada());
    EXPECT_NEAR(grafica.EjeEpocas().minimo, 20, 1e-6);
    EXPECT_NEAR(grafica.EjeEpocas().maximo, 40, 1e-6);
    EXPECT_NEAR(grafica.EjeAciertos().minimo, 25, 1e-6);
    EXPECT_NEAR(grafica.EjeAciertos().maximo, 75, 1e-6);
    EXPECT_EQ(grafica.EjeEpocasQt()->min(), grafica.EjeEpocas().minimo);
    // Las épocas del rango y una vecina a cada lado, para llegar a los bordes.
    const std::vector<QPointF> puntos = PuntosDeLaCurva(grafica, C::ErrorMaximo);
    ASSERT_FALSE(puntos.empty());
    EXPECT_GE(puntos.front().x(), 19);
    EXPECT_LE(puntos.front().x(), 20);
    EXPECT_GE(puntos.back().x(), 40);
    EXPECT_LE(puntos.back().x(), 41);

    // Las épocas nuevas no cambian lo ampliado.
    const RangoEje ampliado = grafica.EjeEpocas();
    HistorialDe(150);
    ASSERT_TRUE(ventanaGraficas.Actualizar());
    EXPECT_EQ(grafica.EjeEpocas(), ampliado);

    // La rueda acerca sin mover la época bajo el puntero.
    grafica.AmpliarRueda(Posicion(grafica, 30), 0.5);
    EXPECT_NEAR(grafica.EjeEpocas().minimo, 25, 1e-6);
    EXPECT_NEAR(grafica.EjeEpocas().maximo, 35, 1e-6);
    QWheelEvent rueda(Posicion(grafica, 30), grafica.mapToGlobal(Posicion(grafica, 30)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grafica.viewport(), &rueda);
    EXPECT_NEAR(grafica.EjeEpocas().Ancho(), 10 / 0.8, 1e-6) << "un paso hacia atrás aleja";

    EXPECT_EQ(ventanaGraficas.BotonRestablecer()->shortcut(), QKeySequence(Qt::Key_Home));
    ventanaGraficas.BotonRestablecer()->click();
    EXPECT_FALSE(grafica.Ampliada());
    EXPECT_EQ(grafica.EjeEpocas(), (RangoEje{1, 150}));
    EXPECT_EQ(grafica.EjeAciertos(), kEjeAciertos);
    ComprobarGraficaDelHistorial(grafica, Documento());

    // Un historial que cambia por otro (reiniciado, cargado) se ve entero,
    // aunque sea más largo, y uno que se acorta también.
    for (const std::uint32_t longitud : {200u, 30u}) {
        grafica.AmpliarRectangulo(QRectF(Posicion(grafica, 20, 75), Posicion(grafica, 40, 25)));
        ASSERT_TRUE(grafica.Ampliada());
        HistorialDe(longitud, longitud == 200);
        ASSERT_TRUE(grafica.Actualizar());
        EXPECT_FALSE(grafica.Ampliada()) << longitud;
        EXPECT_EQ(grafica.EjeEpocas(), (RangoEje{1, static_cast<double>(longitud)})) << longitud;
    }
}

TEST_F(Graficas, ArrastrarConElRatonAmplia)
{
    Nuevo();
    HistorialDe(100);
    CGraficaHistorial& grafica = AbrirGraficas().Grafica();
    const QPointF desde = Posicion(grafica, 50, 90);
    const QPointF hasta = Posicion(grafica, 70, 10);
    QMouseEvent pulsar(QEvent::MouseButtonPress, desde, grafica.mapToGlobal(desde), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QMouseEvent mover(QEvent::MouseMove, hasta, grafica.mapToGlobal(hasta), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent soltar(QEvent::MouseButtonRelease, hasta, grafica.mapToGlobal(hasta), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    for (QMouseEvent* evento : {&pulsar, &mover, &soltar})
        QCoreApplication::sendEvent(grafica.viewport(), evento);
    EXPECT_TRUE(grafica.Ampliada());
    EXPECT_NEAR(grafica.EjeEpocas().minimo, 50, 0.5);
    EXPECT_NEAR(grafica.EjeEpocas().maximo, 70, 0.5);
    // Un clic sin arrastrar no amplía más.
    const RangoEje antes = grafica.EjeEpocas();
    QMouseEvent clic(QEvent::MouseButtonPress, hasta, grafica.mapToGlobal(hasta), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grafica.viewport(), &clic);
    QCoreApplication::sendEvent(grafica.viewport(), &soltar);
    EXPECT_EQ(grafica.EjeEpocas(), antes);
}

TEST_F(Graficas, EscalaLogaritmicaDeLosErrores)
{
    Nuevo();
    // Un error total de 0 no tiene logaritmo: corta su línea en esa escala.
    Documento().FijarHistorial({1, 0.1, 0.01, 0.001}, {10, 0, 2, 1}, {10, 20, 30, 40});
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    EXPECT_EQ(grafica.Tramos(C::ErrorTotal).size(), 1u);

    ventanaGraficas.CasillaLogaritmica()->setChecked(true);
    EXPECT_TRUE(grafica.EscalaLogaritmica());
    auto* eje = qobject_cast<QCategoryAxis*>(grafica.EjeErroresQt());
    ASSERT_NE(eje, nullptr);
    EXPECT_EQ(eje->titleText(), "Error (escala logarítmica)");
    const RangoEje errores = *grafica.EjeErrores();
    EXPECT_GT(errores.minimo, 0);
    EXPECT_LT(errores.minimo, 0.001);
    EXPECT_GT(errores.maximo, 10);
    // Las marcas dicen el valor y están en su logaritmo.
    // De 0,001 a 10 hay demasiadas marcas de 1, 2 y 5: sólo las potencias de 10.
    EXPECT_EQ(eje->categoriesLabels(), (QStringList{"0.001", "0.01", "0.1", "1", "10"}));
    EXPECT_DOUBLE_EQ(eje->endValue("0.01"), -2.0);
    // El error total: 10 suelto, y de 2 a 1 una línea; en logaritmos.
    EXPECT_EQ(grafica.Sueltos(C::ErrorTotal)->points(), (QList<QPointF>{{1, 1}}));
    ASSERT_EQ(grafica.Tramos(C::ErrorTotal).size(), 1u);
    EXPECT_EQ(grafica.Tramos(C::ErrorTotal).front()->points(), (QList<QPointF>{{3, std::log10(2.0)}, {4, 0}}));
    EXPECT_EQ(grafica.Referencia()->points(), (QList<QPointF>{{1, std::log10(0.05)}, {4, std::log10(0.05)}}));
    // Los aciertos no cambian de escala.
    EXPECT_EQ(grafica.EjeAciertos(), kEjeAciertos);

    ventanaGraficas.CasillaLogaritmica()->setChecked(false);
    EXPECT_FALSE(grafica.EscalaLogaritmica());
    EXPECT_EQ(qobject_cast<QCategoryAxis*>(grafica.EjeErroresQt()), nullptr);
    ComprobarGraficaDelHistorial(grafica, Documento());
}

TEST_F(Graficas, LaLecturaBajoElPunteroDaLosValoresExactos)
{
    Nuevo();
    Documento().FijarHistorial({0.5, 0.1 + 0.2, kNan}, {2, 1e-7, 1.5}, {100.0 / 3, 50, 290.0 / 3});
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    EXPECT_EQ(grafica.EpocaEn(Posicion(grafica, 2.3)), 2u);
    EXPECT_EQ(grafica.EpocaEn(QPointF(-10, -10)), std::nullopt);

    const QPointF punto = Posicion(grafica, 2.2);
    QMouseEvent mover(QEvent::MouseMove, punto, grafica.mapToGlobal(punto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grafica.viewport(), &mover);
    EXPECT_EQ(ventanaGraficas.Lectura()->text(),
              "Época 2   Error máximo: 0.30000000000000004   Error total: 1e-07   Aciertos: 50 %");
    EXPECT_EQ(grafica.Marca()->points(), (QList<QPointF>{{2, kEjeAciertos.minimo}, {2, kEjeAciertos.maximo}}));
    grafica.LeerEn(Posicion(grafica, 3));
    EXPECT_EQ(ventanaGraficas.Lectura()->text(),
              "Época 3   Error máximo: nan   Error total: 1.5   Aciertos: 96.66666666666667 %");
    // Al salir el puntero se quita la marca; la lectura se queda.
    QEvent salir(QEvent::Leave);
    QCoreApplication::sendEvent(&grafica, &salir);
    EXPECT_TRUE(grafica.Marca()->points().isEmpty());
    EXPECT_TRUE(ventanaGraficas.Lectura()->text().startsWith("Época 3"));
}

TEST_F(Graficas, SoloRedibujaSiCambiaLoPublicado)
{
    Nuevo();
    HistorialDe(5);
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    EXPECT_FALSE(ventanaGraficas.Actualizar());
    HistorialDe(6);
    EXPECT_TRUE(ventanaGraficas.Actualizar());
    EXPECT_EQ(ventanaGraficas.Grafica().EjeEpocas(), (RangoEje{1, 6}));
    EXPECT_FALSE(ventanaGraficas.Actualizar());
    Documento().m_maxEpocas = 20;
    EXPECT_TRUE(ventanaGraficas.Actualizar()) << "otro límite";
    Documento().FijarFinalizado(true);
    EXPECT_TRUE(ventanaGraficas.Actualizar()) << "otro estado";
    EXPECT_FALSE(ventanaGraficas.Actualizar());
}

TEST_F(Graficas, ImagenesPngYSvgDelTamanoDichoConOSinVentana)
{
    Nuevo();
    HistorialDe(40);
    // Sin ventana, desde el menú: el historial entero, fuera de la pantalla.
    const std::string png = carpeta.Ruta("grafica.png");
    automata.Encolar(automata.ResponderFichero(png));
    ASSERT_TRUE(ventana->EjecutarComando(ID_EXPORTAR_GRAFICA));
    EXPECT_EQ(Vista().VentanaGraficas(), nullptr);
    const QImage imagen(QString::fromStdString(png));
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), QSize(1600, 1000));
    // Con sus curvas: los tres colores están en la imagen.
    for (const QColor& color : {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44)}) {
        bool esta = false;
        for (int y = 0; y < imagen.height() && !esta; ++y)
            for (int x = 0; x < imagen.width() && !esta; ++x)
                esta = imagen.pixelColor(x, y) == color;
        EXPECT_TRUE(esta) << color.name().toStdString();
    }
    ASSERT_EQ(automata.dialogosFichero.size(), 1u);
    EXPECT_EQ(automata.dialogosFichero[0].titulo, "Exportar gráfica");
    EXPECT_EQ(automata.dialogosFichero[0].sufijo, "png");
    EXPECT_TRUE(automata.dialogosFichero[0].guardar);

    // SVG eligiendo su filtro, con el nombre sin extensión.
    const std::string svg = carpeta.Ruta("grafica.svg");
    automata.Encolar([&](QWidget* modal) {
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialogo, nullptr);
        auto* tipos = dialogo->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(tipos, nullptr);
        tipos->setCurrentIndex(1);
        emit tipos->activated(1);
        emit tipos->textActivated(tipos->itemText(1));
        automata.ResponderFichero(carpeta.Ruta("grafica"))(modal);
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_EXPORTAR_GRAFICA));
    QSvgRenderer dibujo(QString::fromStdString(svg));
    ASSERT_TRUE(dibujo.isValid());
    EXPECT_EQ(dibujo.viewBox(), QRect(0, 0, 1600, 1000));

    // Desde la ventana, como se ve: las dos gráficas con la misma vista.
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    ventanaGraficas.CasillaLogaritmica()->setChecked(true);
    grafica.AmpliarRectangulo(QRectF(Posicion(grafica, 10, 90), Posicion(grafica, 20, 10)));
    CGraficaHistorial copia(Documento());
    copia.CopiarVista(grafica);
    EXPECT_TRUE(copia.EscalaLogaritmica());
    EXPECT_EQ(copia.EjeEpocas(), grafica.EjeEpocas());
    EXPECT_EQ(copia.EjeErrores(), grafica.EjeErrores());
    EXPECT_EQ(copia.EjeAciertos(), grafica.EjeAciertos());
    const std::string ampliada = carpeta.Ruta("ampliada.png");
    automata.Encolar(automata.ResponderFichero(ampliada));
    ventanaGraficas.BotonExportarImagen()->click();
    const QImage imagenAmpliada(QString::fromStdString(ampliada));
    EXPECT_EQ(imagenAmpliada.size(), QSize(1600, 1000));
    EXPECT_NE(imagenAmpliada, imagen);
    // Con la ventana cerrada, el menú vuelve a dar el historial entero.
    ventanaGraficas.hide();
    const std::string oculta = carpeta.Ruta("oculta.png");
    automata.Encolar(automata.ResponderFichero(oculta));
    ASSERT_TRUE(ventana->EjecutarComando(ID_EXPORTAR_GRAFICA));
    EXPECT_TRUE(QImage(QString::fromStdString(oculta)) == imagen);
    ventanaGraficas.show();

    // Y el CSV desde la ventana.
    const std::string csv = carpeta.Ruta("historial.csv");
    automata.Encolar(automata.ResponderFichero(csv));
    ventanaGraficas.BotonExportarCsv()->click();
    EXPECT_EQ(LeerFichero(csv).substr(0, 40), "epoca,error_maximo,error_total,aciertos\r");
    EXPECT_TRUE(automata.mensajes.empty());
}

// Los textos de un SVG: títulos, marcas de los ejes, leyenda.
QStringList TextosSvg(const std::string& ruta)
{
    QFile fichero(QString::fromStdString(ruta));
    EXPECT_TRUE(fichero.open(QIODevice::ReadOnly)) << ruta;
    QXmlStreamReader lector(&fichero);
    QStringList textos;
    while (!lector.atEnd()) {
        lector.readNext();
        if (lector.isStartElement() && lector.name() == QStringLiteral("text"))
            textos << lector.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return textos;
}

// Los que hay en la escena de una gráfica, de donde se pintan las imágenes.
QStringList TextosEscena(const CGraficaHistorial& grafica)
{
    QStringList textos;
    for (const QGraphicsItem* elemento : grafica.scene()->items())
        if (const auto* texto = dynamic_cast<const QGraphicsTextItem*>(elemento); texto && texto->isVisible())
            textos << texto->toPlainText();
    return textos;
}

// Altura de la línea de referencia, de 0 abajo a 1 arriba del área de dibujo.
double AlturaReferencia(const CGraficaHistorial& grafica)
{
    const QRectF area = grafica.chart()->plotArea();
    const QPointF punto = grafica.chart()->mapToPosition(grafica.Referencia()->points().front(), grafica.Referencia());
    return (area.bottom() - punto.y()) / area.height();
}

// La fila de la imagen con más píxeles del color de la referencia.
int FilaReferencia(const QImage& imagen)
{
    int mejor = -1;
    int mas = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        int cuantos = 0;
        for (int x = 0; x < imagen.width(); ++x)
            cuantos += imagen.pixelColor(x, y) == QColor(214, 39, 40);
        if (cuantos > mas) {
            mas = cuantos;
            mejor = y;
        }
    }
    return mejor;
}

TEST_F(Graficas, LasImagenesEnEscalaLogaritmicaSonLoQueSeVe)
{
    Nuevo();
    HistorialDe(40);
    CVentanaGraficas& ventanaGraficas = AbrirGraficas();
    CGraficaHistorial& grafica = ventanaGraficas.Grafica();
    ventanaGraficas.CasillaLogaritmica()->setChecked(true);
    auto* eje = qobject_cast<QCategoryAxis*>(grafica.EjeErroresQt());
    ASSERT_NE(eje, nullptr);
    const QStringList marcas = eje->categoriesLabels();
    ASSERT_GE(marcas.size(), 3);

    // La gráfica de las imágenes: los ejes de la pantalla y, en la escena que
    // se pinta, sólo el eje logarítmico (ni el título ni las marcas del lineal).
    const std::unique_ptr<CGraficaHistorial> compuesta = GraficaParaImagen(Documento(), &grafica);
    auto* ejeImagen = qobject_cast<QCategoryAxis*>(compuesta->EjeErroresQt());
    ASSERT_NE(ejeImagen, nullptr);
    EXPECT_EQ(ejeImagen->categoriesLabels(), marcas);
    EXPECT_EQ(compuesta->EjeErrores(), grafica.EjeErrores());
    EXPECT_EQ(compuesta->EjeEpocas(), grafica.EjeEpocas());
    EXPECT_EQ(compuesta->Referencia()->points(), grafica.Referencia()->points());
    EXPECT_NEAR(AlturaReferencia(*compuesta), AlturaReferencia(grafica), 1e-3);
    const QStringList enEscena = TextosEscena(*compuesta);
    EXPECT_TRUE(enEscena.contains("Error (escala logarítmica)")) << enEscena.join(" | ").toStdString();
    EXPECT_FALSE(enEscena.contains("Error")) << enEscena.join(" | ").toStdString();
    for (const QString& marca : marcas)
        EXPECT_TRUE(enEscena.contains(marca)) << marca.toStdString();

    // Los ficheros: SVG desde la ventana y desde el menú (con la ventana
    // abierta, su vista), con los textos de la pantalla.
    for (const bool desdeMenu : {false, true}) {
        const std::string ruta = carpeta.Ruta(desdeMenu ? "menu.svg" : "ventana.svg");
        automata.Encolar(automata.ResponderFichero(ruta));
        if (desdeMenu)
            ASSERT_TRUE(ventana->EjecutarComando(ID_EXPORTAR_GRAFICA));
        else
            ventanaGraficas.BotonExportarImagen()->click();
        const QStringList textos = TextosSvg(ruta);
        EXPECT_TRUE(textos.contains("Error (escala logarítmica)")) << ruta << ": " << textos.join(" | ").toStdString();
        EXPECT_FALSE(textos.contains("Error")) << ruta;
        for (const QString& marca : marcas)
            EXPECT_TRUE(textos.contains(marca)) << ruta << ": " << marca.toStdString();
    }
    // Y el PNG, con la referencia donde la dibuja la gráfica compuesta.
    const std::string png = carpeta.Ruta("ventana.png");
    automata.Encolar(automata.ResponderFichero(png));
    ventanaGraficas.BotonExportarImagen()->click();
    const QImage imagen(QString::fromStdString(png));
    ASSERT_EQ(imagen.size(), QSize(1600, 1000));
    const QPointF referencia =
        compuesta->chart()->mapToPosition(compuesta->Referencia()->points().front(), compuesta->Referencia());
    EXPECT_NEAR(FilaReferencia(imagen), 1.25 * (referencia.y() - compuesta->chart()->geometry().top()), 2.0);
    EXPECT_TRUE(automata.mensajes.empty());
}

TEST_F(Graficas, UnaImagenQueNoSeEscribeLoDiceYDejaLaAnterior)
{
    Nuevo();
    HistorialDe(10);
    const std::string ruta = carpeta.Ruta("grafica.png");
    EscribirFichero(ruta, "anterior");
    // Un usuario guionado: la respuesta al diálogo sin la pregunta de reemplazar.
    InterfazGuionada guion;
    CSesion sesion(guion);
    guion.EncolarFichero(ruta);
    {
        FicherosDiminutos lleno;
        ASSERT_TRUE(ventana->EjecutarComando(ID_EXPORTAR_GRAFICA));
    }
    EXPECT_EQ(LeerFichero(ruta), "anterior");
    ASSERT_EQ(guion.Mensajes().size(), 1u);
    EXPECT_EQ(guion.Mensajes()[0].rfind("No se ha podido escribir el fichero \"" + ruta + "\": ", 0), 0u)
        << guion.Mensajes()[0];
    EXPECT_TRUE(guion.PeticionesFichero().at(0).extensionSegunFiltro);
}

} // namespace

} // namespace redes

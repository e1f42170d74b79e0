// La vista del mapa en la plataforma sin pantalla: celdas pintadas en los
// píxeles que da su geometría y sin muescas bajo ellas, barras con su
// recorrido, textos, marca del último filtro, la pregunta al terminar (con
// la vista al día) y la página impresa.

#include "AutomataModal.h"

#include "nodra/CNodraDoc.h"
#include "nodra/CDatosEntrenamientoDlg.h"
#include "nodra/Etiquetado.h"
#include "nodra/IdentificadoresNodra.h"
#include "nodra/qt/CNodraView.h"
#include "nodra/qt/DibujoMapa.h"
#include "nodra/qt/FormasNodra.h"
#include "nodra/qt/ImpresionMapa.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "soporte/Soporte.h"
#include "tests/nodra/AccesoMapa.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace redes::nodra {

namespace {

const QColor kLibre(230, 230, 230);
const QColor kFondo(250, 250, 250);

// Un mapa sin entrenar de ese tamaño, todas sus neuronas libres.
std::unique_ptr<CNodraDoc> MapaNuevo(std::uint32_t filas, std::uint32_t columnas)
{
    auto doc = std::make_unique<CNodraDoc>();
    Mapa(*doc).m_nFilas = filas;
    Mapa(*doc).m_nColumnas = columnas;
    Mapa(*doc).m_nEntradas = 4;
    Mapa(*doc).m_maxEpocas = 60;
    Mapa(*doc).m_radio = std::min(filas, columnas) / 2;
    Mapa(*doc).m_etiquetas.assign(std::size_t{filas} * columnas, ETIQUETA_LIBRE);
    Mapa(*doc).m_finalizado = false;
    Publicar(*doc);
    return doc;
}

class VistaNodra : public ::testing::Test {
protected:
    void Abrir(std::unique_ptr<CNodraDoc> nuevo)
    {
        doc = std::move(nuevo);
        vista = std::make_unique<CNodraView>(*doc);
        vista->OnInitialUpdate();
    }

    void TearDown() override
    {
        if (vista)
            doc->RemoveView(vista.get());
    }

    // Píxel del centro de la celda visible rr, cc, y de un punto en su
    // margen izquierdo (entre los espacios del rótulo: color de relleno).
    QPoint CentroCelda(std::uint32_t rr, std::uint32_t cc) const
    {
        const MapeoLogico m = Mapeo();
        const RectanguloCelda r = CeldaVisible(rr, cc);
        return {int(m.DispositivoX((r.izquierda + r.derecha) / 2)), int(m.DispositivoY((r.arriba + r.abajo) / 2))};
    }
    QPoint BordeCelda(std::uint32_t rr, std::uint32_t cc) const
    {
        const MapeoLogico m = Mapeo();
        const RectanguloCelda r = CeldaVisible(rr, cc);
        return {int(m.DispositivoX(r.izquierda + 10)), int(m.DispositivoY(r.abajo + 10))};
    }
    // Un punto del margen de media celda que rodea la rejilla: a la derecha
    // de la última columna y encima de la última fila.
    QPoint MargenDerecho() const
    {
        const MapeoLogico m = Mapeo();
        return {int(m.DispositivoX(CeldaVisible(0, vista->Ventana().columnas - 1).derecha + 35)),
                int(m.DispositivoY(140))};
    }
    QPoint MargenSuperior() const
    {
        const MapeoLogico m = Mapeo();
        return {int(m.DispositivoX(140)), int(m.DispositivoY(CeldaVisible(vista->Ventana().filas - 1, 0).arriba + 35))};
    }
    MapeoLogico Mapeo() const
    {
        const QSize t = vista->Mapa()->size();
        return MapeoMapa(vista->Ventana(), 0, 0, t.width(), t.height());
    }
    QColor Pixel(const QPoint& p) const { return vista->Mapa()->Imagen().pixelColor(p); }

    std::unique_ptr<CNodraDoc> doc;
    std::unique_ptr<CNodraView> vista;
};

TEST_F(VistaNodra, MapaNuevoDe5x8CeldasGrisesSinBarras)
{
    Abrir(MapaNuevo(5, 8));
    for (std::uint32_t rr = 0; rr < 5; ++rr)
        for (std::uint32_t cc = 0; cc < 8; ++cc)
            EXPECT_EQ(Pixel(CentroCelda(rr, cc)), kLibre) << rr << "," << cc;
    // Tras la octava columna y la quinta fila, el fondo.
    EXPECT_EQ(Pixel(MargenDerecho()), kFondo);
    EXPECT_EQ(Pixel(MargenSuperior()), kFondo);
    EXPECT_FALSE(vista->BarraVertical()->isEnabled());
    EXPECT_FALSE(vista->BarraHorizontal()->isEnabled());
}

TEST_F(VistaNodra, MapaGrandeDibuja14x14YLasBarrasParanEnSusExtremos)
{
    auto grande = MapaNuevo(20, 30);
    // Una marca en la neurona de la fila 6, columna 16: abajo a la izquierda al final del recorrido.
    Mapa(*grande).m_nClases = 2;
    Mapa(*grande).m_etiquetas[6 * 30 + 16] = ETIQUETA_ERRONEA;
    Mapa(*grande).m_etiquetas[0] = ETIQUETA_ERRONEA;
    Publicar(*grande);
    Abrir(std::move(grande));
    QScrollBar* v = vista->BarraVertical();
    QScrollBar* h = vista->BarraHorizontal();
    EXPECT_TRUE(v->isEnabled());
    EXPECT_TRUE(h->isEnabled());
    EXPECT_EQ(v->minimum(), 0);
    EXPECT_EQ(v->maximum(), 6);
    EXPECT_EQ(h->maximum(), 16);
    EXPECT_EQ(Pixel(CentroCelda(13, 13)), kLibre);
    EXPECT_EQ(Pixel(MargenDerecho()), kFondo);
    EXPECT_EQ(Pixel(MargenSuperior()), kFondo);
    // Con las barras en 0 la primera fila del mapa es la de abajo.
    EXPECT_EQ(Pixel(CentroCelda(0, 0)), QColor(Qt::black));

    for (int i = 0; i < 25; ++i) {
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    EXPECT_EQ(h->value(), 16);
    EXPECT_EQ(v->value(), 6);
    EXPECT_EQ(Pixel(CentroCelda(0, 0)), QColor(Qt::black)); // neurona 6·30 + 16
    EXPECT_EQ(Pixel(CentroCelda(13, 13)), kLibre);

    // Los saltos de página no mueven nada; la flecha izquierda, una columna.
    h->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(h->value(), 16);
    h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(h->value(), 15);
    EXPECT_EQ(Pixel(CentroCelda(0, 1)), QColor(Qt::black));
    for (int i = 0; i < 20; ++i)
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(h->value(), 0);
}

TEST_F(VistaNodra, EtiquetasErroneasNegrasYClaseTresDeDiezConSuColor)
{
    Abrir(MapaNuevo(5, 8));
    Mapa(*doc).m_nClases = 10;
    Mapa(*doc).m_etiquetas[0] = ETIQUETA_ERRONEA;
    Mapa(*doc).m_etiquetas[1] = 3;
    Mapa(*doc).m_etiquetas[8] = 9; // fila 1, columna 0
    Mapa(*doc).m_etiquetado = true;
    Publicar(*doc);
    doc->UpdateAllViews();

    EXPECT_EQ(Pixel(CentroCelda(0, 0)), QColor(Qt::black));
    EXPECT_EQ(Pixel(BordeCelda(0, 0)), QColor(Qt::black));
    const QColor clase3(178, 13, 78);
    EXPECT_EQ(Pixel(BordeCelda(0, 1)), clase3);
    // El número 3 va en el color complementario dentro de la celda.
    const QPoint esquina = BordeCelda(0, 1);
    const QPoint opuesta = CentroCelda(0, 1) * 2 - esquina;
    bool conTexto = false;
    for (int x = esquina.x(); x <= opuesta.x(); ++x)
        for (int y = opuesta.y(); y <= esquina.y(); ++y)
            conTexto = conTexto || Pixel({x, y}) == QColor(77, 242, 177);
    EXPECT_TRUE(conTexto);
    EXPECT_EQ(Pixel(BordeCelda(1, 0)), ColorQt(CeldaDeEtiqueta(9, 10).relleno));
    EXPECT_EQ(Pixel(CentroCelda(1, 1)), kLibre);
}

// El fondo opaco de cada número acaba con su celda: no muerde la fila de
// abajo ni deja rayas bajo la rejilla.
TEST_F(VistaNodra, ElFondoDeLosNumerosNoSaleDeSuCelda)
{
    // Cada fila de otra clase que la de debajo, con números de una y de dos cifras.
    const auto clase = [](std::uint32_t fila) { return static_cast<std::int32_t>(fila % 12); };
    auto mapa = MapaNuevo(14, 14);
    Mapa(*mapa).m_nClases = 12;
    for (std::uint32_t i = 0; i < 14; ++i)
        for (std::uint32_t j = 0; j < 14; ++j)
            Mapa(*mapa).m_etiquetas[i * 14 + j] = clase(i);
    Publicar(*mapa);
    Abrir(std::move(mapa));
    const MapeoLogico m = Mapeo();
    int muescas = 0;
    for (std::uint32_t rr = 0; rr < 14; ++rr) {
        // Lo que hay justo debajo: la celda de la fila anterior o, bajo la primera, el fondo.
        const QColor debajo = rr == 0 ? kFondo : ColorQt(CeldaDeEtiqueta(clase(rr - 1), 12).relleno);
        for (std::uint32_t cc = 0; cc < 14; ++cc) {
            const RectanguloCelda r = CeldaVisible(rr, cc);
            const int y = int(m.DispositivoY(r.abajo)) + 1;
            for (int x = int(m.DispositivoX(r.izquierda)) + 1; x < int(m.DispositivoX(r.derecha)); ++x)
                muescas += Pixel({x, y}) != debajo ? 1 : 0;
        }
    }
    EXPECT_EQ(muescas, 0);
}

TEST_F(VistaNodra, TextosConSuFormatoYEstadoTrasElPrimerRefresco)
{
    auto nuevo = MapaNuevo(5, 8);
    Mapa(*nuevo).m_ficheroEntrenamiento = "datos.txt";
    Mapa(*nuevo).m_epoca = 7;
    Mapa(*nuevo).m_tasaAciertos = 0.123456;
    Publicar(*nuevo);
    doc = std::move(nuevo);
    vista = std::make_unique<CNodraView>(*doc);
    EXPECT_EQ(vista->Texto(IDC_VISTA_ACIERTOS)->text(), "n/a");
    vista->OnInitialUpdate();
    EXPECT_TRUE(vista->Texto(IDC_VISTA_ESTADO)->isHidden());
    EXPECT_EQ(vista->Texto(IDC_VISTA_ACIERTOS)->text(), "12.3456");
    EXPECT_EQ(vista->Texto(IDC_VISTA_EPOCA)->text(), "7 / 60");
    EXPECT_EQ(vista->Texto(IDC_VISTA_FILAS)->text(), "5");
    EXPECT_EQ(vista->Texto(IDC_VISTA_COLUMNAS)->text(), "8");
    EXPECT_EQ(vista->Texto(IDC_VISTA_ENTRADAS)->text(), "4");
    EXPECT_EQ(vista->Texto(IDC_VISTA_RADIO)->text(), "2");
    EXPECT_EQ(vista->Texto(IDC_VISTA_FICHERO_DATOS)->text(), "datos.txt");
    doc->FijarEstado("Entrenando...");
    vista->RecibirMensaje(WM_TRAINING_REFRESH);
    EXPECT_FALSE(vista->Texto(IDC_VISTA_ESTADO)->isHidden());
    EXPECT_EQ(vista->Texto(IDC_VISTA_ESTADO)->text(), "Entrenando...");
    Mapa(*doc).m_tasaAciertos = 1.0;
    Publicar(*doc);
    vista->RecibirMensaje(WM_TRAINING_REFRESH);
    EXPECT_EQ(vista->Texto(IDC_VISTA_ACIERTOS)->text(), "100.0000");
}

TEST_F(VistaNodra, UnEntrenamientoTerminadoPreguntaContinuarOReiniciar)
{
    RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual()));
    Abrir(MapaNuevo(5, 8));
    Mapa(*doc).m_finalizado = true;
    Publicar(*doc);
    AutomataModal automata;
    QString titulo;
    bool cancelarPorDefecto = false;
    automata.Encolar([&](QWidget* modal) {
        auto* forma = static_cast<CFormaDialogo*>(modal);
        titulo = forma->windowTitle();
        auto* cancelar = static_cast<QPushButton*>(forma->Control(IDCANCEL));
        cancelarPorDefecto = cancelar->isDefault() && !static_cast<QPushButton*>(forma->Control(IDOK))->isDefault();
        cancelar->click();
    });
    vista->RecibirMensaje(WM_TRAINING_FINISHED);
    EXPECT_EQ(titulo, "Continuar - Reiniciar");
    EXPECT_TRUE(cancelarPorDefecto);
    EXPECT_TRUE(doc->Finalizado());
    EXPECT_FALSE(doc->Entrenando());

    // Sin llegar al límite (detenido) no se pregunta nada.
    Mapa(*doc).m_finalizado = false;
    Mapa(*doc).m_epoca = 3;
    Publicar(*doc);
    vista->RecibirMensaje(WM_TRAINING_FINISHED);
    EXPECT_EQ(automata.Pendientes(), 0u);
}

// El trabajador postó WM_TRAINING_FINISHED antes de su último refresco: la
// pregunta sale con la vista ya al día, no con "Entrenando...".
TEST_F(VistaNodra, LaPreguntaDelFinalSaleSobreLaVistaAlDia)
{
    RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual()));
    Abrir(MapaNuevo(5, 8));
    Mapa(*doc).m_epoca = 59;
    Publicar(*doc);
    doc->FijarEstado("Entrenando...");
    vista->RecibirMensaje(WM_TRAINING_REFRESH);
    Mapa(*doc).m_epoca = 60;
    Mapa(*doc).m_finalizado = true;
    Publicar(*doc);
    doc->FijarEstado("Entrenamiento Finalizado");
    AutomataModal automata;
    QString estado, epoca;
    automata.Encolar([&](QWidget* modal) {
        estado = vista->Texto(IDC_VISTA_ESTADO)->text();
        epoca = vista->Texto(IDC_VISTA_EPOCA)->text();
        static_cast<CFormaDialogo*>(modal)->reject();
    });
    vista->RecibirMensaje(WM_TRAINING_FINISHED);
    EXPECT_EQ(automata.Pendientes(), 0u);
    EXPECT_EQ(estado, "Entrenamiento Finalizado");
    EXPECT_EQ(epoca, "60 / 60");
}

TEST_F(VistaNodra, ElFiltroUsadoLlevaLaMarca)
{
    RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual()));
    Abrir(MapaNuevo(5, 8));
    EXPECT_FALSE(vista->OnUpdateComando(ID_NODRA_FILTRO_POTENCIA)->marcado);
    EXPECT_FALSE(vista->OnUpdateComando(ID_NODRA_FILTRO_IDENTIDAD)->marcado);
    AutomataModal automata;
    // Cada filtro pide su diálogo; se cancela.
    for (int i = 0; i < 2; ++i)
        automata.Encolar([](QWidget* modal) { static_cast<CFormaDialogo*>(modal)->reject(); });
    vista->OnComando(ID_NODRA_FILTRO_POTENCIA);
    EXPECT_TRUE(vista->OnUpdateComando(ID_NODRA_FILTRO_POTENCIA)->marcado);
    EXPECT_FALSE(vista->OnUpdateComando(ID_NODRA_FILTRO_IDENTIDAD)->marcado);
    vista->OnComando(ID_NODRA_FILTRO_IDENTIDAD);
    EXPECT_FALSE(vista->OnUpdateComando(ID_NODRA_FILTRO_POTENCIA)->marcado);
    EXPECT_TRUE(vista->OnUpdateComando(ID_NODRA_FILTRO_IDENTIDAD)->marcado);
    EXPECT_EQ(automata.Pendientes(), 0u);
}

TEST_F(VistaNodra, LaPaginaImpresaMuestraElMapa)
{
    Abrir(MapaNuevo(5, 8));
    Mapa(*doc).m_nClases = 10;
    Mapa(*doc).m_etiquetas[0] = ETIQUETA_ERRONEA;
    Mapa(*doc).m_etiquetas[1] = 3;
    Publicar(*doc);
    QImage pagina(600, 800, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    const QRect area(0, 0, 600, 800);
    DibujarPaginaMapa(pagina, area, *doc, vista->Ventana());
    // El mapa ocupa un cuadrado del ancho de la página bajo el título.
    const int linea = 800 / 40;
    const MapeoLogico m = MapeoMapa(vista->Ventana(), 0, 2 * linea, 600, 600);
    const auto centro = [&](std::uint32_t rr, std::uint32_t cc) {
        const RectanguloCelda r = CeldaVisible(rr, cc);
        return pagina.pixelColor(int(m.DispositivoX(r.izquierda + 10)), int(m.DispositivoY(r.abajo + 10)));
    };
    EXPECT_EQ(centro(0, 0), QColor(Qt::black));
    EXPECT_EQ(centro(0, 1), QColor(178, 13, 78));
    EXPECT_EQ(centro(4, 7), kLibre);

    // Y a un PDF de verdad.
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.Ruta("mapa.pdf");
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(ruta));
    ImprimirEn(impresora, *doc, vista->Ventana());
    const std::string pdf = LeerFichero(ruta);
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
}

} // namespace

} // namespace redes::nodra

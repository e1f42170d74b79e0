/*
 * Shows the document as a form: values and buttons on one side, the map with its scroll bars and
 * legend on the other. The constructor builds the widgets and files the value labels by id,
 * OnInitialUpdate sets the scroll ranges from the map size, and OnUpdate refreshes the texts from
 * one snapshot and redraws the map when its labels may have changed. In the other direction,
 * OnComando turns command ids into calls on the document, and OnUpdateComando tells which are
 * enabled or marked.
 */
#include "CNodraView.h"

#include "CVentanaCapas.h"
#include "DibujoMapa.h"
#include "ImpresionMapa.h"

#include "nodra/CNodraDoc.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/FormatoC.h"
#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/UnidadesDialogo.h"
#include "shell/qt/CTextoRuta.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "shell/qt/VentanaAparte.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace redes::nodra {

namespace {

// The first two colours serve only the legend squares. DibujarCeldas does not receive them, so
// changing them here does not change the cells.
const QColor kColorErronea(0, 0, 0);
const QColor kColorLibre(230, 230, 230);
const QColor kFondoMapa(250, 250, 250);

QWidget* CuadroLeyenda(const QColor& color, const QSize& lado, QWidget* padre)
{
    auto* cuadro = new QFrame(padre);
    cuadro->setFixedSize(lado);
    // Without this the frame would not fill itself with the Window colour of its own palette, and
    // the square would not show.
    cuadro->setAutoFillBackground(true);
    QPalette paleta = cuadro->palette();
    paleta.setColor(QPalette::Window, color);
    cuadro->setPalette(paleta);
    return cuadro;
}

QFrame* Separador(QWidget* padre)
{
    auto* linea = new QFrame(padre);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

} // namespace

CNodraView::CNodraView(CNodraDoc& documento) : CVistaFormulario(documento)
{
    auto* fila = new QHBoxLayout(this);
    auto* datos = new QGridLayout;
    // This has to be the first layout added, and before any AnadirTexto or AnadirRuta:
    // ColocarTexto finds the grid as item 0 of the form's layout.
    fila->addLayout(datos);

    // Grid rows are numbered by hand: 3 and 8 are separators, 12 and 13 hold buttons and 14 takes
    // the spare height. Inserting a row means renumbering those below it.
    AnadirTexto(0, IDC_VISTA_FILAS, "NÚMERO FILAS:");
    AnadirTexto(1, IDC_VISTA_COLUMNAS, "Nº COLUMNAS:");
    AnadirTexto(2, IDC_VISTA_ENTRADAS, "Número de Entradas:");
    datos->addWidget(Separador(this), 3, 0, 1, 2);
    AnadirTexto(4, IDC_VISTA_EPOCA, "ÉPOCA:");
    AnadirTexto(5, IDC_VISTA_RADIO, "Radio:");
    AnadirTexto(6, IDC_VISTA_ESTADO, "ESTADO:");
    AnadirTexto(7, IDC_VISTA_ACIERTOS, "Aciertos:");
    datos->addWidget(Separador(this), 8, 0, 1, 2);
    AnadirRuta(9, IDC_VISTA_FICHERO_DATOS, "Fichero de Datos:");
    AnadirRuta(10, IDC_VISTA_FICHERO_ETIQUETADO, "Fichero de Etiquetado:");
    AnadirRuta(11, IDC_VISTA_FICHERO_VERIFICACION, "Fichero de Verificación:");
    auto* botones = new QHBoxLayout;
    botones->addWidget(BotonComando(ID_NODRA_ENTRENAR, "Entrenar"));
    botones->addWidget(BotonComando(ID_NODRA_DETENER, "Detener"));
    Boton(ID_NODRA_DETENER)->setEnabled(false);
    datos->addLayout(botones, 12, 0, 1, 2);
    // En el hueco bajo Entrenar y Detener, que el mapa y su leyenda dejan más
    // alto que los textos: ni tapa ni mueve nada, ni agranda el formulario.
    auto* ventanas = new QHBoxLayout;
    ventanas->addWidget(BotonComando(ID_NODRA_VER_MAPA, "Mapa"));
    ventanas->addWidget(BotonComando(ID_VER_GRAFICAS, "Gráficas"));
    datos->addLayout(ventanas, 13, 0, 1, 2);
    // Nothing is placed in row 14; it absorbs the extra height so that the rows above stay
    // together at the top.
    datos->setRowStretch(14, 1);
    // Los valores, como los textos estáticos de un formulario, se recortan
    // en su ancho en lugar de ensanchar la ventana.
    datos->setColumnMinimumWidth(1, PixelesDialogo(font(), 110, 0).width());
    // Stays until the first OnUpdate writes a percentage. The label must already be in m_textos,
    // because operator[] would otherwise insert a null pointer and the call would go through it.
    m_textos[IDC_VISTA_ACIERTOS]->setText("n/a");

    auto* mapa = new QGridLayout;
    fila->addLayout(mapa);
    m_mapa = new CControlGrafico(IDC_VISTA_MAPA, CControlGrafico::Marco::Blanco, this);
    // The size depends on the font and not on the map: one with more than kCeldasVisibles rows or
    // columns is seen in part and moved with the bars.
    m_mapa->setFixedSize(PixelesDialogo(font(), 168, 146));
    m_barraVertical = CrearBarra(Qt::Vertical);
    m_barraHorizontal = CrearBarra(Qt::Horizontal);
    mapa->addWidget(m_mapa, 0, 0);
    mapa->addWidget(m_barraVertical, 0, 1);
    mapa->addWidget(m_barraHorizontal, 1, 0);
    auto* leyenda = new QHBoxLayout;
    const QSize lado = PixelesDialogo(font(), 10, 8);
    leyenda->addWidget(CuadroLeyenda(kColorErronea, lado, this));
    leyenda->addWidget(new QLabel("Errónea", this));
    leyenda->addSpacing(lado.width());
    leyenda->addWidget(CuadroLeyenda(kColorLibre, lado, this));
    leyenda->addWidget(new QLabel("Libre", this));
    leyenda->addStretch(1);
    mapa->addLayout(leyenda, 2, 0, 1, 2);
    mapa->setRowStretch(3, 1);
    // El marco no puede quedar más pequeño que el formulario.
    fila->setSizeConstraint(QLayout::SetMinimumSize);
}

CNodraDoc& CNodraView::Doc() const
{
    // The cast is not checked at run time. It holds because the constructor accepts only a
    // CNodraDoc and passes it to the base class.
    return static_cast<CNodraDoc&>(Documento());
}

void CNodraView::AnadirTexto(int fila, int id, const QString& rotulo)
{
    auto* texto = new QLabel(this);
    // Values are shown literally, so a text containing marks such as < is not taken as rich text.
    texto->setTextFormat(Qt::PlainText);
    // Ignored keeps the length of the text out of the layout's width calculation, so a long value
    // can't widen the column.
    texto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ColocarTexto(fila, id, rotulo, texto);
}

// The widget is filed twice: in m_rutas, through which OnUpdate calls FijarRuta, and in m_textos
// by way of ColocarTexto, so Texto finds it too.
void CNodraView::AnadirRuta(int fila, int id, const QString& rotulo)
{
    auto* ruta = new CTextoRuta(this);
    m_rutas[id] = ruta;
    ColocarTexto(fila, id, rotulo, ruta);
}

void CNodraView::ColocarTexto(int fila, int id, const QString& rotulo, QLabel* texto)
{
    auto* datos = static_cast<QGridLayout*>(layout()->itemAt(0)->layout());
    m_textos[id] = texto;
    datos->addWidget(new QLabel(rotulo, this), fila, 0);
    datos->addWidget(texto, fila, 1);
}

QLabel* CNodraView::Texto(int id) const
{
    // find is used because operator[] would add an entry for an unknown id; here such an id gives
    // nullptr.
    const auto it = m_textos.find(id);
    return it == m_textos.end() ? nullptr : it->second;
}

QScrollBar* CNodraView::CrearBarra(Qt::Orientation orientacion)
{
    auto* barra = new QScrollBar(orientacion, this);
    // La posición cambia al soltar el cuadro, no mientras se arrastra.
    barra->setTracking(false);
    // Qt emits actionTriggered when the slider position has been set but the value has not yet
    // followed. Putting the position back to the current value therefore cancels the jump before
    // valueChanged can redraw anything.
    connect(barra, &QScrollBar::actionTriggered, this, [barra](int accion) {
        // Los saltos de página no mueven el mapa: sólo las flechas y soltar el cuadro.
        if (accion == QAbstractSlider::SliderPageStepAdd || accion == QAbstractSlider::SliderPageStepSub)
            barra->setSliderPosition(barra->value());
    });
    connect(barra, &QScrollBar::valueChanged, this, [this] { OnDraw(); });
    return barra;
}

void CNodraView::OnInitialUpdate()
{
    CVistaFormulario::OnInitialUpdate();
    const CNodraDoc& doc = Doc();
    // The ranges are set only here; OnUpdate rewrites the row and column texts but leaves the bars
    // as they are. A dimension that fits within kCeldasVisibles gets a disabled bar.
    m_barraHorizontal->setRange(0, static_cast<int>(MaximoBarra(doc.Columnas())));
    m_barraVertical->setRange(0, static_cast<int>(MaximoBarra(doc.Filas())));
    m_barraHorizontal->setEnabled(doc.Columnas() > kCeldasVisibles);
    m_barraVertical->setEnabled(doc.Filas() > kCeldasVisibles);
    // Sin línea de estado hasta el primer refresco.
    m_textos[IDC_VISTA_ESTADO]->hide();
    OnDraw();
}

void CNodraView::OnUpdate()
{
    const CNodraDoc& doc = Doc();
    // Una sola instantánea: los textos y el mapa son de la misma época.
    const InstantaneaEjecucion publicada = doc.Instantanea();
    // The id must be one the constructor added: an unknown one would insert a null label and be
    // used at once. The same goes for ponerRuta, which accepts only ids added with AnadirRuta.
    const auto poner = [this](int id, const std::string& texto) {
        m_textos[id]->setText(QString::fromStdString(texto));
    };
    const auto ponerRuta = [this](int id, const std::string& ruta) {
        m_rutas[id]->FijarRuta(QString::fromStdString(ruta));
    };
    poner(IDC_VISTA_COLUMNAS, FormatoC("%u", doc.Columnas()));
    poner(IDC_VISTA_ENTRADAS, FormatoC("%u", doc.Entradas()));
    poner(IDC_VISTA_EPOCA, FormatoC("%u / %u", publicada.epoca, doc.LimiteEpocas()));
    ponerRuta(IDC_VISTA_FICHERO_DATOS, doc.FicheroEntrenamiento());
    poner(IDC_VISTA_FILAS, FormatoC("%u", doc.Filas()));
    poner(IDC_VISTA_RADIO, FormatoC("%u", publicada.cifras.radio));
    poner(IDC_VISTA_ESTADO, publicada.estado);
    // The snapshot holds a fraction: 0.9375 is shown as 93.7500.
    poner(IDC_VISTA_ACIERTOS, FormatoC("%7.4f", publicada.cifras.aciertos * 100));
    ponerRuta(IDC_VISTA_FICHERO_ETIQUETADO, publicada.ficheroEtiquetas);
    ponerRuta(IDC_VISTA_FICHERO_VERIFICACION, doc.FicheroVerificacion());
    // Undoes the hiding done in OnInitialUpdate, now that the label has a state to show.
    m_textos[IDC_VISTA_ESTADO]->show();
    // Las etiquetas sólo cambian con etiquetado o verificación.
    if (publicada.cifras.etiquetado || doc.ConEtiquetado() || doc.ConVerificacion())
        Dibujar(publicada);
    // The layers window may not exist yet, and while hidden it is not refreshed from here.
    if (m_ventanaCapas != nullptr && m_ventanaCapas->isVisible())
        m_ventanaCapas->Actualizar();
}

CVentanaCapas* CNodraView::MostrarVentanaCapas()
{
    // Noted before the window is created, because afterwards the pointer no longer tells a new
    // window from a reused one. Later calls show the same window again.
    const bool nueva = m_ventanaCapas == nullptr;
    if (nueva)
        m_ventanaCapas = new CVentanaCapas(Doc(), this);
    MostrarVentanaAparte(*m_ventanaCapas, nueva);
    return m_ventanaCapas;
}

VentanaMapa CNodraView::Ventana() const
{
    const CNodraDoc& doc = Doc();
    // The casts to unsigned can't meet a negative value, since both bars have ranges starting at
    // 0.
    return VentanaVisible(doc.Filas(), doc.Columnas(), static_cast<std::uint32_t>(m_barraVertical->value()),
                          static_cast<std::uint32_t>(m_barraHorizontal->value()));
}

// Takes a snapshot of its own for redraws caused by the scroll bars. OnUpdate calls Dibujar
// directly with the one it already holds, so that the map matches the texts.
void CNodraView::OnDraw()
{
    Dibujar(Doc().Instantanea());
}

void CNodraView::Dibujar(const InstantaneaEjecucion& publicada)
{
    // The previous drawing is cleared first, so no cells from another scroll position remain under
    // the new ones.
    m_mapa->Borrar();
    const std::unique_ptr<CLienzo> lienzo = m_mapa->Lienzo();
    const QRect area = m_mapa->rect();
    // El fondo gris claro dentro del marco blanco del control.
    lienzo->RellenarDispositivo(area.adjusted(1, 1, -1, -1), kFondoMapa);
    DibujarCeldas(*lienzo, area, Doc().Columnas(), publicada, Ventana());
}

// True means that the command was dealt with here. Other ids go to the base class, among them
// ID_NODRA_ENTRENAR and ID_NODRA_DETENER, which have a case in OnUpdateComando but none here.
bool CNodraView::OnComando(int id)
{
    CNodraDoc& doc = Doc();
    switch (id) {
    case ID_NODRA_FILTRO_POTENCIA:
    case ID_NODRA_FILTRO_IDENTIDAD:
        // Remembered before the document is called, so the mark in OnUpdateComando follows the
        // last filter chosen whatever Filtrar does.
        m_ultimoFiltro = id;
        doc.Filtrar(id);
        return true;
    case ID_NODRA_ETIQUETADO_GLOBAL:
    case ID_NODRA_ETIQUETADO_NEURONAS:
        doc.Etiquetar(id);
        return true;
    case ID_NODRA_REENTRENAR:
        doc.OnReentrenar();
        return true;
    case ID_NODRA_VERIFICAR:
        doc.OnVerificar();
        return true;
    case ID_NODRA_GUARDAR_SALIDA:
        doc.OnGuardarSalida();
        return true;
    case ID_NODRA_GUARDAR_HISTORIAL:
        doc.OnGuardarHistorial();
        return true;
    case ID_NODRA_GUARDAR_PESOS:
        doc.OnGuardarPesos();
        return true;
    case ID_IMPRIMIR:
    case ID_PRESENTACION_PRELIMINAR:
        Imprimir(id);
        return true;
    case ID_NODRA_VER_MAPA:
        MostrarVentanaCapas();
        return true;
    default:
        return CVistaFormulario::OnComando(id);
    }
}

std::optional<EstadoComando> CNodraView::OnUpdateComando(int id) const
{
    switch (id) {
    case ID_NODRA_FILTRO_POTENCIA:
    case ID_NODRA_FILTRO_IDENTIDAD:
        // Filters are always enabled, and the second field marks the last one chosen. Until one of
        // them is chosen, the mark depends on the initial value of m_ultimoFiltro.
        return EstadoComando{true, id == m_ultimoFiltro};
    case ID_NODRA_ENTRENAR:
    case ID_NODRA_DETENER:
    case ID_NODRA_REENTRENAR:
    case ID_NODRA_ETIQUETADO_GLOBAL:
    case ID_NODRA_ETIQUETADO_NEURONAS:
    case ID_NODRA_VERIFICAR:
    case ID_NODRA_GUARDAR_SALIDA:
    case ID_NODRA_GUARDAR_HISTORIAL:
    case ID_NODRA_GUARDAR_PESOS:
        // The document decides whether these can run now, so the view keeps no training state of
        // its own for them.
        return EstadoComando{Doc().ComandoHabilitado(id), false};
    case ID_IMPRIMIR:
    case ID_PRESENTACION_PRELIMINAR:
    case ID_NODRA_VER_MAPA:
        return EstadoComando{true, false};
    default:
        return CVistaFormulario::OnUpdateComando(id);
    }
}

void CNodraView::OnTrainingFinished()
{
    // Al llegar al límite, Entrenar pregunta si continuar o reiniciar.
    if (Doc().Finalizado())
        Doc().OnEntrenar();
}

void CNodraView::Imprimir(int id)
{
    // OnComando sends only two ids here, so anything other than ID_IMPRIMIR means the preview.
    // Ventana passes on the part of the map currently selected by the scroll bars.
    ImprimirMapa(id == ID_IMPRIMIR ? PeticionImpresion::ConDialogo : PeticionImpresion::Preliminar, Doc(), Ventana(),
                 this);
}

} // namespace redes::nodra

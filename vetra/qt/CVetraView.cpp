/*
 * Shows the state of a document as texts and three graphs, and passes menu commands on to it. A
 * refresh formats the data into strings, DoDataExchange copies them to the labels, and the new
 * curves go straight over what the graphs already show. When a graph area has to be repainted,
 * OnDraw rebuilds the background, axes and curves from a fresh snapshot. The controls are created
 * in the constructor, and the other methods rely on them existing.
 */
#include "CVetraView.h"

#include "GraficosVetra.h"

#include "plataforma/FormatoC.h"
#include "plataforma/qt/UnidadesDialogo.h"
#include "shell/ReglasControl.h"
#include "shell/qt/CTextoRuta.h"
#include "shell/qt/GraficoHistorial.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "vetra/CVetraDoc.h"
#include "vetra/RecursosVetra.h"

#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>

#include <algorithm>

namespace redes::vetra {

namespace {

// Tamaño del formulario en unidades de diálogo.
constexpr int kAnchoFormulario = 408;
constexpr int kAltoFormulario = 214;
constexpr int kAnchoGrafico = 113;
constexpr int kAltoGrafico = 78;

} // namespace

// Each entry ties a graph to its curve, colour and reference label. The frame and control pointers
// stay null until CrearControles fills them through CrearGrafico.
CVetraView::CVetraView(CVetraDoc& documento)
    : CVistaFormulario(documento),
      m_graficos{{{IDC_GRAFICO_ERROR_MAXIMO, CurvaHistorial::ErrorMaximo, QColor(125, 255, 50),
                   QString::fromStdString(FormatoC("%02.1lf", kReferenciaErrores)), kFondoGraficoHistorial},
                  {IDC_GRAFICO_ERROR_TOTAL, CurvaHistorial::ErrorTotal, QColor(255, 0, 255),
                   QString::fromStdString(FormatoC("%02.1lf", kReferenciaErrores)), Qt::black},
                  {IDC_GRAFICO_ACIERTOS, CurvaHistorial::Aciertos, QColor(0, 255, 255), "50", Qt::black}}}
{
    CrearControles();
}

// The constructor accepts only a CVetraDoc, which is what makes this unchecked cast valid.
CVetraDoc& CVetraView::Doc() const
{
    return static_cast<CVetraDoc&>(Documento());
}

QRect CVetraView::Pixeles(const QRect& unidades) const
{
    return PixelesDialogo(font(), unidades);
}

QLabel* CVetraView::Etiqueta(const QString& texto, const QRect& unidades)
{
    auto* etiqueta = new QLabel(texto, this);
    etiqueta->setGeometry(Pixeles(unidades));
    return etiqueta;
}

// Plain text keeps QLabel from reading a value as rich text. The label is stored under its id
// because DoDataExchange and Texto look it up there.
void CVetraView::CampoTexto(int id, const QRect& unidades, Qt::Alignment alineacion)
{
    QLabel* campo = Etiqueta({}, unidades);
    campo->setTextFormat(Qt::PlainText);
    campo->setAlignment(alineacion);
    m_textos[id] = campo;
}

// Stored in both maps: Texto reads it as one more label, while DoDataExchange needs the derived
// type to call FijarRuta.
void CVetraView::CampoRuta(int id, const QRect& unidades)
{
    auto* ruta = new CTextoRuta(this);
    ruta->setGeometry(Pixeles(unidades));
    m_textos[id] = ruta;
    m_rutas[id] = ruta;
}

// `id` must be one of the three set in the constructor, since the search result is dereferenced
// directly. The reference returned stays valid as long as the view, because the array never
// changes size.
CVetraView::GraficoVista& CVetraView::CrearGrafico(int id, const QRect& unidades)
{
    GraficoVista& grafico = *std::find_if(m_graficos.begin(), m_graficos.end(), [id](const GraficoVista& g) { return g.id == id; });
    // Marco hundido alrededor; el control es el área de cliente en la que se dibuja.
    grafico.marco = new QFrame(this);
    grafico.marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    grafico.marco->setLineWidth(1);
    grafico.marco->setGeometry(Pixeles(unidades));
    // The control is a child of the frame and takes its inner rectangle, so the frame style, line
    // width and geometry have to be set first.
    grafico.control = new CControlGrafico(id, CControlGrafico::Marco::Ninguno, grafico.marco);
    grafico.control->setGeometry(grafico.marco->contentsRect());
    return grafico;
}

void CVetraView::CrearControles()
{
    // Columna izquierda.
    Etiqueta("ESTRUCTURA:", {7, 8, 70, 9});
    CampoTexto(IDC_VISTA_ESTRUCTURA, {7, 19, 142, 9}, Qt::AlignCenter);
    Etiqueta("Factor de aprendizaje:", {7, 38, 82, 9});
    CampoTexto(IDC_VISTA_APRENDIZAJE, {90, 38, 60, 9});
    Etiqueta("Iteración:", {7, 52, 82, 9});
    CampoTexto(IDC_VISTA_ITERACION, {90, 52, 60, 9});
    Etiqueta("ESTADO:", {7, 70, 60, 9});
    CampoTexto(IDC_VISTA_ESTADO, {7, 81, 142, 9});
    Etiqueta("ÉPOCA:", {7, 100, 60, 9});
    CampoTexto(IDC_VISTA_EPOCA, {90, 100, 60, 9});

    QPushButton* entrenar = BotonComando(ID_ENTRENAR, "Entrenar");
    entrenar->setGeometry(Pixeles({7, 164, 60, 14}));
    entrenar->setDefault(true);
    BotonComando(ID_DETENER, "Detener")->setGeometry(Pixeles({79, 164, 60, 14}));
    // La ventana de gráficas, en el hueco a la derecha del error total.
    BotonComando(ID_VER_GRAFICAS, "Gráficas")->setGeometry(Pixeles({340, 164, 60, 14}));

    // Los tres gráficos con su título y la cifra de la última época.
    Etiqueta("Error:", {161, 7, 26, 9});
    CampoTexto(IDC_VISTA_ERROR_MAXIMO, {188, 7, 86, 9});
    CrearGrafico(IDC_GRAFICO_ERROR_MAXIMO, {161, 18, kAnchoGrafico, kAltoGrafico});
    Etiqueta("Tasa de Aciertos:", {287, 7, 64, 9});
    CampoTexto(IDC_VISTA_ACIERTOS, {352, 7, 54, 9});
    CrearGrafico(IDC_GRAFICO_ACIERTOS, {287, 18, kAnchoGrafico, kAltoGrafico});
    Etiqueta("Error Total:", {219, 97, 44, 9});
    CampoTexto(IDC_VISTA_ERROR_TOTAL, {264, 97, 68, 9});
    // Only this frame is kept apart, because it is the one that starts hidden and appears later.
    m_marcoErrorTotal = CrearGrafico(IDC_GRAFICO_ERROR_TOTAL, {219, 107, kAnchoGrafico, kAltoGrafico}).marco;

    // Separadores de la columna izquierda y de las filas de abajo.
    auto* vertical = new QFrame(this);
    vertical->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    vertical->setGeometry(Pixeles({153, 4, 4, 182}));
    auto* horizontal = new QFrame(this);
    horizontal->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    horizontal->setGeometry(Pixeles({4, 187, 400, 4}));

    Etiqueta("Fichero entrenamiento:", {7, 192, 82, 9});
    CampoRuta(IDC_VISTA_FICHERO_ENTRENAMIENTO, {90, 192, 314, 9});
    Etiqueta("Fichero verificación:", {7, 202, 82, 9});
    CampoRuta(IDC_VISTA_FICHERO_VERIFICACION, {90, 202, 314, 9});

    // The minimum depends on the font, because the form is measured in dialog units; below that
    // size the controls at the edges would be cut off.
    setMinimumSize(sizeHint());
}

QSize CVetraView::sizeHint() const
{
    return PixelesDialogo(font(), kAnchoFormulario, kAltoFormulario);
}

// An unknown id gives an empty string instead of adding an entry to the map.
QString CVetraView::Texto(int id) const
{
    const auto it = m_textos.find(id);
    return it == m_textos.end() ? QString() : it->second->text();
}

// Returns null for an id that belongs to none of the three graphs.
CControlGrafico* CVetraView::Grafico(int id) const
{
    for (const GraficoVista& grafico : m_graficos)
        if (grafico.id == id)
            return grafico.control;
    return nullptr;
}

// Goes one way, from strings to controls. Every id listed here must have been created in
// CrearControles, because `m_textos[id]` would insert a null pointer for a missing one.
void CVetraView::DoDataExchange()
{
    const std::pair<int, const std::string*> textos[] = {
        {IDC_VISTA_ESTRUCTURA, &m_strEstructura},
        {IDC_VISTA_APRENDIZAJE, &m_strAprendizaje},
        {IDC_VISTA_ITERACION, &m_strIteracion},
        {IDC_VISTA_ESTADO, &m_strEstado},
        {IDC_VISTA_EPOCA, &m_strEpoca},
        {IDC_VISTA_ERROR_MAXIMO, &m_strErrorMaximo},
        {IDC_VISTA_ERROR_TOTAL, &m_strErrorTotal},
        {IDC_VISTA_ACIERTOS, &m_strAciertos},
    };
    // Labels whose text has not changed are left alone, which avoids needless repaints during
    // frequent refreshes.
    for (const auto& [id, texto] : textos) {
        const QString nuevo = QString::fromStdString(*texto);
        if (m_textos[id]->text() != nuevo)
            m_textos[id]->setText(nuevo);
    }
    m_rutas[IDC_VISTA_FICHERO_ENTRENAMIENTO]->FijarRuta(QString::fromStdString(m_strFicheroEntrenamiento));
    m_rutas[IDC_VISTA_FICHERO_VERIFICACION]->FijarRuta(QString::fromStdString(m_strFicheroVerificacion));
}

// A rate of 97.5 reads "97.5000%" with the sign and "97.500000" without it. The figures only reach
// the screen with the next DoDataExchange.
void CVetraView::LeerCifras(const CifrasEjecucion& cifras, bool aciertosConPorCiento)
{
    m_strErrorMaximo = FormatoC("%7.6f", cifras.errorMaximo);
    m_strErrorTotal = FormatoC("%7.6f", cifras.errorTotal);
    m_strAciertos = FormatoC(aciertosConPorCiento ? "%7.4f%%" : "%7.6f", cifras.aciertos);
}

// Refreshes the texts and adds the curves without clearing the graphs. It can run while training
// is under way, so the epoch, figures and history length must all come from the same snapshot.
void CVetraView::OnUpdate()
{
    const CVetraDoc& doc = Doc();
    // Una sola instantánea: las cifras y las curvas son de las mismas
    // épocas, todas ya completas.
    const InstantaneaEjecucion publicada = doc.Instantanea();
    const std::uint32_t e = publicada.epoca;
    m_strEstado = publicada.estado;
    m_strEstructura = FormatoC("VETRA (%u - %u - %u)", doc.Entradas(), doc.Ocultas(), doc.Salidas());
    m_strEpoca = FormatoC("%u / %u", e, doc.LimiteEpocas());
    m_strFicheroEntrenamiento = doc.FicheroEntrenamiento();
    m_strFicheroVerificacion = doc.FicheroVerificacion();
    m_strAprendizaje = FormatoC("%f", doc.FactorAprendizaje());
    m_strIteracion = FormatoC("%u", publicada.cifras.iteraciones);
    // With no finished epoch there are no figures to show, so the three strings keep their
    // previous content.
    if (e > 0)
        LeerCifras(publicada.cifras, true);
    DoDataExchange();
    if (e > 0) {
        // Sin fondo, ejes ni referencias: las curvas sobre lo que ya hay.
        MostrarErrorTotalSiBaja(publicada.cifras.errorTotal);
        DibujarCurvas(publicada.longitudHistorial, VarianteAciertos::EnVivo);
    }
    DoDataExchange();
}

// Runs a normal refresh and then rewrites several strings in their opening form: the structure
// without the name and the rate without the percent sign. The next OnUpdate replaces them with its
// own format.
void CVetraView::OnInitialUpdate()
{
    DoDataExchange();
    OnUpdate();
    const CVetraDoc& doc = Doc();
    const InstantaneaEjecucion publicada = doc.Instantanea();
    const std::uint32_t e = publicada.epoca;
    m_strIteracion = FormatoC("%u", publicada.cifras.iteraciones);
    m_strEpoca = FormatoC("%u / %u", e, doc.LimiteEpocas());
    if (e > 0) {
        LeerCifras(publicada.cifras, false);
    } else {
        // Dashes hold the place of the figures until the first epoch is done, because OnUpdate
        // leaves these three strings alone at epoch 0.
        m_strErrorMaximo = "----------";
        m_strErrorTotal = "----------";
        m_strAciertos = "---------";
    }
    // A document that has already reached its epoch limit, such as 500 of 500, has nothing left to
    // train.
    if (e == doc.LimiteEpocas())
        HabilitarBoton(ID_ENTRENAR, false);
    HabilitarBoton(ID_DETENER, false);
    m_strFicheroEntrenamiento = doc.FicheroEntrenamiento();
    m_strEstructura = FormatoC("(%u - %u - %u)", doc.Entradas(), doc.Ocultas(), doc.Salidas());
    m_strFicheroVerificacion = doc.FicheroVerificacion();
    m_strAprendizaje = FormatoC("%f", doc.FactorAprendizaje());
    DoDataExchange();
    // This comes last because the OnUpdate above may already have shown the frame. From here on,
    // MostrarErrorTotalSiBaja decides when it appears.
    m_marcoErrorTotal->hide();
}

void CVetraView::paintEvent(QPaintEvent* evento)
{
    // Sólo cuando se repinta un gráfico: los textos que cambian no borran las curvas.
    for (const GraficoVista& grafico : m_graficos) {
        // The region and the frame geometry are both in view coordinates. OnDraw redraws all three
        // graphs, so the first match is enough, and returning avoids painting them again for the
        // same event.
        if (evento->region().intersects(grafico.marco->geometry())) {
            OnDraw();
            return;
        }
    }
}

// The backgrounds go first, since filling them wipes the curves. At epoch 0 only the axes and
// references remain.
void CVetraView::OnDraw()
{
    const CVetraDoc& doc = Doc();
    const InstantaneaEjecucion publicada = doc.Instantanea();
    for (const GraficoVista& grafico : m_graficos)
        PintarGrafico(grafico, doc.LimiteEpocas());
    if (publicada.epoca > 0) {
        MostrarErrorTotalSiBaja(publicada.cifras.errorTotal);
        DibujarCurvas(publicada.longitudHistorial, VarianteAciertos::Repintado);
    }
}

// Fills the whole control before setting the mapping, then draws the axes on top. DibujarCurvas
// builds its mapping from the same limit and size; if the two differed, the curves would not line
// up with the axes.
void CVetraView::PintarGrafico(const GraficoVista& grafico, std::uint32_t limite)
{
    const std::unique_ptr<CLienzo> lienzo = grafico.control->Lienzo();
    const int ancho = grafico.control->width();
    const int alto = grafico.control->height();
    const QRect area(0, 0, ancho, alto);
    lienzo->RellenarDispositivo(area, kFondoGraficoHistorial);
    lienzo->FijarMapeo(MapeoGrafico(limite, ancho, alto));
    DibujarEjesYReferencia(*lienzo, limite, ReferenciaCurva(grafico.curva, kReferenciaErrores),
                           XEtiquetaGrafico(limite, alto), grafico.etiqueta, grafico.fondoEtiqueta, area);
}

// Works in one direction: the error is tested only while the frame is hidden, so a later rise does
// not make the graph disappear again.
void CVetraView::MostrarErrorTotalSiBaja(double errorTotal)
{
    if (m_marcoErrorTotal->isHidden() && MostrarErrorTotal(errorTotal))
        m_marcoErrorTotal->show();
}

// `epocas` must be the history length of a published snapshot, because it bounds how much of the
// arrays is used while the training may still be adding entries. Each call opens a new canvas on
// each control and leaves the background untouched.
void CVetraView::DibujarCurvas(std::uint32_t epocas, VarianteAciertos variante)
{
    const CVetraDoc& doc = Doc();
    const HistorialesCurvas historiales = doc.Historiales();
    for (const GraficoVista& grafico : m_graficos) {
        const std::unique_ptr<CLienzo> lienzo = grafico.control->Lienzo();
        lienzo->FijarMapeo(MapeoGrafico(doc.LimiteEpocas(), grafico.control->width(), grafico.control->height()));
        const double* valores = historiales.De(grafico.curva);
        DibujarTramos(*lienzo, TramosCurva(grafico.curva, valores, epocas, variante, kReglasCurvasVetra),
                      grafico.color);
    }
}

// True means that the command was handled, not that it succeeded: cancelling a dialog also returns
// true. Ids without a case here, such as those for training and stopping, go to the base class.
bool CVetraView::OnComando(int id)
{
    CVetraDoc& doc = Doc();
    switch (id) {
    case ID_SALIDA_OCULTA:
        doc.OnSalidaOculta();
        return true;
    case ID_VERIFICAR:
        doc.OnVerificar();
        return true;
    case ID_GUARDAR_HISTORIAL:
        doc.OnGuardarHistorial();
        return true;
    case ID_GUARDAR_PESOS:
        doc.OnGuardarPesos();
        return true;
    default:
        return CVistaFormulario::OnComando(id);
    }
}

// Covers the same four ids as OnComando and asks the document about each. A command added to one
// switch needs its case in the other, or the base class will answer for it.
std::optional<EstadoComando> CVetraView::OnUpdateComando(int id) const
{
    const CVetraDoc& doc = Doc();
    switch (id) {
    case ID_SALIDA_OCULTA:
        return EstadoComando{doc.OnUpdateSalidaOculta(), false};
    case ID_VERIFICAR:
        return EstadoComando{doc.OnUpdateVerificar(), false};
    case ID_GUARDAR_HISTORIAL:
        return EstadoComando{doc.OnUpdateGuardarHistorial(), false};
    case ID_GUARDAR_PESOS:
        return EstadoComando{doc.OnUpdateGuardarPesos(), false};
    default:
        return CVistaFormulario::OnUpdateComando(id);
    }
}

} // namespace redes::vetra

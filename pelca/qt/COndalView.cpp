/*
 * Shows the network's form: parameters, run state, figures of the latest epoch, file paths and
 * three history charts. The constructor creates the widgets and files them by identifier in maps
 * that the other methods look up. OnUpdate reads one snapshot, fills the labels and redraws the
 * charts; it also keeps in m_epocasMostradas how many epochs it showed, which OnDraw uses to
 * repaint the same curves later. On both paths DibujarFondo has to run before DibujarCurvas,
 * because it erases the chart.
 */
#include "COndalView.h"

#include "Maqueta.h"

#include "pelca/COndalDoc.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/qt/CControlGrafico.h"
#include "plataforma/qt/UnidadesDialogo.h"
#include "shell/qt/CTextoRuta.h"
#include "shell/qt/GraficoHistorial.h"
#include "shell/qt/IdentificadoresMarco.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace redes::pelca {

namespace {

// Cada gráfico con su curva, el color de ésta y el fondo de la etiqueta de
// su referencia.
struct GraficoPelca {
    int id;
    CurvaHistorial curva;
    QColor color;
    QColor fondoEtiqueta;
};
const GraficoPelca kGraficos[] = {
    {COndalView::IDC_GRAFICO_ERROR_MAXIMO, CurvaHistorial::ErrorMaximo, QColor(125, 255, 50), kFondoGraficoHistorial},
    {COndalView::IDC_GRAFICO_ERROR_TOTAL, CurvaHistorial::ErrorTotal, QColor(0, 255, 255), Qt::black},
    {COndalView::IDC_GRAFICO_ACIERTOS, CurvaHistorial::Aciertos, QColor(255, 0, 255), Qt::black},
};

// The id must be in kGraficos, since the search result is dereferenced directly. The callers of
// DibujarFondo pass just the three listed there.
const GraficoPelca& GraficoDe(int id)
{
    return *std::find_if(std::begin(kGraficos), std::end(kGraficos),
                         [id](const GraficoPelca& grafico) { return grafico.id == id; });
}

QString Q(const std::string& texto)
{
    return QString::fromStdString(texto);
}

} // namespace

COndalView::COndalView(COndalDoc& documento) : CVistaFormulario(documento)
{
    // Formulario de 403 × 215 unidades de diálogo.
    UsarFuenteDeDialogo(*this);
    setFixedSize(PixelesDialogo(font(), 403, 215));
    constexpr Qt::Alignment kCentro = Qt::AlignCenter;
    constexpr Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;

    // Cada valor con su etiqueta: a la izquierda la red, sus parámetros y el
    // estado; sobre los gráficos las cifras de la última época; abajo los ficheros.
    const struct {
        const char* etiqueta;
        int xEtiqueta, yEtiqueta, anchoEtiqueta;
        int id, x, y, ancho;
        Qt::Alignment alineacion;
    } valores[] = {
        {"ESTRUCTURA: ", 7, 8, 120, IDC_ESTRUCTURA, 7, 19, 120, kCentro},
        {"Factor de Aprendizaje:", 7, 38, 80, IDC_FACTOR_APRENDIZAJE, 88, 38, 40, kDerecha},
        {"Factor de Momento:", 7, 51, 80, IDC_FACTOR_MOMENTO, 88, 51, 40, kDerecha},
        {"Error Máximo:", 7, 64, 80, IDC_ERROR_MAXIMO_MUESTRA, 88, 64, 40, kDerecha},
        {"ESTADO:", 7, 86, 120, IDC_ESTADO, 7, 97, 120, kCentro},
        {"EPOCA:", 7, 115, 120, IDC_EPOCA, 7, 126, 120, kCentro},
        {"Error Máximo:", 142, 6, 55, IDC_ERROR_MAXIMO, 198, 6, 58, kDerecha},
        {"Aciertos:", 280, 6, 45, IDC_ACIERTOS, 326, 6, 68, kDerecha},
        {"Error Total:", 142, 125, 60, IDC_ERROR_TOTAL, 142, 136, 60, kDerecha},
    };
    for (const auto& v : valores) {
        Etiqueta(this, v.etiqueta, v.xEtiqueta, v.yEtiqueta, v.anchoEtiqueta);
        Valor(v.id, v.x, v.y, v.ancho, v.alineacion);
    }
    const struct {
        const char* etiqueta;
        int id, y;
    } ficheros[] = {{"Fichero de Entrenamiento:", IDC_FICHERO_ENTRENAMIENTO, 189},
                    {"Fichero de Verificación", IDC_FICHERO_VERIFICACION, 201}};
    for (const auto& f : ficheros) {
        Etiqueta(this, f.etiqueta, 7, f.y, 95);
        auto* ruta = new CTextoRuta(this);
        Colocar(ruta, 104, f.y, 292, 10);
        // The same widget goes into both maps: through m_valores, Texto reads it like the other
        // values, while m_rutas gives access to FijarRuta.
        m_valores[f.id] = ruta;
        m_rutas[f.id] = ruta;
    }

    QPushButton* entrenar = BotonComando(ID_ENTRENAR, "Entrenar");
    entrenar->setDefault(true);
    Colocar(entrenar, 10, 150, 54, 15);
    Colocar(BotonComando(ID_DETENER_PELCA, "Detener"), 70, 150, 54, 15);
    // La ventana de gráficas, en el hueco a la derecha del error total.
    Colocar(BotonComando(ID_VER_GRAFICAS, "Gráficas"), 336, 150, 54, 15);
    Raya(this, QFrame::VLine, 133, 5, 3, 175);
    Raya(this, QFrame::HLine, 7, 182, 389, 3);

    // Los gráficos: error máximo y aciertos arriba, error total debajo, entre los dos.
    const struct {
        int id, x, y;
    } graficos[] = {{IDC_GRAFICO_ERROR_MAXIMO, 142, 17}, {IDC_GRAFICO_ACIERTOS, 280, 17},
                    {IDC_GRAFICO_ERROR_TOTAL, 211, 100}};
    // The lower chart is centred under the other two: those span 142 to 394, whose middle is 268,
    // and 211 + 114 / 2 is also 268.
    for (const auto& g : graficos) {
        auto* control = new CControlGrafico(g.id, CControlGrafico::Marco::Negro, this);
        Colocar(control, g.x, g.y, 114, 77);
        m_graficos[g.id] = control;
    }
    // A second pointer to the same control, used to hide and show it. DibujarFondo and
    // DibujarCurvas still draw on it while it is hidden.
    m_marcoErrorTotal = m_graficos[IDC_GRAFICO_ERROR_TOTAL];
}

COndalDoc& COndalView::Doc() const
{
    // The cast holds because the constructor takes a COndalDoc and hands that same object to the
    // base class.
    return static_cast<COndalDoc&>(Documento());
}

QLabel* COndalView::Valor(int id, int x, int y, int ancho, Qt::Alignment alineacion)
{
    // The label is a child of the view, so Qt destroys it with the view and the map holds a plain
    // pointer. PlainText keeps Qt from reading a value as markup.
    auto* valor = new QLabel(this);
    valor->setTextFormat(Qt::PlainText);
    valor->setAlignment(alineacion);
    Colocar(valor, x, y, ancho, 10);
    m_valores[id] = valor;
    return valor;
}

// Uses find because operator[] would insert missing entries and cannot be called on a const map.
// An unknown id gives an empty text; the two lookups below likewise give an empty rectangle and
// null.
QString COndalView::Texto(int id) const
{
    const auto it = m_valores.find(id);
    return it == m_valores.end() ? QString() : it->second->text();
}

QRect COndalView::EtiquetaReferencia(int id) const
{
    const auto it = m_etiquetas.find(id);
    return it == m_etiquetas.end() ? QRect() : it->second;
}

CControlGrafico* COndalView::Grafico(int id) const
{
    const auto it = m_graficos.find(id);
    return it == m_graficos.end() ? nullptr : it->second;
}

void COndalView::OnInitialUpdate()
{
    CVistaFormulario::OnInitialUpdate();
    // The total error chart starts hidden and appears once MostrarErrorTotal accepts the latest
    // value.
    m_marcoErrorTotal->hide();
    const COndalDoc& doc = Doc();
    if (doc.Finalizado() || doc.LimiteEpocas() == doc.EpocasEntrenadas())
        HabilitarBoton(ID_ENTRENAR, false);
    HabilitarBoton(ID_DETENER_PELCA, false);
}

void COndalView::OnUpdate()
{
    const COndalDoc& doc = Doc();
    // Una sola instantánea: las cifras y las curvas son de las mismas
    // épocas, todas ya completas.
    const InstantaneaEjecucion publicada = doc.Instantanea();
    m_rutas[IDC_FICHERO_ENTRENAMIENTO]->FijarRuta(Q(doc.FicheroEntrenamiento()));
    m_rutas[IDC_FICHERO_VERIFICACION]->FijarRuta(Q(doc.FicheroVerificacion()));
    m_valores[IDC_ESTRUCTURA]->setText(Q(FormatoC("(%u - %u - %u)", doc.Entradas(), doc.Ocultas(), doc.Salidas())));
    m_valores[IDC_FACTOR_APRENDIZAJE]->setText(Q(FormatoC("%6.5f", doc.FactorAprendizaje())));
    m_valores[IDC_FACTOR_MOMENTO]->setText(Q(FormatoC("%6.5f", doc.FactorMomento())));
    m_valores[IDC_ERROR_MAXIMO_MUESTRA]->setText(Q(FormatoC("%6.5f", doc.ErrorMaximoObjetivo())));
    m_valores[IDC_ESTADO]->setText(Q(publicada.estado));

    const std::uint32_t n = publicada.longitudHistorial;
    if (n == 0) {
        // El texto de aciertos se deja como estaba.
        m_valores[IDC_ERROR_MAXIMO]->setText("n/a");
        m_valores[IDC_ERROR_TOTAL]->setText("n/a");
        m_valores[IDC_EPOCA]->setText("n/a");
        // With 0 here, OnDraw paints the backgrounds and no curves.
        m_epocasMostradas = 0;
    } else {
        m_valores[IDC_ERROR_MAXIMO]->setText(Q(FormatoC("%f", publicada.cifras.errorMaximo)));
        m_valores[IDC_ACIERTOS]->setText(Q(FormatoC("%7.4f%%", publicada.cifras.aciertos)));
        m_valores[IDC_ERROR_TOTAL]->setText(Q(FormatoC("%f", publicada.cifras.errorTotal)));
        m_epocasMostradas = n;
        m_valores[IDC_EPOCA]->setText(Q(FormatoC("%u / %u", n, doc.LimiteEpocas())));
        // The backgrounds go first: drawn after the curves, they would wipe them out.
        for (const int id : {IDC_GRAFICO_ERROR_MAXIMO, IDC_GRAFICO_ERROR_TOTAL, IDC_GRAFICO_ACIERTOS})
            DibujarFondo(id);
        MostrarErrorTotalSiBajaDe8(n);
        // n comes from the snapshot, so the curves end at the epoch whose figures are on the
        // labels, even if the history has grown meanwhile.
        DibujarCurvas(n, VarianteAciertos::EnVivo);
    }
    // With a limit of 200, showing epoch 200 is enough to disable the stop button, even if the
    // snapshot is not yet marked finalizado.
    if (publicada.finalizado || m_epocasMostradas == doc.LimiteEpocas())
        HabilitarBoton(ID_DETENER_PELCA, false);
}

void COndalView::OnDraw()
{
    for (const int id : {IDC_GRAFICO_ERROR_MAXIMO, IDC_GRAFICO_ERROR_TOTAL, IDC_GRAFICO_ACIERTOS})
        DibujarFondo(id);
    // The first condition looks at the history as it is now, the second at what OnUpdate last
    // showed. Both must hold because the total error is read at index m_epocasMostradas - 1.
    if (Doc().EpocasRegistradas() > 0 && m_epocasMostradas > 0) {
        MostrarErrorTotalSiBajaDe8(m_epocasMostradas);
        DibujarCurvas(m_epocasMostradas, VarianteAciertos::Repintado);
    }
}

void COndalView::DibujarFondo(int id)
{
    const COndalDoc& doc = Doc();
    const GraficoPelca& grafico = GraficoDe(id);
    CControlGrafico* control = m_graficos.at(id);
    control->Borrar();
    const std::unique_ptr<CLienzo> lienzo = control->Lienzo();
    // Dentro del marco negro del control.
    const QRect dentro = control->rect().adjusted(1, 1, -1, -1);
    lienzo->RellenarDispositivo(dentro, kFondoGraficoHistorial);
    const std::uint32_t limite = doc.LimiteEpocas();
    const double objetivo = doc.ErrorMaximoObjetivo();
    // The fill above works in device pixels, so it needs no mapping; the axes and the reference
    // drawn below do, and their horizontal scale depends on the epoch limit.
    lienzo->FijarMapeo(MapeoGraficoPelca(control->width(), control->height(), limite));
    // Los errores llevan su referencia en el objetivo y lo escriben; los aciertos, en el 50 %.
    const bool aciertos = grafico.curva == CurvaHistorial::Aciertos;
    const int alto = control->height();
    const std::int64_t xEtiqueta =
        aciertos ? XEtiquetaAciertos(alto, limite) : XEtiquetaError(alto, limite);
    // The objective is written with one decimal, so 12.34 reads 12.3. The rectangle returned by
    // the drawing is kept for EtiquetaReferencia.
    const QString etiqueta = aciertos ? QString("50") : Q(FormatoC("%02.1lf", objetivo));
    m_etiquetas[id] = DibujarEjesYReferencia(*lienzo, limite, ReferenciaCurva(grafico.curva, objetivo), xEtiqueta,
                                             etiqueta, grafico.fondoEtiqueta, dentro);
}

void COndalView::MostrarErrorTotalSiBajaDe8(std::uint32_t n)
{
    // n must be at least 1, as the latest value sits at n - 1. This only shows the chart and never
    // hides it, so a later rise in the error leaves it in view.
    if (MostrarErrorTotal(Doc().Historiales().errorTotal[n - 1]) && m_marcoErrorTotal->isHidden())
        m_marcoErrorTotal->show();
}

void COndalView::DibujarCurvas(std::uint32_t n, VarianteAciertos variante)
{
    const COndalDoc& doc = Doc();
    const HistorialesCurvas historiales = doc.Historiales();
    for (const GraficoPelca& grafico : kGraficos) {
        CControlGrafico* control = m_graficos.at(grafico.id);
        const std::unique_ptr<CLienzo> lienzo = control->Lienzo();
        // This canvas is a different object from the one in DibujarFondo, so the mapping is set
        // again with the same size and limit; otherwise the curves would not line up with the
        // axes.
        lienzo->FijarMapeo(MapeoGraficoPelca(control->width(), control->height(), doc.LimiteEpocas()));
        const double* valores = historiales.De(grafico.curva);
        DibujarTramos(*lienzo, TramosCurva(grafico.curva, valores, n, variante, kReglasCurvasPelca), grafico.color);
    }
}

bool COndalView::OnComando(int id)
{
    switch (id) {
    case ID_VERIFICAR:
        Doc().OnVerificar();
        return true;
    case ID_GUARDAR_HISTORIAL:
        Doc().OnGuardarHistorial();
        return true;
    case ID_GUARDAR_PESOS:
        Doc().OnGuardarPesos();
        return true;
    default:
        return CVistaFormulario::OnComando(id);
    }
}

// Verifying and saving the weights are offered at any time, whereas saving the history depends on
// the document's answer.
std::optional<EstadoComando> COndalView::OnUpdateComando(int id) const
{
    if (id == ID_VERIFICAR || id == ID_GUARDAR_PESOS)
        return EstadoComando{true, false};
    if (id == ID_GUARDAR_HISTORIAL)
        return EstadoComando{Doc().OnUpdateGuardarHistorial(), false};
    return CVistaFormulario::OnUpdateComando(id);
}

void COndalView::OnTrainingFinished()
{
    MostrarMensaje("Terminado entrenamiento");
}

void COndalView::showEvent(QShowEvent* evento)
{
    CVistaFormulario::showEvent(evento);
    // Becoming visible does not go through OnUpdate, so the charts are repainted here with the
    // epochs it last showed.
    OnDraw();
}

} // namespace redes::pelca

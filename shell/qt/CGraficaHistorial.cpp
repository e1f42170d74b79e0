/*
 * Draws a document's history as curves and lets the user zoom into it and read it. Redibujar is
 * the centre: it reads the history, settles the visible ranges (the zoom if there is one,
 * otherwise a fit), refills the curves and then sets the axes, the reference and the epoch mark.
 * The zoom methods only store optional ranges and call it, while Actualizar compares a new reading
 * with what the last drawing stored and calls it only when something changed. Axes have to exist
 * before series, because each series is attached to them as it is created.
 */
#include "CGraficaHistorial.h"

#include "shell/CDocumentoEntrenable.h"
#include "shell/NumeroExacto.h"
#include "shell/SeriesGrafica.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace redes {

namespace {

struct EstiloCurva {
    CurvaHistorial curva;
    const char* nombre;
    QColor color;
};

// The order of the rows is also the order in which curves are created and in which Lectura writes
// its values.
const EstiloCurva kEstilos[] = {
    {CurvaHistorial::ErrorMaximo, "Error máximo", QColor(31, 119, 180)},
    {CurvaHistorial::ErrorTotal, "Error total", QColor(255, 127, 14)},
    {CurvaHistorial::Aciertos, "Aciertos (%)", QColor(44, 160, 44)},
};

const EstiloCurva& Estilo(CurvaHistorial curva)
{
    // The result is dereferenced without a check, so a curve needs its row in kEstilos before it
    // can be drawn.
    return *std::find_if(std::begin(kEstilos), std::end(kEstilos),
                         [curva](const EstiloCurva& estilo) { return estilo.curva == curva; });
}

const QColor kColorReferencia(214, 39, 40);
const QColor kColorMarca(120, 120, 120);
// Rango de los errores sin ningún valor que dibujar.
constexpr RangoEje kErroresSinDatos{0.0, 1.0};
// The lower end cannot be 0 here: the axis takes the log10 of both ends, which gives -2 and 0.
constexpr RangoEje kErroresSinDatosLogaritmica{0.01, 1.0};
// Un eje de épocas nunca más estrecho que una época.
constexpr double kEpocasMinimas = 1.0;
// Marcas por eje, como mucho.
constexpr int kMarcasEpocas = 10;
constexpr int kMarcasValores = 8;
// En logarítmica caben más: 1, 2 y 5 de tres décadas.
constexpr int kMarcasLogaritmicas = 10;
// Una rueda de ratón normal avanza 120 por paso; cada paso acerca un 20 %.
constexpr double kFactorPasoRueda = 0.8;
// Un arrastre más pequeño es un clic.
constexpr int kBandaMinima = 4;

using Reloj = std::chrono::steady_clock;

// The steady clock does not jump when the system time is changed, so the cost never comes out
// negative.
double MilisegundosDesde(Reloj::time_point inicio)
{
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// Cifras decimales de las marcas de un paso: las justas para distinguirlas.
QString FormatoMarcas(double paso)
{
    // A step of 0.05 has a log10 of about -1.3, floor -2, hence 2 decimals. A step of 20 gives -1,
    // which the clamp raises to 0.
    const int decimales = std::clamp(static_cast<int>(-std::floor(std::log10(paso))), 0, 12);
    // Only %1 is replaced: with 2 decimals the result is the printf format %.2f.
    return QString("%.%1f").arg(decimales);
}

void FijarMarcas(QValueAxis* eje, const RangoEje& rango, int maxMarcas, bool enteros)
{
    const double paso = PasoMarcas(rango, maxMarcas, enteros);
    eje->setRange(rango.minimo, rango.maximo);
    // Dynamic ticks anchored at 0 fall on multiples of the step wherever the range starts: from
    // 3.7 with a step of 5, the first are 5 and 10. Fixed ticks would start at 3.7.
    eje->setTickType(QValueAxis::TicksDynamic);
    eje->setTickAnchor(0.0);
    eje->setTickInterval(paso);
    // Con valores muy grandes o muy pequeños, en notación científica.
    const double mayor = std::max(std::fabs(rango.minimo), std::fabs(rango.maximo));
    // Either condition chooses %.3g, since || binds tighter than the conditional: an end of 2e7 is
    // written 2e+07.
    eje->setLabelFormat(mayor >= 1e7 || paso < 1e-6 ? QString("%.3g") : FormatoMarcas(paso));
}

// En escala logarítmica el eje es lineal en los logaritmos: se dibujan los
// logaritmos y las marcas llevan el valor.
double EnEje(double valor, EscalaEje escala)
{
    // In the logarithmic scale the value must be above 0. 1 goes to 0 and 0.001 to -3.
    return escala == EscalaEje::Logaritmica ? std::log10(valor) : valor;
}

// Only the height changes with the scale: an error of 0.01 in epoch 5 becomes the point (5, -2) on
// a logarithmic axis.
QList<QPointF> Puntos(const std::vector<PuntoSerie>& puntos, EscalaEje escala)
{
    QList<QPointF> lista;
    lista.reserve(static_cast<qsizetype>(puntos.size()));
    for (const PuntoSerie& punto : puntos)
        lista.append(QPointF(punto.epoca, EnEje(punto.valor, escala)));
    return lista;
}

// Las marcas de un eje logarítmico con su valor: seis cifras bastan salvo
// entre marcas muy juntas, que piden las que las distinguen.
void FijarMarcasLogaritmicas(QCategoryAxis* eje, const RangoEje& rango)
{
    // The old marks go first because append adds to those already there and wants unique labels.
    // The loop walks a copy of the list, so removing inside it is fine.
    for (const QString& etiqueta : eje->categoriesLabels())
        eje->remove(etiqueta);
    eje->setRange(std::log10(rango.minimo), std::log10(rango.maximo));
    const std::vector<double> marcas = MarcasLogaritmicas(rango, kMarcasLogaritmicas);
    int cifras = 6;
    for (std::size_t i = 1; i < marcas.size(); ++i) {
        // Digits needed to tell two neighbours apart, measured against the largest mark. With a
        // last mark of 2 and a gap of 0.000001 the ratio is 2000000, its log10 about 6.3, so 7 + 1
        // = 8 digits. The limit of 15, about what a double holds, is applied before the conversion
        // to int, so an infinite ratio never reaches it.
        const double necesarias = std::ceil(std::log10(marcas.back() / (marcas[i] - marcas[i - 1]))) + 1;
        cifras = std::max(cifras, static_cast<int>(std::min(necesarias, 15.0)));
    }
    // The axis rejects a value that is not above the previous one, so the marks have to come in
    // ascending order. The position is the logarithm and the label the real value.
    for (const double marca : marcas)
        eje->append(QString::asprintf("%.*g", cifras, marca), std::log10(marca));
}

// Smallest range that holds both: 1 to 3 with 2 to 5 gives 1 to 5. A missing side leaves the other
// as it is, and two missing ones stay missing, which is how RangoErroresAjustado knows there is
// nothing to fit.
std::optional<RangoEje> Unir(std::optional<RangoEje> a, const std::optional<RangoEje>& b)
{
    if (!a)
        return b;
    if (b) {
        a->minimo = std::min(a->minimo, b->minimo);
        a->maximo = std::max(a->maximo, b->maximo);
    }
    return a;
}

} // namespace

CGraficaHistorial::CGraficaHistorial(const CDocumentoEntrenable& documento, QWidget* padre, bool logaritmica)
    : QChartView(new QChart, padre), m_documento(documento)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events would arrive only with a button pressed and the reading would
    // not follow the pointer.
    setMouseTracking(true);
    QChart* grafica = chart();
    grafica->legend()->setAlignment(Qt::AlignBottom);
    grafica->setMargins(QMargins(6, 6, 6, 6));
    // A child of the viewport, so the band shares its coordinates with the mouse events.
    m_banda = new QRubberBand(QRubberBand::Rectangle, viewport());

    const HistorialGraficas historial = m_documento.HistorialParaGraficas();
    m_conErrores = historial.curvas.conErrores;
    // Without error curves the scale stays linear whatever was asked. It is settled before
    // CrearEjes, which picks the type of the error axis from it.
    m_logaritmica = logaritmica && m_conErrores;
    CrearEjes(historial);
    for (const EstiloCurva& estilo : kEstilos)
        if (historial.Tiene(estilo.curva))
            CrearCurva(estilo.curva);

    // The legend text, with the exact value, is written once here; DibujarReferencia only moves or
    // empties the line.
    if (historial.curvas.referencia) {
        m_referencia = new QLineSeries;
        const ReferenciaError& referencia = *historial.curvas.referencia;
        m_referencia->setName(QString::fromStdString(referencia.nombre + ": " + TextoExacto(referencia.valor)));
        m_referencia->setPen(QPen(kColorReferencia, 1.5, Qt::DashLine));
        grafica->addSeries(m_referencia);
        m_referencia->attachAxis(m_ejeEpocas);
        m_referencia->attachAxis(m_ejeErrores);
    }
    // La marca de la lectura va sobre el eje de aciertos, siempre lineal.
    m_marca = new QLineSeries;
    m_marca->setPen(QPen(kColorMarca, 1.0, Qt::DotLine));
    grafica->addSeries(m_marca);
    m_marca->attachAxis(m_ejeEpocas);
    m_marca->attachAxis(m_ejeAciertos);
    // A line series has a single legend marker, and it exists only once the series is in the
    // chart.
    grafica->legend()->markers(m_marca).front()->setVisible(false);

    // Al cambiar el ancho del área de dibujo cambian las columnas de la reducción.
    connect(grafica, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        // Redibujar changes the axis labels, which can move the plot area and raise this signal
        // again. Ignoring a difference of one pixel keeps that from going back and forth: from 800
        // columns, 801 does nothing and 802 redraws.
        if (std::abs(static_cast<int>(area.width()) - m_columnas) > 1)
            Redibujar();
    });
    Redibujar();
}

void CGraficaHistorial::CrearEjes(const HistorialGraficas& historial)
{
    QChart* grafica = chart();
    m_ejeEpocas = new QValueAxis;
    m_ejeEpocas->setTitleText("Época");
    grafica->addAxis(m_ejeEpocas, Qt::AlignBottom);
    // Without errors m_ejeErrores stays null, and FijarEjes relies on that to skip it.
    if (m_conErrores) {
        m_ejeErrores = NuevoEjeErrores();
        grafica->addAxis(m_ejeErrores, Qt::AlignLeft);
    }
    m_ejeAciertos = new QValueAxis;
    m_ejeAciertos->setTitleText("Aciertos (%)");
    // A la derecha, sin rejilla propia: la de los errores basta.
    m_ejeAciertos->setGridLineVisible(!m_conErrores);
    grafica->addAxis(m_ejeAciertos, historial.curvas.conErrores ? Qt::AlignRight : Qt::AlignLeft);
}

void CGraficaHistorial::CrearCurva(CurvaHistorial curva)
{
    CurvaDibujada dibujada{curva, {}, nullptr};
    dibujada.sueltos = new QScatterSeries;
    dibujada.sueltos->setColor(Estilo(curva).color);
    dibujada.sueltos->setBorderColor(Estilo(curva).color);
    dibujada.sueltos->setMarkerSize(7.0);
    chart()->addSeries(dibujada.sueltos);
    dibujada.sueltos->attachAxis(m_ejeEpocas);
    dibujada.sueltos->attachAxis(EjeDe(curva));
    chart()->legend()->markers(dibujada.sueltos).front()->setVisible(false);
    // The first line is created even before there is data, because it carries the legend entry of
    // the curve.
    dibujada.tramos.push_back(NuevoTramo(dibujada, true));
    m_curvas.push_back(std::move(dibujada));
}

QLineSeries* CGraficaHistorial::NuevoTramo(const CurvaDibujada& curva, bool conLeyenda)
{
    auto* tramo = new QLineSeries;
    tramo->setName(Estilo(curva.curva).nombre);
    tramo->setPen(QPen(Estilo(curva.curva).color, 2.0));
    // The series joins the chart first: attachAxis needs both in the same chart, and the legend
    // marker does not exist until then.
    chart()->addSeries(tramo);
    tramo->attachAxis(m_ejeEpocas);
    tramo->attachAxis(EjeDe(curva.curva));
    // Un tramo más de la misma curva no repite su entrada en la leyenda.
    if (!conLeyenda)
        chart()->legend()->markers(tramo).front()->setVisible(false);
    return tramo;
}

QAbstractAxis* CGraficaHistorial::EjeDe(CurvaHistorial curva) const
{
    return curva == CurvaHistorial::Aciertos ? static_cast<QAbstractAxis*>(m_ejeAciertos) : m_ejeErrores;
}

EscalaEje CGraficaHistorial::EscalaDe(CurvaHistorial curva) const
{
    // Only the errors follow the switch; 0 % of hits has no logarithm.
    return curva != CurvaHistorial::Aciertos && m_logaritmica ? EscalaEje::Logaritmica : EscalaEje::Lineal;
}

std::optional<RangoEje> CGraficaHistorial::EjeErrores() const
{
    // m_rangoErrores is filled in on every drawing, even without error curves, so m_conErrores
    // decides whether it means anything.
    return m_conErrores ? std::optional<RangoEje>(m_rangoErrores) : std::nullopt;
}

// The list is a copy but the lines are the chart's own: a later redraw may delete any of them
// except the first.
std::vector<QLineSeries*> CGraficaHistorial::Tramos(CurvaHistorial curva) const
{
    for (const CurvaDibujada& dibujada : m_curvas)
        if (dibujada.curva == curva)
            return dibujada.tramos;
    return {};
}

QScatterSeries* CGraficaHistorial::Sueltos(CurvaHistorial curva) const
{
    for (const CurvaDibujada& dibujada : m_curvas)
        if (dibujada.curva == curva)
            return dibujada.sueltos;
    return nullptr;
}

bool CGraficaHistorial::Actualizar()
{
    const HistorialGraficas historial = m_documento.HistorialParaGraficas();
    // The addresses of the values are compared, not their contents, so growth in place does not
    // count as another history. A shorter length does: from 500 epochs to 200 at the same
    // addresses.
    const std::array<const double*, 3> valores{historial.curvas.errorMaximo, historial.curvas.errorTotal,
                                               historial.curvas.aciertos};
    // Otro historial (reiniciado, cargado o recortado) o una ejecución que
    // acaba: se vuelve a ver entero.
    const bool otroHistorial = m_leido && (valores != m_valores || historial.longitud < m_longitud);
    // m_enEjecucion still holds the state of the last drawing, so this is worked out before
    // Redibujar overwrites it.
    const bool acabada = m_leido && m_enEjecucion && !historial.enEjecucion;
    if (otroHistorial || acabada)
        QuitarAmpliacion();
    if (otroHistorial)
        m_epocaMarcada.reset();
    const bool cambio = !m_leido || otroHistorial || historial.longitud != m_longitud ||
                        historial.enEjecucion != m_enEjecucion || historial.finalizado != m_finalizado ||
                        historial.limiteEpocas != m_limite;
    if (!cambio)
        return false;
    Redibujar();
    return true;
}

void CGraficaHistorial::Redibujar()
{
    const Reloj::time_point inicio = Reloj::now();
    // Read again here so that the state stored below is that of the history actually drawn. A
    // change after this reading is noticed by the next Actualizar.
    const HistorialGraficas historial = m_documento.HistorialParaGraficas();
    m_leido = true;
    m_longitud = historial.longitud;
    m_limite = historial.limiteEpocas;
    m_enEjecucion = historial.enEjecucion;
    m_finalizado = historial.finalizado;
    m_valores = {historial.curvas.errorMaximo, historial.curvas.errorTotal, historial.curvas.aciertos};
    // Una época que ya no está no se sigue marcando.
    if (m_epocaMarcada && *m_epocaMarcada > historial.longitud)
        m_epocaMarcada.reset();

    // The epochs go first: the fit of the errors only looks at the epochs in view.
    m_rangoEpocas = m_zoomEpocas.value_or(EpocasDelHistorial(historial.longitud, historial.limiteEpocas));
    // Not value_or, which would work out the fit even when a zoom makes it unnecessary.
    m_rangoErrores = m_zoomErrores ? *m_zoomErrores : RangoErroresAjustado(historial);
    m_rangoAciertos = m_zoomAciertos.value_or(kEjeAciertos);

    // Una columna por píxel del área de dibujo; antes de colocarse, el ancho entero.
    const QRectF area = chart()->plotArea();
    // With no plot area yet and a chart 640 wide, 640 columns are used; the minimum of 1 avoids
    // asking for none.
    m_columnas = static_cast<int>(area.width() > 1 ? area.width() : std::max(chart()->size().width(), 1.0));
    for (CurvaDibujada& curva : m_curvas)
        DibujarCurva(curva, historial, static_cast<std::uint32_t>(m_columnas));
    FijarEjes();
    DibujarReferencia(historial);
    DibujarMarca();
    // El coste llega hasta que se atiende lo que el dibujo dejó pendiente:
    // lo que Qt Charts recoloca (ejes, etiquetas, leyenda), la pintura y su
    // volcado a la pantalla.
    m_costeDibujoMs = MilisegundosDesde(inicio);
    // With this as context, the call is dropped if the chart is destroyed first. Until it runs,
    // CosteDibujoMs gives the partial time stored just before.
    QTimer::singleShot(0, this, [this, inicio] { m_costeDibujoMs = MilisegundosDesde(inicio); });
}

RangoEje CGraficaHistorial::RangoErroresAjustado(const HistorialGraficas& historial) const
{
    const EscalaEje escala = m_logaritmica ? EscalaEje::Logaritmica : EscalaEje::Lineal;
    std::optional<RangoEje> extremos;
    for (const CurvaHistorial curva : {CurvaHistorial::ErrorMaximo, CurvaHistorial::ErrorTotal})
        if (historial.Tiene(curva))
            extremos = Unir(extremos, ExtremosDelHistorial(historial, curva, m_rangoEpocas, escala));
    // La referencia se ve siempre que haya algo con lo que compararla.
    const std::optional<ReferenciaError>& referencia = historial.curvas.referencia;
    // With errors from 0.2 to 0.9 and a reference of 0.05, the range grows to 0.05 to 0.9 before
    // the margin. A reference that the scale cannot draw does not count.
    if (extremos && referencia && Dibujable(referencia->valor, escala))
        extremos = Unir(extremos, RangoEje{referencia->valor, referencia->valor});
    if (!extremos)
        return escala == EscalaEje::Logaritmica ? kErroresSinDatosLogaritmica : kErroresSinDatos;
    return ConMargen(*extremos, escala);
}

void CGraficaHistorial::DibujarCurva(CurvaDibujada& curva, const HistorialGraficas& historial,
                                     std::uint32_t columnas)
{
    const SerieGrafica serie =
        SerieDelHistorial(historial, curva.curva, m_rangoEpocas, EscalaDe(curva.curva), columnas);
    // La primera línea se queda siempre, con la leyenda; las que sobran se quitan.
    const std::size_t lineas = std::max<std::size_t>(serie.tramos.size(), 1);
    while (curva.tramos.size() > lineas) {
        // removeSeries hands the line back to the caller, so it has to be deleted here.
        chart()->removeSeries(curva.tramos.back());
        delete curva.tramos.back();
        curva.tramos.pop_back();
    }
    while (curva.tramos.size() < lineas)
        curva.tramos.push_back(NuevoTramo(curva, false));
    // If the curve has no stretches, the one line kept is emptied, so old points do not stay on
    // screen.
    for (std::size_t i = 0; i < lineas; ++i)
        curva.tramos[i]->replace(i < serie.tramos.size() ? Puntos(serie.tramos[i], EscalaDe(curva.curva))
                                                         : QList<QPointF>());
    curva.sueltos->replace(Puntos(serie.sueltos, EscalaDe(curva.curva)));
}

void CGraficaHistorial::FijarEjes()
{
    FijarMarcas(m_ejeEpocas, m_rangoEpocas, kMarcasEpocas, true);
    FijarMarcas(m_ejeAciertos, m_rangoAciertos, kMarcasValores, false);
    // The order matters: QCategoryAxis derives from QValueAxis, so a logarithmic axis would also
    // pass the second cast. A null axis fails both.
    if (auto* logaritmico = qobject_cast<QCategoryAxis*>(m_ejeErrores))
        FijarMarcasLogaritmicas(logaritmico, m_rangoErrores);
    else if (auto* lineal = qobject_cast<QValueAxis*>(m_ejeErrores))
        FijarMarcas(lineal, m_rangoErrores, kMarcasValores, false);
}

void CGraficaHistorial::DibujarReferencia(const HistorialGraficas& historial)
{
    if (m_referencia == nullptr)
        return;
    // The line exists only if the history had a reference at construction, and the reference is
    // expected to be there in later readings too.
    const double valor = historial.curvas.referencia->valor;
    const EscalaEje escala = EscalaDe(CurvaHistorial::ErrorMaximo);
    if (Dibujable(valor, escala)) {
        const double y = EnEje(valor, escala);
        // It spans just the visible epochs, so it has to be placed again whenever that range
        // changes.
        m_referencia->replace({QPointF(m_rangoEpocas.minimo, y), QPointF(m_rangoEpocas.maximo, y)});
    } else {
        m_referencia->clear();
    }
}

void CGraficaHistorial::DibujarMarca()
{
    if (!m_epocaMarcada) {
        m_marca->clear();
        return;
    }
    const double x = *m_epocaMarcada;
    // The mark reaches from end to end of the hits range, which must already be settled.
    m_marca->replace({QPointF(x, m_rangoAciertos.minimo), QPointF(x, m_rangoAciertos.maximo)});
}

void CGraficaHistorial::FijarEscalaLogaritmica(bool logaritmica)
{
    if (logaritmica == m_logaritmica || !m_conErrores)
        return;
    // Set before changing the axis, because NuevoEjeErrores reads it; the axis in turn goes before
    // Redibujar, since FijarEjes chooses the marks by its type.
    m_logaritmica = logaritmica;
    // Lo ampliado de los errores no vale en la otra escala: se ajustan a lo que se ve.
    m_zoomErrores.reset();
    CambiarEjeErrores();
    Redibujar();
}

QAbstractAxis* CGraficaHistorial::NuevoEjeErrores() const
{
    if (m_logaritmica) {
        auto* logaritmico = new QCategoryAxis;
        // By default a category's label sits in the middle of its stretch; here each one has to be
        // at its own value.
        logaritmico->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        logaritmico->setTitleText("Error (escala logarítmica)");
        return logaritmico;
    }
    auto* lineal = new QValueAxis;
    lineal->setTitleText("Error");
    return lineal;
}

void CGraficaHistorial::CambiarEjeErrores()
{
    QAbstractAxis* nuevo = NuevoEjeErrores();
    QAbstractAxis* anterior = m_ejeErrores;
    chart()->addAxis(nuevo, Qt::AlignLeft);
    // Only the series on the old axis move, errors and reference; hits and mark keep theirs. The
    // new axis is already in the chart, as attachAxis requires.
    for (QAbstractSeries* serie : chart()->series()) {
        if (serie->attachedAxes().contains(anterior)) {
            serie->detachAxis(anterior);
            serie->attachAxis(nuevo);
        }
    }
    // removeAxis gives up ownership of the axis, hence the delete that follows.
    chart()->removeAxis(anterior);
    delete anterior;
    m_ejeErrores = nuevo;
}

// Only clears the ranges; whoever calls it redraws afterwards.
void CGraficaHistorial::QuitarAmpliacion()
{
    m_zoomEpocas.reset();
    m_zoomErrores.reset();
    m_zoomAciertos.reset();
}

void CGraficaHistorial::Restablecer()
{
    QuitarAmpliacion();
    Redibujar();
}

QPointF CGraficaHistorial::Fraccion(const QPointF& posicion) const
{
    const QRectF area = chart()->plotArea();
    if (area.width() <= 0 || area.height() <= 0)
        return {0.5, 0.5};
    // Screen heights grow downwards, so y is measured from the bottom. In an area 400 wide
    // starting at 50, x = 150 gives 0.25. Positions outside give less than 0 or more than 1.
    return {(posicion.x() - area.left()) / area.width(), (area.bottom() - posicion.y()) / area.height()};
}

void CGraficaHistorial::AmpliarRectangulo(const QRectF& rectangulo)
{
    // The drag may go in any direction, so the rectangle is normalized before it is cut to the
    // plot area.
    const QRectF recortado = rectangulo.normalized().intersected(chart()->plotArea());
    if (recortado.width() < 1 || recortado.height() < 1)
        return;
    const QPointF desde = Fraccion(recortado.bottomLeft());
    const QPointF hasta = Fraccion(recortado.topRight());
    // Fractions refer to what is visible now, so one zoom builds on the previous one.
    m_zoomEpocas = Subrango(m_rangoEpocas, EscalaEje::Lineal, desde.x(), hasta.x(), kEpocasMinimas);
    if (m_conErrores)
        m_zoomErrores = Subrango(m_rangoErrores, EscalaDe(CurvaHistorial::ErrorMaximo), desde.y(), hasta.y());
    m_zoomAciertos = Subrango(m_rangoAciertos, EscalaEje::Lineal, desde.y(), hasta.y());
    Redibujar();
}

void CGraficaHistorial::AmpliarRueda(const QPointF& posicion, double factor)
{
    const QPointF fijo = Fraccion(posicion);
    // Starts from the visible range, zoomed or not. Even a step outwards stores a range, so
    // Ampliada is true from then on until the zoom is cleared.
    m_zoomEpocas = AmpliarAlrededor(m_rangoEpocas, EscalaEje::Lineal, fijo.x(), factor, kEpocasMinimas);
    // Los valores se amplían si ya lo estaban; si no, siguen ajustados a lo que se ve.
    if (m_zoomErrores)
        m_zoomErrores = AmpliarAlrededor(*m_zoomErrores, EscalaDe(CurvaHistorial::ErrorMaximo), fijo.y(), factor);
    if (m_zoomAciertos)
        m_zoomAciertos = AmpliarAlrededor(*m_zoomAciertos, EscalaEje::Lineal, fijo.y(), factor);
    Redibujar();
}

void CGraficaHistorial::CopiarVista(const CGraficaHistorial& otra)
{
    // Goes first: a change of scale clears m_zoomErrores and would discard the range copied below.
    FijarEscalaLogaritmica(otra.m_logaritmica);
    m_zoomEpocas = otra.m_zoomEpocas;
    m_zoomErrores = otra.m_zoomErrores;
    m_zoomAciertos = otra.m_zoomAciertos;
    Redibujar();
}

std::optional<std::uint32_t> CGraficaHistorial::EpocaEn(const QPointF& posicion) const
{
    const QRectF area = chart()->plotArea();
    // An empty history leaves here, since the clamp below needs an upper limit of at least 1.
    if (m_longitud == 0 || !area.contains(posicion))
        return std::nullopt;
    const double epoca = ValorEnFraccion(m_rangoEpocas, EscalaEje::Lineal, Fraccion(posicion).x());
    // 12.4 gives epoch 12. At the left edge 0 becomes 1, and in the empty space after 300 epochs
    // the answer is 300.
    return static_cast<std::uint32_t>(std::clamp(std::round(epoca), 1.0, static_cast<double>(m_longitud)));
}

QString CGraficaHistorial::Lectura(std::uint32_t epoca) const
{
    // Del historial tal como está publicado ahora, no de lo dibujado.
    const HistorialGraficas historial = m_documento.HistorialParaGraficas();
    if (epoca == 0 || epoca > historial.longitud)
        return {};
    std::string texto = "Época " + std::to_string(epoca);
    for (const EstiloCurva& estilo : kEstilos) {
        if (!historial.Tiene(estilo.curva))
            continue;
        const bool aciertos = estilo.curva == CurvaHistorial::Aciertos;
        // Epochs count from 1 and values from 0, hence the subtraction. The hits use a shorter
        // name because their % sign follows the number.
        texto += std::string("   ") + (aciertos ? "Aciertos" : estilo.nombre) + ": " +
                 TextoExacto(historial.Valor(estilo.curva, epoca - 1)) + (aciertos ? " %" : "");
    }
    return QString::fromStdString(texto);
}

void CGraficaHistorial::LeerEn(const QPointF& posicion)
{
    const std::optional<std::uint32_t> epoca = EpocaEn(posicion);
    // Moving within the same epoch does not repeat the reading, so alLeer is called only when the
    // epoch changes.
    if (!epoca || epoca == m_epocaMarcada)
        return;
    m_epocaMarcada = epoca;
    DibujarMarca();
    if (alLeer)
        alLeer(Lectura(*epoca));
}

void CGraficaHistorial::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton && chart()->plotArea().contains(evento->position())) {
        // The starting corner is kept apart because the band's geometry is normalized and its top
        // left moves when dragging backwards.
        m_origenBanda = evento->position().toPoint();
        m_banda->setGeometry(QRect(m_origenBanda, QSize()));
        m_banda->show();
        evento->accept();
        return;
    }
    QChartView::mousePressEvent(evento);
}

void CGraficaHistorial::mouseMoveEvent(QMouseEvent* evento)
{
    // The visible band is what tells that a drag is under way; no other flag is kept.
    if (m_banda->isVisible())
        m_banda->setGeometry(QRect(m_origenBanda, evento->position().toPoint()).normalized());
    LeerEn(evento->position());
    QChartView::mouseMoveEvent(evento);
}

void CGraficaHistorial::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton && m_banda->isVisible()) {
        m_banda->hide();
        const QRect banda = QRect(m_origenBanda, evento->position().toPoint()).normalized();
        // Both sides have to reach the minimum: a band of 30 by 3 pixels does not zoom.
        if (banda.width() >= kBandaMinima && banda.height() >= kBandaMinima)
            AmpliarRectangulo(banda);
        evento->accept();
        return;
    }
    QChartView::mouseReleaseEvent(evento);
}

void CGraficaHistorial::wheelEvent(QWheelEvent* evento)
{
    // One step forward, 120, gives a factor of 0.8; one back gives 1.25, which undoes it. Half a
    // step, 60, gives about 0.89.
    const double pasos = evento->angleDelta().y() / 120.0;
    if (pasos == 0 || !chart()->plotArea().contains(evento->position())) {
        QChartView::wheelEvent(evento);
        return;
    }
    AmpliarRueda(evento->position(), std::pow(kFactorPasoRueda, pasos));
    evento->accept();
}

void CGraficaHistorial::leaveEvent(QEvent* evento)
{
    // La lectura se queda escrita; la marca se quita.
    m_epocaMarcada.reset();
    // Only the mark is redrawn. With no epoch marked, coming back to the same one reads it again.
    DibujarMarca();
    QChartView::leaveEvent(evento);
}

} // namespace redes

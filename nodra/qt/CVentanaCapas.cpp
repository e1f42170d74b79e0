/*
 * Turns what the document publishes into four optional cached layers and feeds the chosen one to a
 * canvas and a colour scale. Actualizar is the full refresh: it reads the published labels, lets
 * CalcularDePesos renew what depends on the weights, and ends in Mostrar, which pushes layer,
 * origin, palette and borders to the widgets. Changes of layer, palette or borders need just
 * Mostrar, while a change of component goes through CalcularDePesos first. When the weights can't
 * be read, the old layers stay and a timer polls until they can. Origin and cell size are view
 * state kept apart from the layers, so dragging and zooming recalculate none of them.
 */
#include "CVentanaCapas.h"

#include "ImagenCapa.h"

#include "nodra/CNodraDoc.h"
#include "nodra/CalculoCapas.h"
#include "nodra/CapasDocumento.h"
#include "nodra/Etiquetado.h"
#include "nodra/FormatoCapa.h"
#include "nodra/TextoCsvCapa.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace redes::nodra {

namespace {

// Limits of the cell side in screen pixels, applied by AplicarLado whatever the zoom comes from.
constexpr double kLadoMinimo = 0.25;
constexpr double kLadoMaximo = 400.0;
// Factor per wheel step: from a side of 20, one step in gives 25 and one step out gives 16.
constexpr double kPasoRueda = 1.25;

// Las capas en el orden del selector.
constexpr TipoCapa kCapas[] = {TipoCapa::Etiquetas, TipoCapa::UMatriz, TipoCapa::Aciertos, TipoCapa::Componente};

// Huella de los pesos para saber si cambiaron sin guardar una copia (pueden
// ocupar cientos de megas).
std::uint64_t HuellaPesos(const CMatrizReales& pesos)
{
    // Each weight enters by its exact bit pattern, so the smallest change counts, and the
    // multiplication after each xor makes the result depend on position too: swapping two weights
    // alters it. The unsigned product wraps around by design.
    std::uint64_t huella = 14695981039346656037ull;
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
            huella = (huella ^ std::bit_cast<std::uint64_t>(pesos.m_ppFilas[k][j])) * 1099511628211ull;
    return huella;
}

QString Numero(double valor)
{
    // Four significant digits, with an exponent when the number is large: 0.123456 reads 0.1235
    // and 12345.6 reads 1.235e+04.
    return QString::fromStdString(FormatoC("%.4g", valor));
}

QString TextoEtiqueta(double valor)
{
    // Layers hold doubles, so the label goes back to an integer before it is compared. The
    // erroneous label is tested ahead of the sign, so it keeps its own text whatever its sign;
    // other negative values mean a free neuron.
    const auto etiqueta = static_cast<std::int32_t>(valor);
    if (etiqueta == ETIQUETA_ERRONEA)
        return "Errónea";
    if (etiqueta < 0)
        return "Libre";
    return QString::number(etiqueta);
}

} // namespace

// Builds the widgets, then connects them, then loads the document. With Qt::Window it is a
// top-level window even though it has a parent, and the parent still destroys it.
CVentanaCapas::CVentanaCapas(CNodraDoc& documento, QWidget* padre) : QWidget(padre, Qt::Window), m_documento(documento)
{
    auto* columna = new QVBoxLayout(this);

    auto* controles = new QHBoxLayout;
    controles->addWidget(new QLabel("Capa:", this));
    m_selectorCapa = new QComboBox(this);
    m_selectorCapa->addItems({"Etiquetas", "U-matriz", "Aciertos", "Componente"});
    controles->addWidget(m_selectorCapa);
    controles->addSpacing(8);
    controles->addWidget(new QLabel("Componente:", this));
    m_selectorComponente = new QSpinBox(this);
    // Placeholder range; Actualizar sets the real maximum once the number of inputs is read.
    m_selectorComponente->setRange(1, 1);
    controles->addWidget(m_selectorComponente);
    controles->addSpacing(8);
    controles->addWidget(new QLabel("Colores:", this));
    m_selectorPaleta = new QComboBox(this);
    m_selectorPaleta->addItems({"Grises", "Color"});
    controles->addWidget(m_selectorPaleta);
    controles->addSpacing(8);
    m_casillaBordes = new QCheckBox("Bordes entre clases", this);
    controles->addWidget(m_casillaBordes);
    controles->addStretch(1);
    auto* ajustar = new QPushButton("Ajustar", this);
    ajustar->setToolTip("Toda la capa en la ventana");
    auto* unoAUno = new QPushButton("1:1", this);
    unoAUno->setToolTip("Celdas de 20 píxeles, como la imagen exportada");
    auto* exportar = new QPushButton("Exportar...", this);
    exportar->setToolTip("La capa que se ve, como imagen PNG o SVG o sus valores en CSV");
    controles->addWidget(ajustar);
    controles->addWidget(unoAUno);
    controles->addWidget(exportar);
    columna->addLayout(controles);

    auto* datos = new QHBoxLayout;
    datos->addWidget(new QLabel("Datos de los aciertos:", this));
    m_textoFichero = new QLineEdit(this);
    m_textoFichero->setReadOnly(true);
    datos->addWidget(m_textoFichero, 1);
    m_examinar = new QPushButton("Examinar...", this);
    datos->addWidget(m_examinar);
    columna->addLayout(datos);

    auto* centro = new QHBoxLayout;
    m_area = new QScrollArea(this);
    m_area->setAlignment(Qt::AlignCenter);
    // The canvas takes its size from the cell side, not from the area, which is what lets scroll
    // bars appear when it is larger than the viewport.
    m_area->setWidgetResizable(false);
    // Created without a parent because setWidget hands its ownership to the scroll area.
    m_lienzo = new CLienzoCapa;
    m_area->setWidget(m_lienzo);
    // The viewport is watched, not the window, because its size also changes when scroll bars or
    // the notice below appear.
    m_area->viewport()->installEventFilter(this);
    centro->addWidget(m_area, 1);
    m_barra = new CBarraEscalaCapa(this);
    centro->addWidget(m_barra);
    columna->addLayout(centro, 1);

    m_lectura = new QLabel(this);
    m_lectura->setTextFormat(Qt::PlainText);
    // Reserves one line of text, so the layout doesn't jump when the pointer leaves the map and
    // the reading is emptied.
    m_lectura->setMinimumHeight(m_lectura->fontMetrics().height());
    columna->addWidget(m_lectura);
    m_aviso = new QLabel(this);
    m_aviso->setTextFormat(Qt::PlainText);
    m_aviso->setWordWrap(true);
    m_aviso->hide();
    columna->addWidget(m_aviso);

    // Connected after the lists are filled: adding the first items moves the current index from -1
    // to 0, and that signal would run Mostrar while the canvas and other widgets are still null.
    connect(m_selectorCapa, &QComboBox::currentIndexChanged, this, [this] { Mostrar(); });
    connect(m_selectorPaleta, &QComboBox::currentIndexChanged, this,
            [this](int indice) { ElegirPaleta(indice == 0 ? Paleta::Grises : Paleta::Color); });
    connect(m_selectorComponente, &QSpinBox::valueChanged, this,
            [this](int valor) { ElegirComponente(static_cast<std::uint32_t>(valor)); });
    connect(m_casillaBordes, &QCheckBox::toggled, this, [this] { Mostrar(); });
    connect(ajustar, &QPushButton::clicked, this, [this] { Ajustar(); });
    connect(unoAUno, &QPushButton::clicked, this, [this] { UnoAUno(); });
    connect(exportar, &QPushButton::clicked, this, [this] { OnExportar(); });
    connect(m_examinar, &QPushButton::clicked, this, [this] { OnExaminar(); });

    m_lienzo->alMoverPuntero = [this](std::optional<CeldaImagen> celda) {
        m_celdaBajoPuntero = celda;
        MostrarLectura();
    };
    // The origin is saved on pressing because the drag offsets are applied to that saved origin,
    // not to the current one. Adding them to m_origen would count the same movement again on each
    // event.
    m_lienzo->alEmpezarArrastre = [this] { m_origenAlPulsar = m_origen; };
    m_lienzo->alArrastrar = [this](std::int64_t filasAbajo, std::int64_t columnasDerecha) {
        // Lo que estaba bajo el puntero lo sigue: bajar una celda sube el origen
        // una fila (la fila 0 de la imagen va abajo).
        FijarOrigen(DesplazarOrigen(Geometria(), m_origenAlPulsar, filasAbajo, -columnasDerecha));
    };
    m_lienzo->alGirarRueda = [this](int pasos, QPoint punto) { Ampliar(pasos, punto); };
    m_lienzo->alCentrar = [this](CeldaImagen celda) { CentrarEnCelda(celda); };
    m_lienzo->alVolverAlOrigen = [this] { FijarOrigen({}); };

    m_espera.setInterval(250);
    // The tick just asks whether the weights can be read; Actualizar then reaches CalcularDePesos,
    // which stops the timer.
    connect(&m_espera, &QTimer::timeout, this, [this] {
        if (Doc().PesosSinTrabajador() != nullptr)
            Actualizar();
    });
    resize(800, 640);
    // Has to come last, since it touches nearly every widget created above.
    Actualizar();
}

GeometriaMapa CVentanaCapas::Geometria() const
{
    return {Doc().Filas(), Doc().Columnas()};
}

void CVentanaCapas::Actualizar()
{
    setWindowTitle(QString::fromStdString(Doc().GetTitle()) + " - Mapa");
    {
        // If the new maximum clamps the current value, the spin box would emit valueChanged and
        // run ElegirComponente in the middle of this refresh.
        const QSignalBlocker bloqueo(m_selectorComponente);
        // One more than the inputs: with 4 inputs the selector goes from 1 to 5.
        m_selectorComponente->setMaximum(static_cast<int>(Doc().Entradas() + 1));
    }
    // Una sola lectura de lo publicado: la capa de etiquetas y los bordes son
    // de la misma época.
    InstantaneaEjecucion publicada = Doc().Instantanea();
    m_etiquetas = CapaEtiquetas(Geometria(), publicada.etiquetas, publicada.cifras.clases);
    // Moved after CapaEtiquetas has used it; the other way round the layer would be built from an
    // emptied vector.
    m_clasesNeuronas = std::move(publicada.etiquetas);
    const std::string sinBordes = MotivoSinBordes(m_clasesNeuronas);
    m_casillaBordes->setEnabled(sinBordes.empty());
    m_casillaBordes->setToolTip(sinBordes.empty() ? "Líneas entre neuronas vecinas de clases distintas"
                                                  : QString::fromStdString(sinBordes));
    CalcularDePesos();
    Mostrar();
}

// Recalculates just what is out of date. The fingerprint covers the weights, while the component
// number and the hits file are compared on their own, so choosing another component doesn't redo
// the U-matrix.
void CVentanaCapas::CalcularDePesos()
{
    const CMatrizReales* pesos = Doc().PesosSinTrabajador();
    m_esperandoPesos = pesos == nullptr;
    if (m_esperandoPesos) {
        // Starting an active timer restarts its count. Refreshes arriving more often than every
        // 250 ms would then postpone the tick again and again.
        if (!m_espera.isActive())
            m_espera.start();
        return;
    }
    m_espera.stop();
    const std::uint64_t huella = HuellaPesos(*pesos);
    // On the first pass the optional is empty, which compares as different, so everything is
    // calculated.
    const bool nuevos = m_huellaPesos != huella;
    m_huellaPesos = huella;
    std::string error;
    if (nuevos || !m_umatriz)
        m_umatriz = CalcularCapa(Doc(), {TipoCapa::UMatriz, 1, ""}, error);
    // An empty layer is tried again on each pass. The stored layer carries its own component
    // number, so a choice made during training is noticed here when the weights become readable.
    if (nuevos || !m_componente || m_componente->componente != m_numeroComponente)
        m_componente = CalcularCapa(Doc(), {TipoCapa::Componente, m_numeroComponente, ""}, error);
    // Resolves the effective path, so the hits are also recounted when m_ficheroAciertos is empty
    // and the document's own file changes.
    const std::string fichero = FicheroDeAciertos(Doc(), {TipoCapa::Aciertos, 1, m_ficheroAciertos});
    if (nuevos || fichero != m_ficheroContado)
        CalcularAciertos(fichero);
}

void CVentanaCapas::CalcularAciertos(const std::string& fichero)
{
    m_errorAciertos.clear();
    // Noted before counting, even if the count fails: the same file isn't read again on each
    // refresh, and its error stays in m_errorAciertos until the weights or the path change.
    m_ficheroContado = fichero;
    m_aciertos = CalcularCapa(Doc(), {TipoCapa::Aciertos, 1, fichero}, m_errorAciertos);
}

void CVentanaCapas::ElegirCapa(TipoCapa tipo)
{
    const auto* posicion = std::find(std::begin(kCapas), std::end(kCapas), tipo);
    // Goes through the selector, whose signal calls Mostrar. Choosing the layer already selected
    // emits nothing and repaints nothing.
    m_selectorCapa->setCurrentIndex(static_cast<int>(posicion - std::begin(kCapas)));
}

TipoCapa CVentanaCapas::CapaElegida() const
{
    // An empty selection gives index -1, which is clamped to 0, the labels.
    return kCapas[std::clamp(m_selectorCapa->currentIndex(), 0, static_cast<int>(std::size(kCapas)) - 1)];
}

// Returns a pointer into one of the four members, without copying the layer. It mustn't be kept
// beyond the next refresh, which may replace or empty that member.
const CapaMapa* CVentanaCapas::CapaVisible() const
{
    const std::optional<CapaMapa>* capa = nullptr;
    switch (CapaElegida()) {
    case TipoCapa::Etiquetas:
        capa = &m_etiquetas;
        break;
    case TipoCapa::UMatriz:
        capa = &m_umatriz;
        break;
    case TipoCapa::Aciertos:
        capa = &m_aciertos;
        break;
    case TipoCapa::Componente:
        capa = &m_componente;
        break;
    }
    return capa != nullptr && capa->has_value() ? &**capa : nullptr;
}

void CVentanaCapas::ElegirPaleta(Paleta paleta)
{
    m_paleta = paleta;
    // The selector follows the palette when the call comes from code. Its signal is blocked
    // because it would call this method again; Mostrar is called once below instead.
    const QSignalBlocker bloqueo(m_selectorPaleta);
    m_selectorPaleta->setCurrentIndex(paleta == Paleta::Grises ? 0 : 1);
    Mostrar();
}

void CVentanaCapas::ElegirComponente(std::uint32_t componente)
{
    m_numeroComponente = componente;
    {
        const QSignalBlocker bloqueo(m_selectorComponente);
        m_selectorComponente->setValue(static_cast<int>(componente));
    }
    // If the weights can't be read now, the previous component stays on view and the new number
    // waits in m_numeroComponente.
    CalcularDePesos();
    Mostrar();
}

bool CVentanaCapas::ElegirDatosAciertos(const std::string& ruta)
{
    std::string error;
    // Counted into a local first, so a file that fails leaves the current hits, their path and
    // their error untouched.
    std::optional<CapaMapa> capa = CalcularCapa(Doc(), {TipoCapa::Aciertos, 1, ruta}, error);
    if (!capa) {
        MostrarMensaje(error);
        return false;
    }
    m_aciertos = std::move(capa);
    m_ficheroAciertos = ruta;
    // Marks the file as already counted; otherwise the next CalcularDePesos would count it again.
    m_ficheroContado = ruta;
    m_errorAciertos.clear();
    Mostrar();
    return true;
}

void CVentanaCapas::FijarOrigen(OrigenMapa origen)
{
    // Several drag events can fall within the same cell; they yield the same origin and cost no
    // repaint.
    if (origen == m_origen)
        return;
    m_origen = origen;
    m_lienzo->FijarCapa(CapaVisible(), m_origen, m_paleta, BordesVisibles());
    // The pointer may be still, but another neuron now lies under it.
    MostrarLectura();
}

void CVentanaCapas::CentrarEnCelda(CeldaImagen celda)
{
    // The cell is a position in the image, so it is first turned into a neuron with the current
    // origin, and the new origin is worked out from that neuron.
    FijarOrigen(CentrarEn(Geometria(), NeuronaEnCelda(Geometria(), m_origen, celda.fila, celda.columna)));
}

void CVentanaCapas::Mostrar()
{
    const CapaMapa* capa = CapaVisible();
    m_lienzo->FijarCapa(capa, m_origen, m_paleta, BordesVisibles());
    m_barra->FijarCapa(capa, m_paleta);
    m_selectorComponente->setEnabled(CapaElegida() == TipoCapa::Componente);
    m_textoFichero->setText(
        QString::fromStdString(FicheroDeAciertos(Doc(), {TipoCapa::Aciertos, 1, m_ficheroAciertos})));
    // The map may have changed size, so a fitted view is measured again; otherwise the user's zoom
    // is kept.
    AplicarLado(m_ajustar ? LadoAjustado() : m_lienzo->Lado());
    MostrarAviso();
    MostrarLectura();
}

std::vector<BordeClases> CVentanaCapas::BordesVisibles() const
{
    // Sin dos clases no hay bordes: la casilla desactivada no cambia nada.
    if (!m_casillaBordes->isChecked())
        return {};
    return BordesEntreClases(Geometria(), m_clasesNeuronas, m_origen);
}

std::string CVentanaCapas::MotivoSinCapa() const
{
    if (CapaVisible() != nullptr)
        return {};
    // Waiting is checked before the error: during training, an error kept from an earlier count
    // isn't the reason to show.
    if (m_esperandoPesos)
        return "El mapa está entrenando: la U-matriz, los aciertos y los componentes se calcularán cuando acabe.";
    return m_errorAciertos;
}

void CVentanaCapas::MostrarAviso()
{
    std::string aviso = MotivoSinCapa();
    // An empty reason means there is a layer to see; this second text warns that those drawn from
    // the weights may be old.
    if (aviso.empty() && m_esperandoPesos)
        aviso = "El mapa está entrenando: las etiquetas siguen cada época; la U-matriz, los aciertos y los "
                "componentes son los de antes y se pondrán al día cuando acabe.";
    m_aviso->setText(QString::fromStdString(aviso));
    m_aviso->setVisible(!aviso.empty());
}

void CVentanaCapas::MostrarLectura()
{
    m_lectura->setText(m_celdaBajoPuntero ? Lectura(*m_celdaBajoPuntero) : QString());
}

double CVentanaCapas::LadoAjustado() const
{
    const QSize vista = m_area->viewport()->size();
    const GeometriaMapa mapa = Geometria();
    // An empty map would divide by zero.
    if (mapa.filas == 0 || mapa.columnas == 0)
        return 1.0;
    // The tighter direction decides: 20 columns by 10 rows in 600 × 400 pixels give 30 and 40, so
    // the side is 30 and the whole width fits.
    return std::min(static_cast<double>(vista.width()) / mapa.columnas,
                    static_cast<double>(vista.height()) / mapa.filas);
}

void CVentanaCapas::AplicarLado(double lado)
{
    // The limits win over fitting: 4000 columns in 600 pixels ask for 0.15, get 0.25, and the area
    // scrolls.
    m_lienzo->FijarLado(std::clamp(lado, kLadoMinimo, kLadoMaximo));
}

void CVentanaCapas::Ajustar()
{
    // The mode stays on, so eventFilter fits the layer again on each resize until UnoAUno or
    // Ampliar turns it off.
    m_ajustar = true;
    AplicarLado(LadoAjustado());
}

void CVentanaCapas::UnoAUno()
{
    m_ajustar = false;
    AplicarLado(kEscalaImagen);
}

void CVentanaCapas::Ampliar(int pasos, QPoint punto)
{
    m_ajustar = false;
    const double anterior = m_lienzo->Lado();
    // Taken before the side changes, because resizing the canvas moves it within the viewport.
    const QPoint enVista = m_lienzo->mapTo(m_area->viewport(), punto);
    AplicarLado(anterior * std::pow(kPasoRueda, pasos));
    // El punto del mapa bajo el puntero se queda bajo el puntero.
    const double factor = m_lienzo->Lado() / anterior;
    m_area->horizontalScrollBar()->setValue(static_cast<int>(std::lround(punto.x() * factor)) - enVista.x());
    m_area->verticalScrollBar()->setValue(static_cast<int>(std::lround(punto.y() * factor)) - enVista.y());
}

QString CVentanaCapas::Lectura(CeldaImagen celda) const
{
    const PosicionNeurona neurona = NeuronaEnCelda(Geometria(), m_origen, celda.fila, celda.columna);
    // Each layer may be missing on its own, so a dash takes its place and the rest of the reading
    // still appears.
    const auto valor = [&](const std::optional<CapaMapa>& capa, auto formato) {
        return capa ? formato(capa->Valor(neurona.fila, neurona.columna)) : QString("—");
    };
    const auto entero = [](double v) { return QString::number(static_cast<long long>(v)); };
    QString texto = QString("Fila %1, columna %2").arg(neurona.fila).arg(neurona.columna);
    texto += " | Etiqueta: " + valor(m_etiquetas, TextoEtiqueta);
    texto += " | Aciertos: " + valor(m_aciertos, entero);
    texto += " | U: " + valor(m_umatriz, Numero);
    // Names the component the value belongs to, which during training can differ from the one in
    // the selector.
    texto += QString(" | Componente %1: ").arg(m_componente ? m_componente->componente : m_numeroComponente) +
             valor(m_componente, Numero);
    return texto;
}

bool CVentanaCapas::Exportar(const std::string& ruta)
{
    const CapaMapa* capa = CapaVisible();
    if (capa == nullptr) {
        MostrarMensaje(MotivoSinCapa());
        return false;
    }
    // The extension alone decides the format, and an unknown one is rejected before anything is
    // written.
    const std::optional<FormatoCapa> formato = FormatoCapaDeNombre(ruta);
    if (!formato) {
        MostrarMensaje("El fichero \"" + ruta +
                       "\" no acaba en .png, .svg ni .csv: no se sabe en qué forma escribirlo.");
        return false;
    }
    std::string error;
    bool escrito = false;
    if (*formato == FormatoCapa::Csv) {
        // The values follow the current origin, as the image does, but palette, borders and zoom
        // play no part.
        escrito = EscribirFicheroSeguro(ruta, TextoCsvCapa(*capa, m_origen), error);
    } else {
        // Lo que se ve: el lado de las celdas en la pantalla, en píxeles enteros.
        const auto escala = static_cast<std::uint32_t>(std::max(1L, std::lround(m_lienzo->Lado())));
        escrito = EscribirImagenCapa(ruta, *formato, *capa, m_origen, m_paleta, escala, BordesVisibles(), error);
    }
    return AvisarSiNoEscrito(escrito, ruta, error);
}

void CVentanaCapas::OnExportar()
{
    const PeticionFichero peticion{true,
                                   "png",
                                   {{"Imagen PNG (*.png)", "*.png"},
                                    {"Imagen SVG (*.svg)", "*.svg"},
                                    {"Valores CSV (*.csv)", "*.csv"}},
                                   "Exportar capa"};
    std::string ruta;
    // Nothing is exported if no file was chosen.
    if (InterfazActual().PedirFichero(peticion, ruta))
        Exportar(ruta);
}

void CVentanaCapas::OnExaminar()
{
    std::string ruta;
    if (InterfazActual().PedirFichero(AbrirDatos("Datos para los aciertos"), ruta))
        ElegirDatosAciertos(ruta);
}

bool CVentanaCapas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_area->viewport() && evento->type() == QEvent::Resize && m_ajustar)
        AplicarLado(LadoAjustado());
    // The resize is just observed; the event goes on its normal way.
    return QWidget::eventFilter(objeto, evento);
}

void CVentanaCapas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Catches up with whatever changed in the document before the window was shown.
    Actualizar();
}

} // namespace redes::nodra

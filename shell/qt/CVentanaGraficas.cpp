/*
 * Builds the charts window of a document and keeps it in step with the training while it is on
 * screen. Showing the window refreshes it and starts the timer, and hiding it stops the timer.
 * Each tick goes through Seguir, which decides whether the last drawing has been paid for, and
 * then Actualizar, which refreshes title and chart. The document is held by reference and must
 * outlive the window.
 */
#include "CVentanaGraficas.h"

#include "CGraficaHistorial.h"
#include "ExportacionGrafica.h"

#include "shell/CDocumentoEntrenable.h"
#include "shell/HistorialCsv.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace redes {

namespace {

// Diez lecturas por segundo mientras la ventana se ve.
constexpr int kPeriodoMs = 100;
// Tras un dibujo, al menos tantas veces lo que costó antes del siguiente.
constexpr double kPausaPorCoste = 50.0;

} // namespace

CVentanaGraficas::CVentanaGraficas(const CDocumentoEntrenable& documento, QWidget* padre)
    : QWidget(padre, Qt::Window), m_documento(documento)
{
    auto* columna = new QVBoxLayout(this);
    m_grafica = new CGraficaHistorial(documento, this);
    columna->addWidget(m_grafica, 1);

    m_lectura = new QLabel(this);
    m_lectura->setTextFormat(Qt::PlainText);
    m_lectura->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Reserva su línea aunque esté vacía: la gráfica no salta al leer.
    m_lectura->setMinimumHeight(m_lectura->fontMetrics().height());
    m_lectura->setText("Pase el puntero sobre la gráfica para leer una época; arrastre o use la rueda para ampliar.");
    columna->addWidget(m_lectura);
    // The chart hands over the text to show under it; the callback writes to m_lectura, so the
    // label has to exist before the chart can report a reading.
    m_grafica->alLeer = [this](const QString& lectura) { m_lectura->setText(lectura); };

    auto* botones = new QHBoxLayout;
    m_logaritmica = new QCheckBox("Escala &logarítmica", this);
    m_logaritmica->setVisible(m_grafica->ConErrores());
    connect(m_logaritmica, &QCheckBox::toggled, this, [this](bool marcada) { m_grafica->FijarEscalaLogaritmica(marcada); });
    botones->addWidget(m_logaritmica);
    botones->addStretch(1);
    m_restablecer = new QPushButton("&Restablecer", this);
    m_restablecer->setShortcut(QKeySequence(Qt::Key_Home));
    m_restablecer->setToolTip("Vuelve a mostrar el historial entero (Inicio)");
    connect(m_restablecer, &QPushButton::clicked, this, [this] { m_grafica->Restablecer(); });
    m_exportarImagen = new QPushButton("Exportar &imagen...", this);
    connect(m_exportarImagen, &QPushButton::clicked, this, [this] { ExportarImagenGrafica(m_documento, m_grafica); });
    m_exportarCsv = new QPushButton("Exportar &CSV...", this);
    connect(m_exportarCsv, &QPushButton::clicked, this, [this] { ExportarHistorialCsv(m_documento); });
    for (QPushButton* boton : {m_restablecer, m_exportarImagen, m_exportarCsv}) {
        boton->setAutoDefault(false);
        botones->addWidget(boton);
    }
    columna->addLayout(botones);

    PonerTitulo();
    resize(900, 600);
    // Only connected here: the timer starts in showEvent, so a window that is built but not shown
    // does no periodic work.
    connect(&m_temporizador, &QTimer::timeout, this, [this] { Seguir(); });
}

void CVentanaGraficas::PonerTitulo()
{
    const QString titulo = "Gráficas de " + QString::fromStdString(m_documento.GetTitle());
    if (windowTitle() != titulo)
        setWindowTitle(titulo);
}

bool CVentanaGraficas::Actualizar()
{
    // El título sigue al del documento (Guardar como).
    PonerTitulo();
    return m_grafica->Actualizar();
}

void CVentanaGraficas::Seguir()
{
    // A drawing that took 8 ms holds back the next one for 400 ms, so about three ticks return
    // here without even asking for the history. Before the first drawing made from the timer the
    // clock is not valid and there is no wait.
    if (m_desdeUltimoDibujo.isValid() &&
        static_cast<double>(m_desdeUltimoDibujo.elapsed()) < kPausaPorCoste * m_grafica->CosteDibujoMs())
        return;
    // The clock restarts only when something was drawn. Ticks that find no change leave it alone,
    // so new data after a quiet spell is drawn at the next tick.
    if (Actualizar())
        m_desdeUltimoDibujo.start();
}

void CVentanaGraficas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Refreshes at once instead of waiting for the first tick, since nothing was followed while
    // the window was hidden.
    Actualizar();
    m_temporizador.start(kPeriodoMs);
}

void CVentanaGraficas::hideEvent(QHideEvent* evento)
{
    m_temporizador.stop();
    QWidget::hideEvent(evento);
}

} // namespace redes

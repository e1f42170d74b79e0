/*
 * Paints a layer and turns mouse actions into calls to the al... functions, skipping those not
 * set. It changes neither origin nor cell size by itself: what is seen changes when FijarCapa or
 * FijarLado is called. Painting and finding the cell under the pointer both start from Marco, so
 * they share one geometry.
 */
#include "CLienzoCapa.h"

#include "DibujoBordes.h"
#include "DibujoCapa.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace redes::nodra {

CLienzoCapa::CLienzoCapa(QWidget* padre) : QWidget(padre)
{
    // Without tracking, Qt sends move events only while a button is down, and alMoverPuntero would
    // miss the plain passing of the pointer.
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background, so paintEvent has to fill the whole exposed rectangle
    // before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CLienzoCapa::FijarCapa(const CapaMapa* capa, OrigenMapa origen, Paleta paleta, std::vector<BordeClases> bordes)
{
    m_capa = capa;
    m_origen = origen;
    m_paleta = paleta;
    m_bordes = std::move(bordes);
    // The cell image depends on the layer, origin and palette, so it is rebuilt here. Changing the
    // layer in place would leave old colours in it.
    m_celdas = capa != nullptr ? ImagenCeldas(*capa, origen, paleta) : QImage();
    // The side stays the same, but the new layer may have other dimensions and the widget must be
    // resized.
    FijarLado(m_lado);
    update();
}

void CLienzoCapa::FijarLado(double lado)
{
    m_lado = lado;
    const MarcoCapa marco = Marco();
    // Rounded up so that a fraction of a pixel is not cut off: 25.5 becomes 26.
    resize(static_cast<int>(std::ceil(marco.Rectangulo().width())),
           static_cast<int>(std::ceil(marco.Rectangulo().height())));
    update();
}

MarcoCapa CLienzoCapa::Marco() const
{
    return {QPointF(0, 0), m_lado, m_capa != nullptr ? m_capa->filas : 0u, m_capa != nullptr ? m_capa->columnas : 0u};
}

void CLienzoCapa::paintEvent(QPaintEvent* evento)
{
    QPainter pintor(this);
    pintor.fillRect(evento->rect(), palette().color(QPalette::Window));
    if (m_capa == nullptr)
        return;
    PintarCapa(pintor, *m_capa, m_origen, m_paleta, Marco(), evento->rect(), &m_celdas);
    PintarBordes(pintor, m_bordes, Marco(), evento->rect());
}

void CLienzoCapa::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    m_pulsado = evento->position();
    setCursor(Qt::ClosedHandCursor);
    if (alEmpezarArrastre)
        alEmpezarArrastre();
}

void CLienzoCapa::mouseMoveEvent(QMouseEvent* evento)
{
    if (alMoverPuntero)
        alMoverPuntero(Marco().CeldaEn(evento->position()));
    if (!m_pulsado || !(evento->buttons() & Qt::LeftButton) || !alArrastrar)
        return;
    const QPointF delta = evento->position() - *m_pulsado;
    // The distance is counted from the press, not from the last event, so the receiver must apply
    // it to the origin held when the drag began. With cells of 20 pixels, a move of 50 gives 2.5,
    // rounded to 3.
    alArrastrar(std::llround(delta.y() / m_lado), std::llround(delta.x() / m_lado));
}

void CLienzoCapa::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    m_pulsado.reset();
    setCursor(Qt::OpenHandCursor);
}

void CLienzoCapa::leaveEvent(QEvent*)
{
    if (alMoverPuntero)
        alMoverPuntero(std::nullopt);
}

void CLienzoCapa::wheelEvent(QWheelEvent* evento)
{
    // Las ruedas finas mandan fracciones de paso: se acumulan.
    m_restoRueda += evento->angleDelta().y();
    // A full wheel step is 120. Two events of 80 give no step with 80 left over, then one step
    // with 40 left over; turning backwards works alike, as division and remainder both truncate
    // towards zero.
    const int pasos = m_restoRueda / 120;
    m_restoRueda %= 120;
    if (pasos != 0 && alGirarRueda)
        alGirarRueda(pasos, evento->position().toPoint());
    evento->accept();
}

void CLienzoCapa::contextMenuEvent(QContextMenuEvent* evento)
{
    // The cell is taken before the menu opens, since the pointer moves while choosing. Closing the
    // menu without choosing gives null, which matches neither action.
    const std::optional<CeldaImagen> celda = Marco().CeldaEn(evento->pos());
    QMenu menu(this);
    QAction* centrar = menu.addAction("Centrar en esta neurona");
    centrar->setEnabled(celda.has_value());
    QAction* origen = menu.addAction("Volver al origen (fila 0, columna 0)");
    QAction* elegida = menu.exec(evento->globalPos());
    if (elegida == centrar && celda && alCentrar)
        alCentrar(*celda);
    else if (elegida == origen && alVolverAlOrigen)
        alVolverAlOrigen();
}

} // namespace redes::nodra

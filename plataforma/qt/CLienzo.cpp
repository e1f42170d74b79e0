#include "CLienzo.h"

#include <QFontMetrics>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace redes {

CLienzo::CLienzo(QPaintDevice* dispositivo) : m_pintor(dispositivo) {}

void CLienzo::RellenarDispositivo(const QRect& rectangulo, const QColor& color)
{
    m_pintor.fillRect(rectangulo, color);
}

QPoint CLienzo::Dispositivo(std::int64_t x, std::int64_t y) const
{
    return {static_cast<int>(m_mapeo.DispositivoX(x)), static_cast<int>(m_mapeo.DispositivoY(y))};
}

Pluma CLienzo::SeleccionarPluma(const Pluma& pluma)
{
    const Pluma anterior = m_pluma;
    m_pluma = pluma;
    // El grosor lógico se lleva a píxeles con la escala horizontal; por
    // debajo de un píxel la pluma es de un píxel y conserva su estilo.
    const double pixeles = std::max(1.0, std::round(m_mapeo.PixelesX(pluma.ancho)));
    QPen qpluma(pluma.color);
    qpluma.setWidthF(pixeles);
    qpluma.setCapStyle(Qt::FlatCap);
    qpluma.setStyle(pluma.estilo == Pluma::Estilo::Continua ? Qt::SolidLine : Qt::DashDotDotLine);
    m_pintor.setPen(qpluma);
    return anterior;
}

void CLienzo::MoverA(std::int64_t x, std::int64_t y)
{
    m_posicion = Dispositivo(x, y);
}

void CLienzo::LineaA(std::int64_t x, std::int64_t y)
{
    const QPoint destino = Dispositivo(x, y);
    m_pintor.drawLine(m_posicion, destino);
    m_posicion = destino;
}

void CLienzo::Linea(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    MoverA(x1, y1);
    LineaA(x2, y2);
}

void CLienzo::RellenarRectangulo(std::int64_t izquierda, std::int64_t arriba, std::int64_t derecha,
                                 std::int64_t abajo, const QColor& color)
{
    m_pintor.fillRect(QRect(Dispositivo(izquierda, arriba), Dispositivo(derecha, abajo)).normalized(), color);
}

void CLienzo::FijarFuente(const QString& familia, int alto, int ancho, int peso)
{
    QFont fuente(familia);
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(std::max(1, static_cast<int>(std::lround(m_mapeo.PixelesY(alto)))));
    // Qt estira la fuente en tanto por ciento de su ancho natural; se toma
    // como natural la mitad del alto.
    if (ancho > 0 && alto > 0)
        fuente.setStretch(std::clamp(static_cast<int>(std::lround(200.0 * ancho / alto)), 1, 4000));
    fuente.setWeight(static_cast<QFont::Weight>(std::clamp(peso, 1, 1000)));
    m_pintor.setFont(fuente);
    m_altoFuente = alto;
}

QRect CLienzo::CajaTexto(std::int64_t x, std::int64_t y, const QString& texto) const
{
    const QFontMetrics medidas(m_pintor.font());
    return {Dispositivo(x, y), QSize(medidas.horizontalAdvance(texto), medidas.height())};
}

void CLienzo::Texto(std::int64_t x, std::int64_t y, const QString& texto, bool opaco, const QPoint& desplazamiento)
{
    const QRect caja = CajaTexto(x, y, texto).translated(desplazamiento);
    if (opaco) {
        // El fondo ocupa la extensión del texto: el alto de la fuente en
        // unidades lógicas, llevado a píxeles por el mapeo. La línea de Qt
        // (ascendente más descendente) es más alta que ese alto y el fondo
        // se saldría por debajo de lo que se le pidió (la celda del mapa).
        QRect fondo = caja;
        if (m_altoFuente > 0) {
            // Hacia abajo en la pantalla, sea cual sea el sentido de la y lógica.
            const bool yHaciaArriba = (m_mapeo.vistaY < 0) != (m_mapeo.ventanaY < 0);
            const std::int64_t pie = Dispositivo(x, yHaciaArriba ? y - m_altoFuente : y + m_altoFuente).y();
            fondo.setBottom(static_cast<int>(pie) + desplazamiento.y() - 1);
        }
        m_pintor.fillRect(fondo, m_colorFondo);
    }
    const QPen pluma = m_pintor.pen();
    m_pintor.setPen(m_colorTexto);
    m_pintor.drawText(caja, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
    m_pintor.setPen(pluma);
}

} // namespace redes

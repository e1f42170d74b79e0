/*
 * Draws the key to a layer: its title, a graded bar with marks for numeric layers, and a list of
 * colour samples below the bar or, for labels, in its place. Leyenda and Marcas work out their
 * entries from the current layer on each call, and both paintEvent and Textos use them, so the
 * texts drawn and the texts returned agree. The layer is held by pointer and not owned: it has to
 * stay alive until FijarCapa replaces it.
 */
#include "CBarraEscalaCapa.h"

#include "DibujoMapa.h"

#include "nodra/Etiquetado.h"
#include "plataforma/FormatoC.h"

#include <QPainter>

#include <algorithm>

namespace redes::nodra {

namespace {

constexpr int kMarcas = 5;
// Clases de más no caben en la leyenda: sus colores se leen bajo el puntero.
constexpr std::uint32_t kClasesEnLeyenda = 20;

QString Numero(double valor)
{
    return QString::fromStdString(FormatoC("%.4g", valor));
}

} // namespace

CBarraEscalaCapa::CBarraEscalaCapa(QWidget* padre) : QWidget(padre)
{
    // The width comes from a sample text in the widget's font plus a margin for the colour sample,
    // so it does not depend on the layer; only the height is left to grow.
    setMinimumWidth(fontMetrics().horizontalAdvance("Clase 00 (Errónea)") + 30);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void CBarraEscalaCapa::FijarCapa(const CapaMapa* capa, Paleta paleta)
{
    // Only the pointer is kept, so a layer changed in place is not redrawn until this is called
    // again. Null is allowed and leaves the widget blank.
    m_capa = capa;
    m_paleta = paleta;
    update();
}

std::vector<CBarraEscalaCapa::Entrada> CBarraEscalaCapa::Leyenda() const
{
    std::vector<Entrada> leyenda;
    if (m_capa == nullptr)
        return leyenda;
    if (m_capa->tipo == TipoCapa::Aciertos) {
        leyenda.push_back({kColorSinAciertos, "Ninguno"});
    } else if (m_capa->tipo == TipoCapa::Etiquetas) {
        // At least one class is listed, so a layer with clases at 0 still shows "Clase 0".
        const std::uint32_t clases = std::max(m_capa->clases, 1u);
        for (std::uint32_t k = 0; k < std::min(clases, kClasesEnLeyenda); ++k)
            leyenda.push_back({CeldaDeEtiqueta(static_cast<std::int32_t>(k), m_capa->clases).relleno,
                               QString("Clase %1").arg(k)});
        // With 25 classes, 20 get a line of their own and this one reads "(y 5 más)".
        if (clases > kClasesEnLeyenda)
            leyenda.push_back({{250, 250, 250}, QString("(y %1 más)").arg(clases - kClasesEnLeyenda)});
        leyenda.push_back({CeldaDeEtiqueta(ETIQUETA_ERRONEA, clases).relleno, "Errónea"});
        leyenda.push_back({CeldaDeEtiqueta(ETIQUETA_LIBRE, clases).relleno, "Libre"});
    }
    return leyenda;
}

std::vector<double> CBarraEscalaCapa::Marcas() const
{
    std::vector<double> marcas;
    if (m_capa == nullptr || m_capa->tipo == TipoCapa::Etiquetas)
        return marcas;
    // Written as a negation so that NaN limits end up here too. A flat layer has a single value
    // and gets one mark.
    if (!(m_capa->maximo > m_capa->minimo))
        return {m_capa->maximo};
    // From a maximum of 10 to a minimum of 2 the marks are 10, 8, 6, 4 and 2.
    for (int i = 0; i < kMarcas; ++i)
        marcas.push_back(m_capa->maximo - (m_capa->maximo - m_capa->minimo) * i / (kMarcas - 1));
    return marcas;
}

std::vector<QString> CBarraEscalaCapa::Textos() const
{
    std::vector<QString> textos;
    if (m_capa == nullptr)
        return textos;
    textos.push_back(QString::fromStdString(TituloCapa(*m_capa)));
    for (double marca : Marcas())
        textos.push_back(Numero(marca));
    for (const Entrada& entrada : Leyenda())
        textos.push_back(entrada.texto);
    return textos;
}

void CBarraEscalaCapa::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    if (m_capa == nullptr)
        return;
    const int alto = fontMetrics().height();
    const int margen = alto / 2;
    pintor.drawText(QRect(0, 0, width(), alto), Qt::AlignLeft | Qt::AlignVCenter,
                    QString::fromStdString(TituloCapa(*m_capa)));
    int y = alto + margen;
    const QSize cuadro(alto, alto);
    const std::vector<Entrada> leyenda = Leyenda();

    if (m_capa->tipo != TipoCapa::Etiquetas) {
        // La barra llena lo que deja la leyenda; el máximo arriba.
        const int abajo = height() - margen - static_cast<int>(leyenda.size()) * (alto + margen);
        const QRect barra(0, y + margen, alto, std::max(abajo - y - 2 * margen, 2));
        for (int fila = 0; fila < barra.height(); ++fila) {
            // Dividing by the height minus one makes the top row exactly 1 and the bottom row
            // exactly 0.
            const double t = 1.0 - static_cast<double>(fila) / std::max(barra.height() - 1, 1);
            pintor.fillRect(QRect(barra.left(), barra.top() + fila, barra.width(), 1),
                            ColorQt(ColorEnPaleta(m_paleta, t)));
        }
        pintor.setPen(palette().color(QPalette::WindowText));
        // drawRect paints its outline one pixel beyond the width and height, so the rectangle is
        // shrunk to keep the line on the bar.
        pintor.drawRect(barra.adjusted(0, 0, -1, -1));
        const std::vector<double> marcas = Marcas();
        for (std::size_t i = 0; i < marcas.size(); ++i) {
            // A single mark goes in the middle, which also avoids dividing by zero. Five marks on
            // a bar of 228 rows fall at offsets 0, 56, 113, 170 and 227, evenly spaced like the
            // values from Marcas.
            const int my = marcas.size() == 1 ? barra.center().y()
                                              : barra.top() + static_cast<int>((barra.height() - 1) * i /
                                                                               (marcas.size() - 1));
            pintor.drawLine(barra.right() + 1, my, barra.right() + 4, my);
            pintor.drawText(QRect(barra.right() + 7, my - alto / 2, width() - barra.right() - 7, alto),
                            Qt::AlignLeft | Qt::AlignVCenter, Numero(marcas[i]));
        }
        // Moves to the space set aside under the bar. A label layer skips this block, so its list
        // starts right below the title.
        y = abajo + margen;
    }
    for (const Entrada& entrada : leyenda) {
        const QRect muestra(QPoint(0, y), cuadro);
        pintor.fillRect(muestra, ColorQt(entrada.color));
        pintor.setPen(palette().color(QPalette::Mid));
        pintor.drawRect(muestra.adjusted(0, 0, -1, -1));
        pintor.setPen(palette().color(QPalette::WindowText));
        pintor.drawText(QRect(alto + 6, y, width() - alto - 6, alto), Qt::AlignLeft | Qt::AlignVCenter, entrada.texto);
        y += alto + margen;
    }
}

} // namespace redes::nodra

#pragma once
// Lienzo de la ventana de capas: pinta la capa visible con su origen, su
// escala de colores y, si se piden, los bordes entre clases, del tamaño de sus celdas (dentro de un área con barras
// de desplazamiento), y pasa a la ventana lo que hace el ratón: la celda bajo
// el puntero, el arrastre (en celdas desde donde se pulsó), la rueda y el
// menú de centrar.

#include "MarcoCapa.h"

#include "nodra/BordesClases.h"
#include "nodra/CapaMapa.h"
#include "nodra/OrigenMapa.h"
#include "nodra/PaletaCapas.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace redes::nodra {

class CLienzoCapa : public QWidget {
public:
    explicit CLienzoCapa(QWidget* padre = nullptr);

    // La capa (que sigue siendo de quien llama) o ninguna, y los bordes
    // entre clases con el mismo origen (ninguno, sin bordes).
    void FijarCapa(const CapaMapa* capa, OrigenMapa origen, Paleta paleta, std::vector<BordeClases> bordes);
    // Píxeles por lado de celda; el lienzo toma el tamaño de la imagen.
    void FijarLado(double lado);
    double Lado() const { return m_lado; }
    MarcoCapa Marco() const;
    const QImage& Celdas() const { return m_celdas; }

    // Lo que el ratón pide a la ventana.
    std::function<void(std::optional<CeldaImagen>)> alMoverPuntero;
    std::function<void()> alEmpezarArrastre;
    // Celdas de la imagen desde donde se pulsó: hacia abajo y a la derecha.
    std::function<void(std::int64_t filasAbajo, std::int64_t columnasDerecha)> alArrastrar;
    std::function<void(int pasos, QPoint punto)> alGirarRueda;
    std::function<void(CeldaImagen)> alCentrar;
    std::function<void()> alVolverAlOrigen;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    const CapaMapa* m_capa = nullptr;
    OrigenMapa m_origen;
    Paleta m_paleta = Paleta::Grises;
    std::vector<BordeClases> m_bordes;
    QImage m_celdas;
    double m_lado = 1.0;
    std::optional<QPointF> m_pulsado;
    int m_restoRueda = 0;
};

} // namespace redes::nodra

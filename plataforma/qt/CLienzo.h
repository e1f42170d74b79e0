#pragma once
// Dibujo con coordenadas lógicas sobre una imagen: mapeo anisótropo, plumas
// (continua o raya-punto-punto, con su grosor en unidades lógicas), rellenos,
// fuente en unidades lógicas y texto opaco o transparente. Las vistas dibujan
// con los números de sus gráficos y el lienzo los lleva a píxeles.

#include "MapeoLogico.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

class QPaintDevice;

namespace redes {

struct Pluma {
    enum class Estilo { Continua, RayaPuntoPunto };
    Estilo estilo = Estilo::Continua;
    int ancho = 1; // unidades lógicas
    QColor color = Qt::black;
};

class CLienzo {
public:
    explicit CLienzo(QPaintDevice* dispositivo);

    // Relleno en píxeles, sin mapeo.
    void RellenarDispositivo(const QRect& rectangulo, const QColor& color);

    void FijarMapeo(const MapeoLogico& mapeo) { m_mapeo = mapeo; }
    const MapeoLogico& Mapeo() const { return m_mapeo; }
    QPoint Dispositivo(std::int64_t x, std::int64_t y) const;

    // Devuelve la pluma anterior, para volver a ella.
    Pluma SeleccionarPluma(const Pluma& pluma);
    void MoverA(std::int64_t x, std::int64_t y);
    // Línea desde la posición actual, que pasa a ser el punto dado.
    void LineaA(std::int64_t x, std::int64_t y);
    void Linea(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

    // Rectángulo lógico relleno de un color (sin borde).
    void RellenarRectangulo(std::int64_t izquierda, std::int64_t arriba, std::int64_t derecha,
                            std::int64_t abajo, const QColor& color);

    void FijarColorTexto(const QColor& color) { m_colorTexto = color; }
    void FijarColorFondo(const QColor& color) { m_colorFondo = color; }
    // Fuente con alto y ancho medio de carácter en unidades lógicas y su peso (0 a 1000).
    void FijarFuente(const QString& familia, int alto, int ancho, int peso);
    // Texto con su esquina superior izquierda en el punto, movida esos
    // píxeles; opaco: sobre el color de fondo, en una caja tan alta como la
    // fuente lógica (o, sin ella, como la de Qt).
    void Texto(std::int64_t x, std::int64_t y, const QString& texto, bool opaco, const QPoint& desplazamiento = {});
    // La caja en píxeles del texto con su esquina superior izquierda en el punto.
    QRect CajaTexto(std::int64_t x, std::int64_t y, const QString& texto) const;

private:
    QPainter m_pintor;
    MapeoLogico m_mapeo;
    Pluma m_pluma;
    QPoint m_posicion;
    QColor m_colorTexto = Qt::black;
    QColor m_colorFondo = Qt::white;
    std::int64_t m_altoFuente = 0; // unidades lógicas; 0 sin FijarFuente
};

} // namespace redes

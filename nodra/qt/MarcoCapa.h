#pragma once
// Dónde cae cada celda de la imagen de una capa, en píxeles: la esquina
// superior izquierda de la imagen, el lado de una celda y sus filas y
// columnas. La fila 0 de la imagen (la del origen) va abajo y la columna 0 a
// la izquierda, como en la vista del mapa.

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>

namespace redes::nodra {

struct CeldaImagen {
    std::uint32_t fila;
    std::uint32_t columna;
    bool operator==(const CeldaImagen&) const = default;
};

// Filas y columnas de la imagen de [primera, fin).
struct RangoCeldas {
    std::uint32_t primeraFila = 0;
    std::uint32_t finFilas = 0;
    std::uint32_t primeraColumna = 0;
    std::uint32_t finColumnas = 0;
};

struct MarcoCapa {
    QPointF esquina;
    double lado = 1.0;
    std::uint32_t filas = 0;
    std::uint32_t columnas = 0;

    QRectF Celda(std::uint32_t fila, std::uint32_t columna) const;
    QRectF Rectangulo() const;
    // La celda bajo el punto; nada fuera de la imagen.
    std::optional<CeldaImagen> CeldaEn(const QPointF& punto) const;
    // Las celdas que tocan el rectángulo (ninguna si no toca la imagen).
    RangoCeldas CeldasEn(const QRectF& area) const;
};

} // namespace redes::nodra

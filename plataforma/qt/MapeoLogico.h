#pragma once
// Coordenadas lógicas de los gráficos: extensión de ventana, extensión y
// origen de la vista (mapeo anisótropo, origen de ventana en 0,0). Con una
// extensión de vista negativa en y, la y lógica crece hacia arriba.
//
// Ejemplo: ventana 11100 × 110, vista 200 × −100, origen (10, 95):
// el punto lógico (0, 0) cae en el píxel (10, 95) y (11100, 110) en (210, −5).

#include <cstdint>

namespace redes {

struct MapeoLogico {
    std::int64_t ventanaX = 1;
    std::int64_t ventanaY = 1;
    std::int64_t vistaX = 1;
    std::int64_t vistaY = 1;
    std::int64_t origenX = 0;
    std::int64_t origenY = 0;

    // Píxel de un punto lógico, redondeado al más cercano.
    std::int64_t DispositivoX(std::int64_t x) const;
    std::int64_t DispositivoY(std::int64_t y) const;
    // Píxeles que mide una longitud lógica en cada eje (valor absoluto).
    double PixelesX(double longitud) const;
    double PixelesY(double longitud) const;
};

} // namespace redes

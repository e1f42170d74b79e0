// Aritmética del dibujo del mapa: ventana visible según las barras, tope de
// las barras, mapeo y rectángulos de las celdas en píxeles, y los tramos de
// los bordes entre clases.

#include "nodra/qt/DibujoBordes.h"
#include "nodra/qt/GeometriaMapa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace redes::nodra {

namespace {

TEST(GeometriaMapa, VentanaVisibleYTopeDeLasBarras)
{
    struct Caso {
        std::uint32_t filas, columnas, posV, posH;
        VentanaMapa esperada;
        std::uint32_t topeV, topeH;
    };
    const Caso casos[] = {
        {5, 8, 0, 0, {0, 0, 5, 8}, 0, 0},
        {5, 8, 3, 3, {0, 0, 5, 8}, 0, 0},        // un mapa pequeño no se desplaza
        {20, 30, 0, 0, {0, 0, 14, 14}, 6, 16},
        {20, 30, 6, 16, {6, 16, 14, 14}, 6, 16},
        {20, 30, 9, 40, {6, 16, 14, 14}, 6, 16}, // posiciones fuera: al final del mapa
        {14, 15, 0, 1, {0, 1, 14, 14}, 0, 1},
        {1, 200, 0, 200, {0, 186, 1, 14}, 0, 186},
    };
    for (const Caso& c : casos) {
        const VentanaMapa v = VentanaVisible(c.filas, c.columnas, c.posV, c.posH);
        EXPECT_EQ(v.primeraFila, c.esperada.primeraFila) << c.filas << "x" << c.columnas;
        EXPECT_EQ(v.primeraColumna, c.esperada.primeraColumna) << c.filas << "x" << c.columnas;
        EXPECT_EQ(v.filas, c.esperada.filas);
        EXPECT_EQ(v.columnas, c.esperada.columnas);
        EXPECT_EQ(MaximoBarra(c.filas), c.topeV);
        EXPECT_EQ(MaximoBarra(c.columnas), c.topeH);
    }
}

TEST(GeometriaMapa, CeldasConLaFilaPrimeraAbajo)
{
    const RectanguloCelda primera = CeldaVisible(0, 0);
    EXPECT_EQ(primera.izquierda, 70);
    EXPECT_EQ(primera.derecha, 210);
    EXPECT_EQ(primera.abajo, 70);
    EXPECT_EQ(primera.arriba, 210);
    const RectanguloCelda otra = CeldaVisible(2, 3);
    EXPECT_EQ(otra.izquierda, 70 + 3 * 140);
    EXPECT_EQ(otra.abajo, 70 + 2 * 140);

    // 5 × 8 celdas en 270 × 180 píxeles: ventana 1260 × 840, 30/140 px por unidad.
    const MapeoLogico m = MapeoMapa({0, 0, 5, 8}, 0, 0, 270, 180);
    EXPECT_EQ(m.ventanaX, 1260);
    EXPECT_EQ(m.ventanaY, 840);
    EXPECT_EQ(m.DispositivoX(primera.izquierda), 15);
    EXPECT_EQ(m.DispositivoY(primera.abajo), 165); // abajo del todo, media celda de margen
    EXPECT_EQ(m.DispositivoY(CeldaVisible(4, 0).arriba), 15);
    EXPECT_EQ(m.DispositivoX(CeldaVisible(0, 7).derecha), 255);
    // Con origen desplazado (una página), todo se desplaza igual.
    const MapeoLogico desplazado = MapeoMapa({0, 0, 5, 8}, 100, 50, 270, 180);
    EXPECT_EQ(desplazado.DispositivoX(primera.izquierda), 115);
    EXPECT_EQ(desplazado.DispositivoY(primera.abajo), 215);
}

TEST(DibujoBordes, LadosSeguidosEnUnSoloTramo)
{
    constexpr auto I = LadoCelda::Izquierdo;
    constexpr auto A = LadoCelda::Inferior;
    // Celdas de 10 píxeles desde (5, 7) en 5 filas y 6 columnas; la fila 0
    // abajo, de y = 47 a 57. La columna 2 tiene lado izquierdo en las filas
    // 0 a 2 y 4 (la 3 lo corta); la fila 1, lado inferior en las columnas 0
    // a 2 y 4; la fila 4, en la columna 3.
    const MarcoCapa marco{QPointF(5, 7), 10.0, 5, 6};
    const std::vector<BordeClases> bordes = {{0, 2, I}, {1, 0, A}, {1, 1, A}, {1, 2, I}, {1, 2, A},
                                             {1, 4, A}, {2, 2, I}, {4, 2, I}, {4, 3, A}};
    using Linea = std::array<double, 4>;
    std::vector<Linea> lineas;
    for (const QLineF& l : TramosDeBordes(bordes, marco))
        lineas.push_back({l.x1(), l.y1(), l.x2(), l.y2()});
    std::sort(lineas.begin(), lineas.end());
    const std::vector<Linea> esperadas = {
        {5, 47, 35, 47},  // fila 1, columnas 0 a 2
        {25, 17, 25, 7},  // columna 2, fila 4
        {25, 57, 25, 27}, // columna 2, filas 0 a 2
        {35, 17, 45, 17}, // fila 4, columna 3
        {45, 47, 55, 47}, // fila 1, columna 4
    };
    EXPECT_EQ(lineas, esperadas);
    EXPECT_TRUE(TramosDeBordes({}, marco).empty());
}

} // namespace

} // namespace redes::nodra

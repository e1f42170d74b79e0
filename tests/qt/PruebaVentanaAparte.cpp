// Dónde se abre una ventana aparte (gráficas, mapa): dentro de lo
// disponible de la pantalla de la principal, centrada sobre ella, con el
// marco contado.

#include "shell/qt/VentanaAparte.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

TEST(VentanaAparte, CabeEnLaPantallaCentradaSobreLaPrincipal)
{
    struct Caso {
        const char* que;
        QSize pedida;
        QSize minima;
        QSize marco;
        QRect principal;
        QRect disponible;
        // Includes the frame: in the second case a width of 900 plus 4 gives 904.
        QRect esperada;
    };
    const QRect pantalla(0, 0, 1280, 800);
    // Each position is the centred one, then moved inside the screen. The third would start at x =
    // 1000 + (900 - 800) / 2 = 1050, but 1280 - 800 = 480 is the furthest that fits. In the last,
    // the minimum of 862 wins over the 800 available, and the window stays at the left edge, x =
    // 0, overflowing on the right.
    const Caso casos[] = {
        {"cabe: centrada sobre la principal", {900, 600}, {300, 200}, {0, 0}, {0, 0, 900, 640}, pantalla,
         {0, 20, 900, 600}},
        {"más alta que la pantalla, con marco", {900, 1000}, {300, 200}, {4, 30}, {100, 100, 900, 670}, pantalla,
         {98, 0, 904, 800}},
        {"principal en la esquina: no se sale", {800, 640}, {300, 200}, {0, 0}, {1000, 600, 900, 640}, pantalla,
         {480, 160, 800, 640}},
        {"en la segunda pantalla", {900, 600}, {300, 200}, {0, 0}, {1400, 100, 900, 640}, {1280, 0, 1920, 1050},
         {1400, 120, 900, 600}},
        {"sin el panel de abajo", {800, 800}, {300, 200}, {0, 0}, {0, 0, 900, 640}, {0, 0, 1280, 770},
         {50, 0, 800, 770}},
        {"su mínimo es más ancho que la pantalla", {900, 600}, {862, 300}, {0, 0}, {0, 0, 900, 640}, {0, 0, 800, 800},
         {0, 20, 862, 600}},
    };
    // EXPECT lets the remaining cases run after a failure, and the printed text says which one
    // failed.
    for (const Caso& caso : casos)
        EXPECT_EQ(ColocacionAparte(caso.pedida, caso.minima, caso.marco, caso.principal, caso.disponible),
                  caso.esperada)
            << caso.que;
}

} // namespace

} // namespace redes

#pragma once
// Números de los tres gráficos de la vista de vetra, sin pantalla: la
// ventana lógica de un límite de épocas, el mapeo de un gráfico de w × h
// píxeles, la altura de cada punto y qué tramos se dibujan. La entrada i del
// historial (la época i+1) va en x = 100·i; y crece hacia arriba.

#include "plataforma/qt/MapeoLogico.h"

#include <cstdint>

namespace redes::vetra {

// ⌈L × 1,1⌉ × 100, con el producto en doble precisión.
std::int64_t AnchoVentanaGrafico(std::uint32_t limiteEpocas);
// Ventana de AnchoVentanaGrafico × 110 sobre w × h píxeles, con el origen a
// ⌈w/20⌉ del borde izquierdo y ⌈h/20⌉ por encima del inferior.
MapeoLogico MapeoGrafico(std::uint32_t limiteEpocas, int ancho, int alto);
// x lógica de la esquina de la etiqueta de referencia: ⌊11·L·h/20⌋.
std::int64_t XEtiquetaGrafico(std::uint32_t limiteEpocas, int alto);

// Alturas de los puntos: ⌈50 · error máximo⌉, min(⌈12,5 · error total⌉, 100)
// y la parte entera de la tasa de aciertos. Un valor no numérico queda muy
// por debajo del eje y uno enorme muy por encima, fuera de la vista, sin
// desbordar la conversión a entero.
std::int64_t AlturaErrorMaximo(double errorMaximo);
std::int64_t AlturaErrorTotal(double errorTotal);
std::int64_t AlturaAciertos(double tasa);

// El tramo del error total que acaba en la entrada `actual` se dibuja si el
// punto anterior cabe en el gráfico o si el actual baja de 8.
bool TramoErrorTotalVisible(double anterior, double actual);
// El gráfico del error total se muestra cuando el último baja de 8.
bool MostrarErrorTotal(double ultimo);

// Comienzo del tramo i ≥ 2 de la tasa de aciertos al refrescar: 75 si el
// comienzo del tramo anterior pasaba de 75 y la tasa i−1 baja de 75; si no,
// la altura de la tasa i−1. (Al pintar es siempre la altura de la tasa i−1.)
std::int64_t InicioTramoAciertosRefresco(std::int64_t inicioAnterior, double tasaAnterior);

} // namespace redes::vetra

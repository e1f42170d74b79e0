#pragma once
// Números propios de los gráficos de la vista de vetra, sin pantalla: el
// mapeo de un gráfico de w × h píxeles, la posición de la etiqueta de
// referencia y sus reglas para las curvas del historial.

#include "plataforma/qt/MapeoLogico.h"
#include "shell/CurvasHistorial.h"

#include <cstdint>

namespace redes::vetra {

// Ventana de AnchoVentanaGrafico × 110 sobre w × h píxeles, con el origen a
// ⌈w/20⌉ del borde izquierdo y ⌈h/20⌉ por encima del inferior.
MapeoLogico MapeoGrafico(std::uint32_t limiteEpocas, int ancho, int alto);
// x lógica de la esquina de la etiqueta de referencia: ⌊11·L·h/20⌋.
std::int64_t XEtiquetaGrafico(std::uint32_t limiteEpocas, int alto);

inline constexpr ReglasCurvas kReglasCurvasVetra{ReglasCurvas::EnteroAciertos::Suelo, false};

} // namespace redes::vetra

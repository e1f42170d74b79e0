#pragma once
// Aritmética propia de los tres gráficos de la vista de pelca, sin Qt: el
// mapeo de cada control, la posición de las etiquetas de referencia y sus
// reglas para las curvas del historial.

#include "plataforma/qt/MapeoLogico.h"
#include "shell/CurvasHistorial.h"

#include <cstdint>

namespace redes::pelca {

// Ventana (ceil(1,1·M)·100, 110), vista (ancho, −alto) y origen al 5 % del
// borde izquierdo y del inferior.
MapeoLogico MapeoGraficoPelca(int ancho, int alto, std::uint32_t maxEpocas);

// Abscisa de las etiquetas de referencia; dependen del alto en píxeles.
std::int64_t XEtiquetaError(int alto, std::uint32_t maxEpocas);
std::int64_t XEtiquetaAciertos(int alto, std::uint32_t maxEpocas);

inline constexpr ReglasCurvas kReglasCurvasPelca{ReglasCurvas::EnteroAciertos::Truncado, true};

} // namespace redes::pelca

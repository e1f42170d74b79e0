#pragma once
// Una capa del mapa escrita como imagen PNG o SVG: las celdas de la capa,
// de `escala` píxeles de lado, la fila del origen abajo, sin márgenes ni
// barra de escala (columnas × escala por filas × escala), y encima los
// bordes entre clases que se le den. Sin Qt en esta cabecera: la incluye
// también el modo por lotes cuando el programa tiene ventanas.

#include "nodra/BordesClases.h"
#include "nodra/CapaMapa.h"
#include "nodra/FormatoCapa.h"
#include "nodra/OrigenMapa.h"
#include "nodra/PaletaCapas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace redes::nodra {

// Escribe la imagen (formato Png o Svg) de forma segura: un fallo deja el
// fichero anterior como estaba. false con el motivo en error. Sin una
// aplicación de Qt (el modo por lotes) abre una sin pantalla mientras dura.
// Los bordes son los de BordesEntreClases con el mismo origen (o ninguno).
bool EscribirImagenCapa(const std::string& ruta, FormatoCapa formato, const CapaMapa& capa, OrigenMapa origen,
                        Paleta paleta, std::uint32_t escala, const std::vector<BordeClases>& bordes,
                        std::string& error);

} // namespace redes::nodra

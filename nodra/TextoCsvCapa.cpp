/*
 * Writes the layer as text in image order, asking NeuronaEnCelda which neuron falls in each cell
 * so that rows and columns start at the given origin.
 */
#include "TextoCsvCapa.h"

#include <charconv>

namespace redes::nodra {

std::string TextoCsvCapa(const CapaMapa& capa, OrigenMapa origen)
{
    const GeometriaMapa mapa{capa.filas, capa.columnas};
    std::string texto;
    char numero[32];
    for (std::uint32_t r = 0; r < capa.filas; ++r) {
        for (std::uint32_t c = 0; c < capa.columnas; ++c) {
            const PosicionNeurona neurona = NeuronaEnCelda(mapa, origen, r, c);
            // to_chars adds no closing null, so fin.ptr marks where the digits end. The buffer has
            // room for the shortest form of any double.
            const auto fin = std::to_chars(numero, numero + sizeof numero, capa.Valor(neurona.fila, neurona.columna));
            if (c > 0)
                texto += ',';
            texto.append(numero, fin.ptr);
        }
        texto += "\r\n";
    }
    return texto;
}

} // namespace redes::nodra

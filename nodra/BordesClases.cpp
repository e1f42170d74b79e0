/*
 * Finds the cell sides of the map image where two labelled classes meet, and explains when there
 * can be none. BordesEntreClases walks the image by rows, gets each class through ClaseEnCelda and
 * compares it with the left and lower neighbours. MotivoSinBordes looks only at the labels, not at
 * their positions.
 */
#include "BordesClases.h"

#include <algorithm>

namespace redes::nodra {

namespace {

// La clase de la neurona que se ve en la celda (r, c), o −1 si no tiene
// (errónea, libre o sin etiqueta).
std::int32_t ClaseEnCelda(GeometriaMapa mapa, const std::vector<std::int32_t>& etiquetas, OrigenMapa origen,
                          std::uint32_t r, std::uint32_t c)
{
    const PosicionNeurona neurona = NeuronaEnCelda(mapa, origen, r, c);
    const std::size_t k = std::size_t{neurona.fila} * mapa.columnas + neurona.columna;
    // Labels below −1 are folded into −1, and an index past the end also gives −1, so a short
    // vector is not overrun.
    return k < etiquetas.size() ? std::max(etiquetas[k], std::int32_t{-1}) : -1;
}

bool SonClasesDistintas(std::int32_t a, std::int32_t b)
{
    return a >= 0 && b >= 0 && a != b;
}

} // namespace

std::vector<BordeClases> BordesEntreClases(GeometriaMapa mapa, const std::vector<std::int32_t>& etiquetas,
                                           OrigenMapa origen)
{
    std::vector<BordeClases> bordes;
    // Las clases de la fila de debajo, para no buscar dos veces cada neurona.
    std::vector<std::int32_t> debajo(mapa.columnas, -1);
    std::vector<std::int32_t> fila(mapa.columnas, -1);
    for (std::uint32_t r = 0; r < mapa.filas; ++r) {
        for (std::uint32_t c = 0; c < mapa.columnas; ++c) {
            fila[c] = ClaseEnCelda(mapa, etiquetas, origen, r, c);
            // Classes 0, 0, 1, −1 along a row give one left side, at c = 2; the −1 adds none.
            if (c > 0 && SonClasesDistintas(fila[c], fila[c - 1]))
                bordes.push_back({r, c, LadoCelda::Izquierdo});
            if (r > 0 && SonClasesDistintas(fila[c], debajo[c]))
                bordes.push_back({r, c, LadoCelda::Inferior});
        }
        // The finished row becomes the lower one. The other buffer needs no clearing: each fila[c]
        // is written before it is read.
        std::swap(fila, debajo);
    }
    return bordes;
}

std::string MotivoSinBordes(const std::vector<std::int32_t>& etiquetas)
{
    const auto primera = std::find_if(etiquetas.begin(), etiquetas.end(), [](std::int32_t e) { return e >= 0; });
    if (primera == etiquetas.end())
        return "El mapa no tiene neuronas con clase: etiquételo para ver los bordes entre sus clases.";
    // Labels 0, −1, 1 count as two classes even if their cells do not touch.
    const bool otra = std::any_of(primera, etiquetas.end(), [&](std::int32_t e) { return e >= 0 && e != *primera; });
    if (!otra)
        return "Todas las neuronas con clase son de la clase " + std::to_string(*primera) +
               ": no hay bordes entre clases.";
    return {};
}

} // namespace redes::nodra

/*
 * Computes the scale of a layer, places values on it and converts between layer types and their
 * texts. FijarRecorrido must run before FraccionEnRecorrido, which relies on the stored limits.
 */
#include "CapaMapa.h"

#include <algorithm>
#include <cmath>

namespace redes::nodra {

void FijarRecorrido(CapaMapa& capa)
{
    bool alguno = false;
    double minimo = 0.0;
    double maximo = 0.0;
    for (const double v : capa.valores) {
        // Un documento estropeado puede traer pesos NaN: no cuentan para la escala.
        if (std::isnan(v) || (capa.tipo == TipoCapa::Aciertos && v == 0.0))
            continue;
        // The first value that counts replaces the initial 0, so 3 and 5 give 3 to 5, not 0 to 5.
        // If none counts, both limits stay at 0.
        minimo = alguno ? std::min(minimo, v) : v;
        maximo = alguno ? std::max(maximo, v) : v;
        alguno = true;
    }
    capa.minimo = minimo;
    capa.maximo = maximo;
}

double FraccionEnRecorrido(const CapaMapa& capa, double valor)
{
    // Also avoids dividing by zero. With limits 2 and 6, a value of 3 gives (3 - 2) / 4 = 0.25.
    if (!(capa.maximo > capa.minimo))
        return 0.5;
    return std::clamp((valor - capa.minimo) / (capa.maximo - capa.minimo), 0.0, 1.0);
}

std::optional<TipoCapa> TipoCapaDeNombre(std::string_view nombre)
{
    if (nombre == "etiquetas")
        return TipoCapa::Etiquetas;
    if (nombre == "umatriz")
        return TipoCapa::UMatriz;
    if (nombre == "aciertos")
        return TipoCapa::Aciertos;
    if (nombre == "componente")
        return TipoCapa::Componente;
    return std::nullopt;
}

std::string TituloCapa(const CapaMapa& capa)
{
    switch (capa.tipo) {
    case TipoCapa::Etiquetas:
        return "Etiquetas";
    case TipoCapa::UMatriz:
        return "U-matriz";
    case TipoCapa::Aciertos:
        return "Aciertos";
    case TipoCapa::Componente:
        return "Componente " + std::to_string(capa.componente);
    }
    return {};
}

} // namespace redes::nodra

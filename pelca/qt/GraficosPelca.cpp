#include "GraficosPelca.h"

#include <algorithm>
#include <cmath>

namespace redes::pelca {

MapeoLogico MapeoGraficoPelca(int ancho, int alto, std::uint32_t maxEpocas)
{
    // 1,1·M en doble precisión antes del techo: M = 100 da 111, no 110.
    const auto columnas = static_cast<std::int64_t>(std::ceil(1.1 * static_cast<double>(maxEpocas)));
    MapeoLogico mapeo;
    mapeo.ventanaX = columnas * 100;
    mapeo.ventanaY = 110;
    mapeo.vistaX = ancho;
    mapeo.vistaY = -alto;
    mapeo.origenX = static_cast<std::int64_t>(std::ceil(0.05 * ancho));
    mapeo.origenY = alto - static_cast<std::int64_t>(std::ceil(0.05 * alto));
    return mapeo;
}

std::int64_t AlturaErrorMaximo(double error)
{
    return static_cast<std::int64_t>(std::ceil(50.0 * error));
}

std::int64_t AlturaAciertos(double aciertos)
{
    return static_cast<std::int64_t>(aciertos);
}

std::int64_t AlturaErrorTotal(double error)
{
    return static_cast<std::int64_t>(std::ceil(12.5 * error));
}

std::int64_t ReferenciaErrorMaximo(double objetivo)
{
    return static_cast<std::int64_t>(50.0 * objetivo);
}

std::int64_t ReferenciaErrorTotal(double objetivo)
{
    return static_cast<std::int64_t>(12.5 * objetivo);
}

std::int64_t XEtiquetaError(int alto, std::uint32_t maxEpocas)
{
    return (static_cast<std::uint32_t>(alto) * maxEpocas * 3u) / 4u;
}

std::int64_t XEtiquetaAciertos(int alto, std::uint32_t maxEpocas)
{
    return static_cast<std::int64_t>(((maxEpocas * 3u) / 4u) * static_cast<std::uint32_t>(alto));
}

CurvasPelca CalcularCurvas(const double* errorMaximo, const double* aciertos, const double* errorTotal,
                           std::uint32_t n, VarianteAciertos variante)
{
    constexpr double kTopeErrorTotal = 8.0;
    CurvasPelca curvas;
    std::int64_t p1 = 0;
    std::int64_t p2 = 0;
    std::int64_t p3 = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int64_t x = 100 * static_cast<std::int64_t>(i);
        const double m = errorMaximo[i];
        const double a = aciertos[i];
        double t = errorTotal[i];
        if (i > 0) {
            curvas.errorMaximo.push_back({x - 100, p1, x, AlturaErrorMaximo(m)});
            curvas.aciertos.push_back({x - 100, p3, x, AlturaAciertos(a)});
            // El mismo tramo puede salir dos veces: desde un punto bajo el
            // techo con el valor topado, y hacia un valor bajo el tope
            // desde un punto que se lleva al techo.
            if (p2 < 100) {
                t = std::min(t, kTopeErrorTotal);
                curvas.errorTotal.push_back({x - 100, p2, x, AlturaErrorTotal(t)});
            }
            if (t < kTopeErrorTotal)
                curvas.errorTotal.push_back({x - 100, std::min<std::int64_t>(p2, 100), x, AlturaErrorTotal(t)});
        }
        p1 = AlturaErrorMaximo(m);
        p2 = AlturaErrorTotal(t);
        const bool caidaBajo75 = variante == VarianteAciertos::EnVivo && p3 > 75 && a < 75.0;
        p3 = caidaBajo75 ? 75 : AlturaAciertos(a);
    }
    return curvas;
}

} // namespace redes::pelca

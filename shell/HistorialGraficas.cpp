#include "HistorialGraficas.h"

namespace redes {

const double* HistorialGraficas::Valores(CurvaHistorial curva) const
{
    if (!Tiene(curva))
        return nullptr;
    return HistorialesCurvas{curvas.errorMaximo, curvas.errorTotal, curvas.aciertos}.De(curva);
}

double HistorialGraficas::Factor(CurvaHistorial curva) const
{
    return curva == CurvaHistorial::Aciertos && curvas.aciertosEnTantoPorUno ? 100.0 : 1.0;
}

double HistorialGraficas::Valor(CurvaHistorial curva, std::uint32_t indice) const
{
    // El mismo producto que la exportación del historial de nodra.
    return Valores(curva)[indice] * Factor(curva);
}

} // namespace redes

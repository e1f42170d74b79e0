#include "CurvasHistorial.h"

#include <cmath>

namespace redes {

namespace {

// Unidades lógicas por unidad de error: 2 y 8 llegan a lo alto del gráfico.
constexpr double kEscalaErrorMaximo = 50.0;
constexpr double kEscalaErrorTotal = 12.5;
// El error total se topa en 8, a la altura 100.
constexpr double kTopeErrorTotal = 8.0;
constexpr double kAlturaTope = 100.0;
// Altura a la que el refresco en vivo corta la caída de la tasa de aciertos.
constexpr std::int64_t kCorteAciertos = 75;

// Alturas lejos del gráfico (110 unidades) se recortan antes de pasar a
// entero, truncando: así un valor infinito o no numérico no desborda la
// conversión.
constexpr double kAlturaLimite = 100000.0;

std::int64_t Entero(double altura)
{
    if (!(altura >= -kAlturaLimite))
        return static_cast<std::int64_t>(-kAlturaLimite);
    if (altura > kAlturaLimite)
        return static_cast<std::int64_t>(kAlturaLimite);
    return static_cast<std::int64_t>(altura);
}

// Veces que se dibuja el tramo de `anterior` a `actual`: el del error total
// sólo si el punto anterior cabe bajo el tope o el actual baja de 8, y dos
// veces si pasan las dos cosas y las reglas lo piden.
int VecesTramo(CurvaHistorial curva, double anterior, double actual, const ReglasCurvas& reglas)
{
    if (curva != CurvaHistorial::ErrorTotal)
        return 1;
    const bool desdeBajoElTope = std::ceil(kEscalaErrorTotal * anterior) < kAlturaTope;
    const bool hastaBajoElTope = actual < kTopeErrorTotal;
    if (desdeBajoElTope && hastaBajoElTope)
        return reglas.tramoErrorTotalDoble ? 2 : 1;
    return desdeBajoElTope || hastaBajoElTope ? 1 : 0;
}

} // namespace

const double* HistorialesCurvas::De(CurvaHistorial curva) const
{
    switch (curva) {
    case CurvaHistorial::ErrorMaximo:
        return errorMaximo;
    case CurvaHistorial::ErrorTotal:
        return errorTotal;
    case CurvaHistorial::Aciertos:
        return aciertos;
    }
    return nullptr;
}

std::int64_t AnchoVentanaGrafico(std::uint32_t limiteEpocas)
{
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(limiteEpocas) * 1.1)) * 100;
}

std::int64_t AlturaCurva(CurvaHistorial curva, double valor, const ReglasCurvas& reglas)
{
    switch (curva) {
    case CurvaHistorial::ErrorMaximo:
        return Entero(std::ceil(kEscalaErrorMaximo * valor));
    case CurvaHistorial::ErrorTotal: {
        const double altura = std::ceil(kEscalaErrorTotal * valor);
        return Entero(altura > kAlturaTope ? kAlturaTope : altura);
    }
    case CurvaHistorial::Aciertos: {
        const bool suelo = reglas.enteroAciertos == ReglasCurvas::EnteroAciertos::Suelo;
        return Entero(suelo ? std::floor(valor) : std::trunc(valor));
    }
    }
    return 0;
}

std::int64_t ReferenciaCurva(CurvaHistorial curva, double objetivoError)
{
    switch (curva) {
    case CurvaHistorial::ErrorMaximo:
        return Entero(kEscalaErrorMaximo * objetivoError);
    case CurvaHistorial::ErrorTotal:
        return Entero(kEscalaErrorTotal * objetivoError);
    case CurvaHistorial::Aciertos:
        return 50;
    }
    return 0;
}

bool MostrarErrorTotal(double ultimoErrorTotal)
{
    return ultimoErrorTotal < kTopeErrorTotal;
}

std::vector<TramoCurva> TramosCurva(CurvaHistorial curva, const double* valores, std::uint32_t n,
                                    VarianteAciertos variante, const ReglasCurvas& reglas)
{
    std::vector<TramoCurva> tramos;
    if (n < 2)
        return tramos;
    tramos.reserve(n - 1);
    const bool cortarCaidas = curva == CurvaHistorial::Aciertos && variante == VarianteAciertos::EnVivo;
    std::int64_t inicio = AlturaCurva(curva, valores[0], reglas);
    for (std::uint32_t i = 1; i < n; ++i) {
        const std::int64_t x = 100 * static_cast<std::int64_t>(i);
        const std::int64_t fin = AlturaCurva(curva, valores[i], reglas);
        for (int vez = VecesTramo(curva, valores[i - 1], valores[i], reglas); vez > 0; --vez)
            tramos.push_back({x - 100, inicio, x, fin});
        const bool corte = cortarCaidas && inicio > kCorteAciertos && valores[i] < static_cast<double>(kCorteAciertos);
        inicio = corte ? kCorteAciertos : fin;
    }
    return tramos;
}

} // namespace redes

#include "GraficosVetra.h"

#include <cmath>

namespace redes::vetra {

namespace {

// Alturas lejos del gráfico (110 unidades) se recortan antes de pasar a
// entero: así un error infinito o no numérico no desborda la conversión.
constexpr double kAlturaLimite = 100000.0;

std::int64_t Altura(double valor)
{
    if (!(valor >= -kAlturaLimite))
        return static_cast<std::int64_t>(-kAlturaLimite);
    if (valor > kAlturaLimite)
        return static_cast<std::int64_t>(kAlturaLimite);
    return static_cast<std::int64_t>(valor);
}

std::int64_t Techo(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

} // namespace

std::int64_t AnchoVentanaGrafico(std::uint32_t limiteEpocas)
{
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(limiteEpocas) * 1.1)) * 100;
}

MapeoLogico MapeoGrafico(std::uint32_t limiteEpocas, int ancho, int alto)
{
    return {AnchoVentanaGrafico(limiteEpocas), 110, ancho, -alto, Techo(ancho, 20), alto - Techo(alto, 20)};
}

std::int64_t XEtiquetaGrafico(std::uint32_t limiteEpocas, int alto)
{
    return 11 * static_cast<std::int64_t>(limiteEpocas) * alto / 20;
}

std::int64_t AlturaErrorMaximo(double errorMaximo)
{
    return Altura(std::ceil(50.0 * errorMaximo));
}

std::int64_t AlturaErrorTotal(double errorTotal)
{
    const double altura = std::ceil(12.5 * errorTotal);
    return Altura(altura > 100.0 ? 100.0 : altura);
}

std::int64_t AlturaAciertos(double tasa)
{
    return Altura(std::floor(tasa));
}

bool TramoErrorTotalVisible(double anterior, double actual)
{
    return std::ceil(12.5 * anterior) < 100.0 || actual < 8.0;
}

bool MostrarErrorTotal(double ultimo)
{
    return ultimo < 8.0;
}

std::int64_t InicioTramoAciertosRefresco(std::int64_t inicioAnterior, double tasaAnterior)
{
    if (inicioAnterior > 75 && tasaAnterior < 75.0)
        return 75;
    return AlturaAciertos(tasaAnterior);
}

} // namespace redes::vetra

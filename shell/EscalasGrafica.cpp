#include "EscalasGrafica.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redes {

namespace {

constexpr double kMargen = 0.05;
// En logarítmica un rango plano va de la mitad al doble: ±log10(2).
constexpr double kAperturaLogaritmica = 0.30102999566398120;

// El eje en las unidades en las que es lineal: los logaritmos en logarítmica.
double Lineal(double valor, EscalaEje escala)
{
    return escala == EscalaEje::Logaritmica ? std::log10(valor) : valor;
}

double DesdeLineal(double valor, EscalaEje escala)
{
    return escala == EscalaEje::Logaritmica ? std::pow(10.0, valor) : valor;
}

// Un rango de las unidades lineales de vuelta a las del eje, sin salirse de
// lo que cabe en un double.
RangoEje DesdeLineal(double minimo, double maximo, EscalaEje escala)
{
    constexpr double kMayor = std::numeric_limits<double>::max();
    if (escala == EscalaEje::Logaritmica)
        return {std::clamp(DesdeLineal(minimo, escala), std::numeric_limits<double>::denorm_min(), kMayor),
                std::clamp(DesdeLineal(maximo, escala), std::numeric_limits<double>::denorm_min(), kMayor)};
    return {std::clamp(minimo, -kMayor, kMayor), std::clamp(maximo, -kMayor, kMayor)};
}

// El rango [a, b] en unidades lineales, ensanchado hasta anchoMinimo (en
// unidades del eje) alrededor de su centro, o el anterior si no vale.
RangoEje RangoResultante(const RangoEje& anterior, EscalaEje escala, double a, double b, double anchoMinimo)
{
    RangoEje nuevo = DesdeLineal(a, b, escala);
    if (nuevo.Ancho() < anchoMinimo) {
        const double centro = nuevo.minimo / 2 + nuevo.maximo / 2;
        nuevo = {centro - anchoMinimo / 2, centro + anchoMinimo / 2};
    }
    // Un rango tan estrecho que sus extremos apenas se distinguen no se
    // puede repartir en marcas: se queda el de antes.
    const double escalaValores = std::max(std::fabs(nuevo.minimo), std::fabs(nuevo.maximo));
    if (!RangoValido(nuevo, escala) || nuevo.Ancho() <= escalaValores * 1e-12)
        return anterior;
    return nuevo;
}

} // namespace

bool RangoValido(const RangoEje& rango, EscalaEje escala)
{
    return std::isfinite(rango.minimo) && std::isfinite(rango.maximo) && rango.minimo < rango.maximo &&
           (escala == EscalaEje::Lineal || rango.minimo > 0);
}

double ValorEnFraccion(const RangoEje& rango, EscalaEje escala, double fraccion)
{
    const double a = Lineal(rango.minimo, escala);
    const double b = Lineal(rango.maximo, escala);
    return DesdeLineal(a + (b - a) * fraccion, escala);
}

double FraccionDeValor(const RangoEje& rango, EscalaEje escala, double valor)
{
    const double a = Lineal(rango.minimo, escala);
    const double b = Lineal(rango.maximo, escala);
    return (Lineal(valor, escala) - a) / (b - a);
}

RangoEje Subrango(const RangoEje& rango, EscalaEje escala, double f0, double f1, double anchoMinimo)
{
    const double a = Lineal(rango.minimo, escala);
    const double b = Lineal(rango.maximo, escala);
    const double desde = std::min(f0, f1);
    const double hasta = std::max(f0, f1);
    return RangoResultante(rango, escala, a + (b - a) * desde, a + (b - a) * hasta, anchoMinimo);
}

RangoEje AmpliarAlrededor(const RangoEje& rango, EscalaEje escala, double fraccion, double factor,
                          double anchoMinimo)
{
    const double a = Lineal(rango.minimo, escala);
    const double b = Lineal(rango.maximo, escala);
    const double fijo = a + (b - a) * fraccion;
    return RangoResultante(rango, escala, fijo - (fijo - a) * factor, fijo + (b - fijo) * factor, anchoMinimo);
}

RangoEje ConMargen(const RangoEje& extremos, EscalaEje escala)
{
    const double a = Lineal(extremos.minimo, escala);
    const double b = Lineal(extremos.maximo, escala);
    if (a == b) {
        if (escala == EscalaEje::Logaritmica)
            return DesdeLineal(a - kAperturaLogaritmica, a + kAperturaLogaritmica, escala);
        const double apertura = a == 0 ? 1.0 : std::fabs(a) * 0.1;
        return DesdeLineal(a - apertura, a + apertura, escala);
    }
    // Sin restar los extremos: b − a puede pasar del mayor double.
    const double margen = kMargen * b - kMargen * a;
    return DesdeLineal(a - margen, b + margen, escala);
}

RangoEje EpocasDelHistorial(std::uint32_t longitud, std::uint32_t limite)
{
    if (longitud == 0)
        return {1.0, std::max(static_cast<double>(limite), 2.0)};
    if (longitud == 1)
        return {0.5, 1.5};
    return {1.0, static_cast<double>(longitud)};
}

double PasoMarcas(const RangoEje& rango, int maxMarcas, bool enteros)
{
    const double bruto = rango.Ancho() / std::max(maxMarcas, 1);
    if (!std::isfinite(bruto) || bruto <= 0)
        return 1.0;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    double paso = 10.0 * potencia;
    for (const double multiplo : {1.0, 2.0, 5.0}) {
        if (multiplo * potencia >= bruto) {
            paso = multiplo * potencia;
            break;
        }
    }
    return enteros ? std::max(paso, 1.0) : paso;
}

std::vector<double> MarcasLogaritmicas(const RangoEje& rango, int maxMarcas)
{
    std::vector<double> marcas;
    if (!RangoValido(rango, EscalaEje::Logaritmica))
        return marcas;
    maxMarcas = std::max(maxMarcas, 2);
    const double primera = std::floor(std::log10(rango.minimo));
    const double ultima = std::ceil(std::log10(rango.maximo));
    const auto anadir = [&](double valor) {
        if (valor >= rango.minimo && valor <= rango.maximo)
            marcas.push_back(valor);
    };
    if (ultima - primera > maxMarcas) {
        const double salto = std::ceil((ultima - primera) / maxMarcas);
        for (double d = std::ceil(primera / salto) * salto; d <= ultima; d += salto)
            anadir(std::pow(10.0, d));
        return marcas;
    }
    for (double d = primera; d <= ultima; ++d)
        for (const double multiplo : {1.0, 2.0, 5.0})
            anadir(multiplo * std::pow(10.0, d));
    if (static_cast<int>(marcas.size()) > maxMarcas) {
        marcas.clear();
        for (double d = primera; d <= ultima; ++d)
            anadir(std::pow(10.0, d));
    }
    if (marcas.size() >= 3)
        return marcas;
    // Menos de una década: pasos lineales, que en tan poco se ven casi iguales.
    marcas.clear();
    const double paso = PasoMarcas(rango, maxMarcas, false);
    for (double k = std::ceil(rango.minimo / paso); k * paso <= rango.maximo; ++k)
        anadir(k * paso);
    return marcas;
}

} // namespace redes

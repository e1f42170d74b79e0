#pragma once
// Los ejes de las gráficas del historial, sin pantalla: el rango de un eje
// en escala lineal o logarítmica, dónde cae un valor, la ampliación con un
// rectángulo o con la rueda alrededor de un punto, el margen alrededor de
// los datos y el paso entre marcas.

#include <cstdint>
#include <vector>

namespace redes {

struct RangoEje {
    double minimo = 0.0;
    double maximo = 1.0;

    double Ancho() const { return maximo - minimo; }
    friend bool operator==(const RangoEje&, const RangoEje&) = default;
};

enum class EscalaEje { Lineal, Logaritmica };

// Un rango que un eje puede mostrar: finito, no vacío y, en escala
// logarítmica, por encima de 0.
bool RangoValido(const RangoEje& rango, EscalaEje escala);

// Valor en la fracción f del eje (0 en su mínimo, 1 en su máximo) y al revés.
double ValorEnFraccion(const RangoEje& rango, EscalaEje escala, double fraccion);
double FraccionDeValor(const RangoEje& rango, EscalaEje escala, double valor);

// La parte del eje entre dos fracciones (en cualquier orden), al menos tan
// ancha como anchoMinimo alrededor de su centro. Si no sale un rango válido,
// el de antes.
RangoEje Subrango(const RangoEje& rango, EscalaEje escala, double f0, double f1, double anchoMinimo = 0.0);

// El eje ampliado (factor < 1) o alejado (factor > 1) sin mover el valor que
// está en la fracción dada; las mismas reglas que Subrango.
RangoEje AmpliarAlrededor(const RangoEje& rango, EscalaEje escala, double fraccion, double factor,
                          double anchoMinimo = 0.0);

// Los extremos de unos datos con un margen del 5 % a cada lado (de sus
// logaritmos en escala logarítmica); unos datos planos se abren alrededor de
// su valor (un 10 %, o ±1 en el 0; de la mitad al doble en logarítmica).
RangoEje ConMargen(const RangoEje& extremos, EscalaEje escala);

// Las épocas del historial entero, de la primera a la última; una sola queda
// en el centro de un rango de una época de ancho, y sin ninguna, las que
// habrá: de 1 al límite (al menos hasta 2).
RangoEje EpocasDelHistorial(std::uint32_t longitud, std::uint32_t limite);

// El eje de los aciertos: de 0 a 100 con un poco de aire, para que una tasa
// del 0 % o del 100 % no quede escondida en el borde.
inline constexpr RangoEje kEjeAciertos{-2.0, 102.0};

// Paso redondo (1, 2 o 5 por una potencia de 10) que deja como mucho
// maxMarcas intervalos en el rango; con enteros, nunca menos de 1.
double PasoMarcas(const RangoEje& rango, int maxMarcas, bool enteros);

// Valores con marca en un eje logarítmico, como mucho maxMarcas: potencias
// de 10 (una de cada pocas si hay muchas décadas), o 1, 2 y 5 por cada
// potencia, o, en un rango de menos de una década, pasos redondos lineales.
std::vector<double> MarcasLogaritmicas(const RangoEje& rango, int maxMarcas);

} // namespace redes

#pragma once
// Curvas del historial de entrenamiento en los gráficos de pelca y vetra,
// sin pantalla: el ancho de la ventana lógica, la altura de cada valor y de
// cada línea de referencia y los tramos que se dibujan. La entrada i del
// historial (la época i+1) va en x = 100·i; y crece hacia arriba y lo alto
// del gráfico está en 100. Un valor no numérico queda muy por debajo del eje
// y uno enorme o infinito muy por encima, fuera de la vista, sin desbordar la
// conversión a entero.

#include <cstdint>
#include <vector>

namespace redes {

enum class CurvaHistorial { ErrorMaximo, ErrorTotal, Aciertos };

// Diferencias de cada programa en sus curvas.
struct ReglasCurvas {
    // Cómo pasa a entero la tasa de aciertos; sólo cambia con una tasa negativa.
    enum class EnteroAciertos {
        Suelo,      // vetra
        Truncado,   // pelca
    };
    EnteroAciertos enteroAciertos;
    // El tramo del error total que sale de bajo el tope y acaba bajo 8 se
    // dibuja dos veces (pelca).
    bool tramoErrorTotalDoble;
};

// Al repintar, la curva de aciertos sigue los datos; al refrescar durante el
// entrenamiento, tras una caída desde más de 75 a menos de 75 el tramo
// siguiente sale de 75.
enum class VarianteAciertos { Repintado, EnVivo };

// Los tres historiales de un documento, para dar a cada curva el suyo.
struct HistorialesCurvas {
    const double* errorMaximo;
    const double* errorTotal;
    const double* aciertos;

    const double* De(CurvaHistorial curva) const;
};

struct TramoCurva {
    std::int64_t x1, y1, x2, y2;
    friend bool operator==(const TramoCurva&, const TramoCurva&) = default;
};

// ⌈1,1 · L⌉ × 100 para un límite de L épocas, con el producto en doble
// precisión: L = 100 da 11100 y L = 10 da 1100.
std::int64_t AnchoVentanaGrafico(std::uint32_t limiteEpocas);

// ⌈50 · e⌉ del error máximo (2 llega arriba), min(⌈12,5 · t⌉, 100) del error
// total (8 llega arriba) y la parte entera de la tasa de aciertos.
std::int64_t AlturaCurva(CurvaHistorial curva, double valor, const ReglasCurvas& reglas);

// Altura de la línea de referencia: el objetivo de error por la escala de su
// curva, truncado; la de los aciertos está en el 50 %.
std::int64_t ReferenciaCurva(CurvaHistorial curva, double objetivoError);

// El gráfico del error total se muestra cuando el último baja de 8.
bool MostrarErrorTotal(double ultimoErrorTotal);

// Tramos de las n primeras entradas, de la i−1 a la i; una entrada sola no
// da ninguno. El error total sólo se dibuja entre dos puntos si el primero
// está bajo el tope (⌈12,5 · t⌉ < 100) o el segundo baja de 8.
std::vector<TramoCurva> TramosCurva(CurvaHistorial curva, const double* valores, std::uint32_t n,
                                    VarianteAciertos variante, const ReglasCurvas& reglas);

} // namespace redes

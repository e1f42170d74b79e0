/*
 * Builds the test kernel inside the namespace NIVEL_VECTORIAL names, handling full blocks of
 * kCarriles rows with vectors and leftover rows with scalar code.
 */
#include "NucleoPrueba.h"

#include "common/Carriles.h"

namespace redes {

namespace NIVEL_VECTORIAL {

// Carriles a lo ancho de las filas: cada carril suma su fila en orden.
void NormasFilas(const double* m, std::uint32_t filas, std::uint32_t n, const double* x, double* salida)
{
    std::uint32_t f = 0;
    for (; f + kCarriles <= filas; f += kCarriles) {
        VectorReal suma = Repetir(0.0);
        for (std::uint32_t j = 0; j < n; ++j) {
            VectorReal columna{};
            // Consecutive rows sit n doubles apart in m, so the lanes are filled one by one.
            for (std::uint32_t c = 0; c < kCarriles; ++c)
                columna[c] = m[(f + c) * n + j];
            suma += columna * Repetir(x[j]);
        }
        VectorReal divisor{};
        for (std::uint32_t c = 0; c < kCarriles; ++c)
            divisor[c] = static_cast<double>(f + c + 1);
        Guardar(salida + f, RaizCuadrada(suma) / divisor);
    }
    // f carries on from the last full block: with 4 lanes and 6 rows, rows 4 and 5 land here.
    for (; f < filas; ++f) {
        double suma = 0.0;
        for (std::uint32_t j = 0; j < n; ++j)
            suma += m[f * n + j] * x[j];
        // Same operation order as the lanes, since rounding differently could change the last
        // bits.
        salida[f] = __builtin_sqrt(suma) / static_cast<double>(f + 1);
    }
}

std::uint32_t Repetido(double x, double* salida)
{
    Guardar(salida, Repetir(x));
    return kCarriles;
}

} // namespace NIVEL_VECTORIAL

} // namespace redes

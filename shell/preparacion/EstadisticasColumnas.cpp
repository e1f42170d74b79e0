/*
 * Computes per-column figures in one pass over the rows, sorting each cell into empty, text or
 * number, and turns the sums into means at the end. Only numbers count towards minimum, maximum
 * and mean.
 */
#include "EstadisticasColumnas.h"

#include "DeteccionFormato.h"

#include <algorithm>

namespace redes {

std::vector<EstadisticasColumna> CalcularEstadisticas(const Tabla& tabla)
{
    std::vector<EstadisticasColumna> columnas(tabla.nombres.size());
    std::vector<double> sumas(columnas.size(), 0.0);
    for (std::size_t i = 0; i < tabla.filas.size(); ++i) {
        const FilasTabla::Fila fila = tabla.filas[i];
        for (std::size_t j = 0; j < columnas.size() && j < fila.size(); ++j) {
            EstadisticasColumna& c = columnas[j];
            double valor = 0;
            if (CeldaVacia(fila[j])) {
                ++c.vacias;
            } else if (!LeerNumero(fila[j], tabla.formato.comaDecimal, valor)) {
                ++c.textos;
            } else {
                // The first number seeds both extremes; comparing with the initial 0 would give a
                // column of 5 and 7 a minimum of 0.
                c.minimo = c.numeros == 0 ? valor : std::min(c.minimo, valor);
                c.maximo = c.numeros == 0 ? valor : std::max(c.maximo, valor);
                sumas[j] += valor;
                ++c.numeros;
            }
        }
    }
    for (std::size_t j = 0; j < columnas.size(); ++j)
        if (columnas[j].numeros != 0)
            columnas[j].media = sumas[j] / static_cast<double>(columnas[j].numeros);
    return columnas;
}

} // namespace redes

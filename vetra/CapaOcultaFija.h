#pragma once
// La capa oculta ya entrenada, dispuesta para evaluar φ de muchas muestras:
// no cambia mientras se entrena la capa de salida.

#include "BloquesCentros.h"
#include "CalculoRed.h"
#include "NucleoVetra.h"

#include <cstdint>
#include <vector>

namespace redes {
class CEquipoCalculo;
} // namespace redes

namespace redes::vetra {

class CCapaOcultaFija {
public:
    // Copia los centros en bloques y reserva el trabajo de cada hilo del equipo.
    CCapaOcultaFija(const RedRBF& red, const CEquipoCalculo& equipo);

    std::uint32_t Ocultas() const { return m_red.nOcultas; }

    // φ de las filas [0, n) en phi[f] (nOcultas valores cada una), repartidas
    // entre los hilos del equipo.
    void CalcularPhi(const double* const* filas, std::uint32_t n, double* const* phi, CEquipoCalculo& equipo);

private:
    static constexpr std::uint32_t kFilasPorPaso = kCentrosPorBloque;

    RedRBF m_red;
    FuncionesVetra m_funciones;
    BloquesCentros m_bloques;
    std::vector<double> m_cuadrados; // kFilasPorPaso × Columnas() por hilo
};

} // namespace redes::vetra

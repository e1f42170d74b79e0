#pragma once
// Fase oculta del entrenamiento: k-medias sobre las entradas de
// entrenamiento para colocar los centros y, tras converger, la anchura de
// cada unidad como la distancia al centro más cercano.

#include "BloquesCentros.h"
#include "NucleoVetra.h"
#include "common/CMatrizReales.h"

#include <cstdint>
#include <string>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
} // namespace redes

namespace redes::vetra {

class CAgrupamiento {
public:
    static constexpr double kTolerancia = 1e-8;

    // Reserva una vez los centros previos, su copia en bloques, la
    // asignación y los miembros; toma los núcleos del nivel activo.
    CAgrupamiento(std::uint32_t nOcultas, std::uint32_t nEntradas, std::uint32_t nMuestras);

    // Los centros iniciales son las primeras nOcultas muestras: con menos no
    // se puede agrupar. Mensaje para el usuario; vacío si bastan.
    static std::string MuestrasInsuficientes(std::uint32_t nMuestras, std::uint32_t nOcultas);
    // Centro j ← entrada j de las primeras nOcultas muestras.
    void ColocarIniciales(const CConjuntoDatos& datos, CMatrizReales& centros) const;
    // Una iteración: cada muestra al centro previo más cercano (empate para
    // el índice menor) y cada centro a la media de sus muestras, sumadas en
    // el orden de las muestras; un centro sin muestras se queda donde estaba.
    // true si ninguna coordenada se movió más de la tolerancia. Las muestras
    // se reparten entre los hilos del equipo para asignarlas, y las
    // componentes para sumarlas.
    bool Iterar(const CConjuntoDatos& datos, CMatrizReales& centros, CEquipoCalculo& equipo);

    // σ_j: distancia mínima de c_j a los demás centros, recorridos en ciclo
    // desde j+1; con una sola unidad el candidato es ella misma (anchura 0).
    static void CalcularAnchuras(const CMatrizReales& centros, std::uint32_t nOcultas, std::uint32_t nEntradas,
                                 double* anchuras);

private:
    void SumarMiembros(const CConjuntoDatos& datos, CMatrizReales& centros, CEquipoCalculo& equipo);

    std::uint32_t m_nOcultas;
    std::uint32_t m_nEntradas;
    FuncionesVetra m_funciones;
    CMatrizReales m_previos;
    BloquesCentros m_bloques;
    std::vector<std::uint32_t> m_asignacion;
    std::vector<std::uint32_t> m_miembros;
};

} // namespace redes::vetra

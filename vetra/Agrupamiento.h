#pragma once
// Fase oculta del entrenamiento: k-medias sobre las entradas de
// entrenamiento para colocar los centros y, tras converger, la anchura de
// cada unidad como la distancia al centro más cercano.

#include "AsignacionPodada.h"
#include "BloquesCentros.h"
#include "NucleoVetra.h"
#include "common/CMatrizReales.h"

#include <cstddef>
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

    // Agrupa las entradas de `datos`, que no cambian mientras viva. Reserva
    // una vez los centros previos, su copia en bloques, la asignación y la
    // anterior, los miembros, sus sumas y las cotas (CAsignacionPodada);
    // toma los núcleos del nivel activo. memoriaCotas: bytes que pueden
    // ocupar las cotas por bloque aunque las entradas ocupen menos.
    CAgrupamiento(const CConjuntoDatos& datos, std::uint32_t nOcultas,
                  std::size_t memoriaCotas = CAsignacionPodada::kMemoriaCotasBloque);

    // Los centros iniciales son las primeras nOcultas muestras: con menos no
    // se puede agrupar. Mensaje para el usuario; vacío si bastan.
    static std::string MuestrasInsuficientes(std::uint32_t nMuestras, std::uint32_t nOcultas);
    // Centro j ← entrada j de las primeras nOcultas muestras.
    void ColocarIniciales(CMatrizReales& centros) const;
    // Una iteración: cada muestra al centro previo más cercano (empate para
    // el índice menor) y cada centro a la media de sus muestras, sumadas en
    // el orden de las muestras; un centro sin muestras se queda donde estaba.
    // true si ninguna coordenada se movió más de la tolerancia. Las muestras
    // se reparten entre los hilos del equipo para asignarlas, y las
    // componentes para sumarlas. La asignación se salta las distancias que
    // no pueden cambiarla (CAsignacionPodada): es la misma que la del
    // recorrido de todos los centros en orden.
    bool Iterar(CMatrizReales& centros, CEquipoCalculo& equipo);
    // Pares de muestra y bloque de 8 centros calculados en la última
    // iteración, y cuántos tiene el recorrido completo (para las medidas).
    std::uint64_t ParesCalculados() const;
    std::uint64_t ParesCompletos() const;
    // El centro de cada muestra en la última iteración.
    const std::vector<std::uint32_t>& Asignacion() const { return m_asignacion; }

    // σ_j: distancia mínima de c_j a los demás centros, recorridos en ciclo
    // desde j+1; con una sola unidad el candidato es ella misma (anchura 0).
    static void CalcularAnchuras(const CMatrizReales& centros, std::uint32_t nOcultas, std::uint32_t nEntradas,
                                 double* anchuras);

private:
    void SumarMiembros(CEquipoCalculo& equipo);

    const CConjuntoDatos& m_datos;
    std::uint32_t m_nOcultas;
    std::uint32_t m_nEntradas;
    FuncionesVetra m_funciones;
    CMatrizReales m_previos;
    BloquesCentros m_bloques;
    std::vector<std::uint32_t> m_asignacion;
    std::vector<std::uint32_t> m_anterior; // la asignación de la iteración anterior
    std::vector<std::uint32_t> m_miembros;
    CMatrizReales m_sumas;                 // la suma de las muestras de cada centro
    std::vector<std::uint8_t> m_cambiado;  // el centro ganó o perdió muestras
    bool m_sumasValidas = false;
    CAsignacionPodada m_podada;
    bool m_conCotas = false; // la última asignación fue con cotas
};

} // namespace redes::vetra

#pragma once
// φ de las muestras de un conjunto para la fase de salida. Si la tabla
// entera cabe en la memoria concedida se calcula una vez y sirve a todas las
// épocas; si no, se calcula por tramos cada vez que se pide.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
} // namespace redes

namespace redes::vetra {

class CCapaOcultaFija;

// Bytes que pueden ocupar las tablas de φ de una ejecución: una cuarta parte
// de la memoria física, salvo que se fije otro tope (pruebas y medidas).
std::size_t MemoriaParaPhi();
void FijarMemoriaParaPhi(std::size_t bytes);

class CPhiConjunto {
public:
    static constexpr std::uint32_t kMuestrasPorTramo = 256;

    // Con la tabla entera dentro de `memoria` bytes, la calcula ya.
    CPhiConjunto(CCapaOcultaFija& oculta, const CConjuntoDatos& datos, std::size_t memoria, CEquipoCalculo& equipo);

    bool EnMemoria() const { return m_enMemoria; }
    std::size_t Bytes() const { return m_valores.size() * sizeof(double); }
    // Muestras que da cada petición como mucho.
    std::uint32_t Tramo() const { return m_tramo; }

    // Filas de φ de las muestras [inicio, inicio + n), con n ≤ Tramo().
    const double* const* Filas(std::uint32_t inicio, std::uint32_t n, CEquipoCalculo& equipo);

private:
    CCapaOcultaFija& m_oculta;
    const CConjuntoDatos& m_datos;
    bool m_enMemoria = false;
    std::uint32_t m_tramo = 0;
    std::vector<double> m_valores;
    std::vector<double*> m_filas;
};

} // namespace redes::vetra

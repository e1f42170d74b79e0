#pragma once
// Reales a +0.0 que empiezan en una línea de caché: los vectores de los
// núcleos no quedan a caballo entre dos líneas, lo que con pesos que no
// caben en la caché de primer nivel duplicaría el tráfico.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace redes::pelca {

class CRealesAlineados {
public:
    explicit CRealesAlineados(std::size_t n)
        : m_reserva(n + kPorLinea, 0.0)
    {
        const auto direccion = reinterpret_cast<std::uintptr_t>(m_reserva.data());
        const std::size_t salto = (kLinea - direccion % kLinea) % kLinea / sizeof(double);
        m_datos = m_reserva.data() + salto;
    }
    // El movimiento conserva el bloque; una copia apuntaría al del original.
    CRealesAlineados(CRealesAlineados&&) noexcept = default;
    CRealesAlineados(const CRealesAlineados&) = delete;
    CRealesAlineados& operator=(const CRealesAlineados&) = delete;

    std::size_t Tamano() const { return m_reserva.size() - kPorLinea; }
    double* Datos() { return m_datos; }
    const double* Datos() const { return m_datos; }
    double& operator[](std::size_t i) { return m_datos[i]; }
    double operator[](std::size_t i) const { return m_datos[i]; }

private:
    static constexpr std::size_t kLinea = 64;
    static constexpr std::size_t kPorLinea = kLinea / sizeof(double);

    std::vector<double> m_reserva;
    double* m_datos = nullptr;
};

} // namespace redes::pelca

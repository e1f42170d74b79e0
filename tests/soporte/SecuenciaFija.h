#pragma once
// Secuencia fija de reales en [0, 1) con toda la mantisa en juego: datos de
// pruebas y de medidas que cualquiera regenera igual a partir de su semilla.

#include <cstdint>

namespace redes {

class CSecuenciaFija {
public:
    explicit CSecuenciaFija(std::uint64_t semilla) : m_estado(semilla) {}

    double Siguiente()
    {
        m_estado = m_estado * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(m_estado >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t m_estado;
};

} // namespace redes

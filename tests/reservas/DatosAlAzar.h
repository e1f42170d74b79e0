#pragma once
// Conjunto supervisado al azar para las pruebas de reservas: entradas de una
// secuencia fija y, como salida deseada, la clase s mod salidas.

#include "common/CConjuntoDatos.h"
#include "soporte/SecuenciaFija.h"

#include <cstdint>

namespace redes {

inline void LlenarAlAzar(CConjuntoDatos& datos, std::uint32_t muestras, std::uint32_t entradas,
                         std::uint32_t salidas, CSecuenciaFija& azar)
{
    datos.Reservar(muestras, entradas, salidas);
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t i = 0; i < entradas; ++i)
            datos.m_Entradas.m_ppFilas[s][i] = azar.Siguiente();
        datos.m_Salidas.m_ppFilas[s][s % salidas] = 1.0;
    }
}

} // namespace redes

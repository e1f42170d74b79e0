#pragma once
// Comparaciones de las pruebas de los motores: los mismos bits, no valores
// parecidos, en cada nivel vectorial que el procesador ejecuta.

#include "common/CMatrizReales.h"
#include "common/NivelVectorial.h"

#include <cstring>
#include <vector>

namespace redes {

inline bool MismosBits(const CMatrizReales& a, const CMatrizReales& b)
{
    if (a.m_nFilas != b.m_nFilas || a.m_nColumnas != b.m_nColumnas)
        return false;
    for (std::uint32_t f = 0; f < a.m_nFilas; ++f)
        if (std::memcmp(a.m_ppFilas[f], b.m_ppFilas[f], a.m_nColumnas * sizeof(double)) != 0)
            return false;
    return true;
}

inline std::vector<NivelVectorial> NivelesDelProcesador()
{
    std::vector<NivelVectorial> niveles;
    for (NivelVectorial nivel : {NivelVectorial::Basico, NivelVectorial::Avx2, NivelVectorial::Avx512})
        if (nivel <= NivelDelProcesador())
            niveles.push_back(nivel);
    return niveles;
}

} // namespace redes

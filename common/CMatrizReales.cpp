#include "CMatrizReales.h"

#include "plataforma/CArchivo.h"

#include <cstring>
#include <utility>

CMatrizReales::CMatrizReales(const CMatrizReales& otra)
{
    *this = otra;
}

CMatrizReales::~CMatrizReales()
{
    Liberar();
}

bool CMatrizReales::Redimensionar(std::uint32_t filas, std::uint32_t columnas)
{
    Liberar();
    if (filas == 0 || columnas == 0)
        return true;
    m_ppFilas = new double*[filas]();
    try {
        for (std::uint32_t f = 0; f < filas; ++f)
            m_ppFilas[f] = new double[columnas]();
    } catch (...) {
        for (std::uint32_t f = 0; f < filas; ++f)
            delete[] m_ppFilas[f];
        delete[] m_ppFilas;
        m_ppFilas = nullptr;
        throw;
    }
    m_nFilas = filas;
    m_nColumnas = columnas;
    return true;
}

void CMatrizReales::Liberar()
{
    if (m_ppFilas != nullptr) {
        for (std::uint32_t f = 0; f < m_nFilas; ++f)
            delete[] m_ppFilas[f];
        delete[] m_ppFilas;
    }
    m_ppFilas = nullptr;
    m_nFilas = 0;
    m_nColumnas = 0;
}

void CMatrizReales::Intercambiar(CMatrizReales& otra) noexcept
{
    std::swap(m_ppFilas, otra.m_ppFilas);
    std::swap(m_nFilas, otra.m_nFilas);
    std::swap(m_nColumnas, otra.m_nColumnas);
}

CMatrizReales& CMatrizReales::operator=(const CMatrizReales& otra)
{
    if (this == &otra)
        return *this;
    if (m_nFilas != otra.m_nFilas || m_nColumnas != otra.m_nColumnas)
        Redimensionar(otra.m_nFilas, otra.m_nColumnas);
    CopiarFilas(otra.m_ppFilas);
    return *this;
}

void CMatrizReales::CopiarFilas(double* const* filas)
{
    for (std::uint32_t f = 0; f < m_nFilas; ++f)
        if (m_ppFilas[f] != filas[f])
            std::memcpy(m_ppFilas[f], filas[f], m_nColumnas * sizeof(double));
}

void CMatrizReales::Serialize(CArchivo& ar)
{
    if (ar.IsStoring()) {
        ar.EscribirU32(m_nFilas);
        ar.EscribirU32(m_nColumnas);
        for (std::uint32_t f = 0; f < m_nFilas; ++f)
            ar.EscribirDoubles(m_ppFilas[f], m_nColumnas);
        return;
    }
    const std::uint32_t filas = ar.LeerU32();
    const std::uint32_t columnas = ar.LeerU32();
    if (filas == 0 || columnas == 0)
        return;
    ar.ExigirBytes(std::uint64_t{filas} * columnas * sizeof(double));
    Redimensionar(filas, columnas);
    for (std::uint32_t f = 0; f < filas; ++f)
        ar.LeerDoubles(m_ppFilas[f], columnas);
}

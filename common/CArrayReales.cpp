/*
 * Keeps a heap block of doubles with its length and stores it in an archive as a 32-bit count
 * followed by the values. Loading and assignment, which the copy constructor also uses, get
 * storage from Redimensionar, which drops the old values and hands out zeros. Each object owns its
 * block: copying duplicates the values, while Intercambiar only trades pointers and lengths.
 */
#include "CArrayReales.h"

#include "plataforma/CArchivo.h"

#include <cstring>
#include <utility>

namespace redes {

CArrayReales::CArrayReales(const CArrayReales& otro)
{
    *this = otro;
}

CArrayReales::~CArrayReales()
{
    Liberar();
}

bool CArrayReales::Redimensionar(std::uint32_t n)
{
    Liberar();
    if (n != 0)
        m_pValores = new double[n]();
    m_nValores = n;
    return true;
}

void CArrayReales::Liberar()
{
    delete[] m_pValores;
    m_pValores = nullptr;
    m_nValores = 0;
}

void CArrayReales::Intercambiar(CArrayReales& otro) noexcept
{
    std::swap(m_pValores, otro.m_pValores);
    std::swap(m_nValores, otro.m_nValores);
}

CArrayReales& CArrayReales::operator=(const CArrayReales& otro)
{
    if (this == &otro)
        return *this;
    // With equal lengths the block is reused and overwritten, with no new allocation.
    if (m_nValores != otro.m_nValores)
        Redimensionar(otro.m_nValores);
    if (m_nValores != 0)
        std::memcpy(m_pValores, otro.m_pValores, m_nValores * sizeof(double));
    return *this;
}

void CArrayReales::Serialize(CArchivo& ar)
{
    if (ar.IsStoring())
        Guardar(ar);
    else
        CargarValores(ar, LeerCuenta(ar));
}

void CArrayReales::Guardar(CArchivo& ar) const
{
    ar.EscribirU32(m_nValores);
    if (m_pValores != nullptr)
        ar.EscribirDoubles(m_pValores, m_nValores);
}

std::uint32_t CArrayReales::LeerCuenta(CArchivo& ar)
{
    return ar.LeerU32();
}

void CArrayReales::CargarValores(CArchivo& ar, std::uint32_t n)
{
    if (n == 0)
        return;
    // The bytes are demanded before the old block is released and n doubles are allocated.
    ar.ExigirBytes(std::uint64_t{n} * sizeof(double));
    Redimensionar(n);
    ar.LeerDoubles(m_pValores, n);
}

} // namespace redes

/*
 * Keeps a matrix of doubles as one zeroed block plus an array of row pointers into it.
 * Redimensionar builds both, and loading or copying to a new shape goes through it. The block's
 * byte count travels with the pointer because it decides how the memory is given back. The stored
 * form is two 32-bit counts followed by the rows in order.
 */
#include "CMatrizReales.h"

#include "plataforma/CArchivo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace redes {

// The member initialisers have already made this an empty matrix, so the assignment can compare
// shapes and release null pointers.
CMatrizReales::CMatrizReales(const CMatrizReales& otra)
{
    *this = otra;
}

CMatrizReales::~CMatrizReales()
{
    Liberar();
}

namespace {

// Los bloques grandes se piden al sistema ya a cero y con páginas grandes:
// tocar página a página cientos de megas es lo que más cuesta al leer un
// conjunto de datos grande.
constexpr std::size_t kBloqueGrande = std::size_t{4} << 20;

double* ReservarBloque(std::size_t bytes)
{
    if (bytes >= kBloqueGrande) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<double*>(p);
    }
    void* p = std::calloc(bytes, 1);
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<double*>(p);
}

// bytes must be the size given to ReservarBloque: it is the only record of whether the block came
// from mmap or calloc.
void LiberarBloque(double* bloque, std::size_t bytes)
{
    if (bytes >= kBloqueGrande)
        munmap(bloque, bytes);
    else
        std::free(bloque);
}

} // namespace

bool CMatrizReales::Redimensionar(std::uint32_t filas, std::uint32_t columnas)
{
    Liberar();
    if (filas == 0 || columnas == 0)
        return true;
    const std::uint64_t valores = std::uint64_t{filas} * columnas;
    // Two 32-bit counts cannot overflow the 64-bit product, but the multiplication by 8 can: 2^31
    // rows of 2^30 columns make 2^61 values, one past the limit with a 64-bit size_t.
    if (valores > SIZE_MAX / sizeof(double))
        throw std::bad_alloc();
    const std::size_t bytes = static_cast<std::size_t>(valores) * sizeof(double);
    double* bloque = ReservarBloque(bytes);
    // The block belongs to no member yet, so a failed row array has to release it here; the matrix
    // stays empty.
    try {
        m_ppFilas = new double*[filas];
    } catch (...) {
        LiberarBloque(bloque, bytes);
        throw;
    }
    m_pBloque = bloque;
    m_bytesBloque = bytes;
    for (std::uint32_t f = 0; f < filas; ++f)
        m_ppFilas[f] = bloque + std::size_t{f} * columnas;
    m_nFilas = filas;
    m_nColumnas = columnas;
    return true;
}

void CMatrizReales::Liberar()
{
    if (m_pBloque != nullptr)
        LiberarBloque(m_pBloque, m_bytesBloque);
    delete[] m_ppFilas;
    m_pBloque = nullptr;
    m_bytesBloque = 0;
    m_ppFilas = nullptr;
    m_nFilas = 0;
    m_nColumnas = 0;
}

void CMatrizReales::Intercambiar(CMatrizReales& otra) noexcept
{
    std::swap(m_ppFilas, otra.m_ppFilas);
    std::swap(m_nFilas, otra.m_nFilas);
    std::swap(m_nColumnas, otra.m_nColumnas);
    std::swap(m_pBloque, otra.m_pBloque);
    std::swap(m_bytesBloque, otra.m_bytesBloque);
}

CMatrizReales& CMatrizReales::operator=(const CMatrizReales& otra)
{
    if (this == &otra)
        return *this;
    // With equal shapes the block is reused and row pointers held elsewhere remain valid.
    // Otherwise the old values are gone even if the new reservation throws.
    if (m_nFilas != otra.m_nFilas || m_nColumnas != otra.m_nColumnas)
        Redimensionar(otra.m_nFilas, otra.m_nColumnas);
    CopiarFilas(otra.m_ppFilas);
    return *this;
}

void CMatrizReales::CopiarFilas(double* const* filas)
{
    // Rows may already be this matrix's own, and memcpy must not be given overlapping ranges.
    for (std::uint32_t f = 0; f < m_nFilas; ++f)
        if (m_ppFilas[f] != filas[f])
            std::memcpy(m_ppFilas[f], filas[f], m_nColumnas * sizeof(double));
}

void CMatrizReales::Serialize(CArchivo& ar)
{
    if (ar.IsStoring())
        Guardar(ar);
    else
        CargarValores(ar, LeerForma(ar));
}

void CMatrizReales::Guardar(CArchivo& ar) const
{
    ar.EscribirU32(m_nFilas);
    ar.EscribirU32(m_nColumnas);
    for (std::uint32_t f = 0; f < m_nFilas; ++f)
        ar.EscribirDoubles(m_ppFilas[f], m_nColumnas);
}

CMatrizReales::Forma CMatrizReales::LeerForma(CArchivo& ar)
{
    Forma forma;
    forma.filas = ar.LeerU32();
    forma.columnas = ar.LeerU32();
    return forma;
}

void CMatrizReales::CargarValores(CArchivo& ar, Forma forma)
{
    // A stored 5 x 0 reserves nothing and leaves the matrix untouched, hence the need for a newly
    // built one.
    if (forma.filas == 0 || forma.columnas == 0)
        return;
    ar.ExigirElementos(forma.filas, std::uint64_t{forma.columnas} * sizeof(double));
    Redimensionar(forma.filas, forma.columnas);
    for (std::uint32_t f = 0; f < forma.filas; ++f)
        ar.LeerDoubles(m_ppFilas[f], forma.columnas);
}

} // namespace redes

/*
 * Obtains a zeroed block in one of three ways chosen by size, and gives it back the matching way.
 * m_mapeados carries that choice from the constructor to Liberar: 0 means operator delete, any
 * other value is the length for munmap. Moves hand over both fields together and leave the source
 * empty, so a block is released once.
 */
#include "MemoriaGrande.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace redes {

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;

} // namespace

CMemoriaGrande::CMemoriaGrande(std::size_t bytes)
{
    if (bytes < kMinimo) {
        // Zero bytes still reserve one, so m_datos is not null; m_mapeados stays 0 to mark heap
        // memory.
        m_datos = ::operator new(bytes == 0 ? 1 : bytes);
        std::memset(m_datos, 0, bytes);
        return;
    }
    if (bytes < kPaginaGrande) {
        m_mapeados = bytes;
        m_datos = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (m_datos == MAP_FAILED) {
            m_datos = nullptr;
            m_mapeados = 0;
            throw std::bad_alloc();
        }
        return;
    }
    // Alineada a la página grande: se pide una proyección de sobra y se
    // devuelven los trozos de los extremos.
    const std::size_t tamano = (bytes + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    // The extra 2 MiB guarantee an aligned start inside. For 3 MiB, tamano is 4 MiB and the
    // mapping 6 MiB; if it begins 0.5 MiB past a boundary, 1.5 MiB are cut in front and 0.5 MiB
    // behind.
    void* proyeccion = mmap(nullptr, tamano + kPaginaGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (proyeccion == MAP_FAILED)
        throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(proyeccion);
    const std::uintptr_t alineado = (inicio + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
    if (alineado > inicio)
        munmap(proyeccion, alineado - inicio);
    const std::size_t sobra = kPaginaGrande - (alineado - inicio);
    if (sobra > 0)
        munmap(reinterpret_cast<void*>(alineado + tamano), sobra);
    m_datos = reinterpret_cast<void*>(alineado);
    m_mapeados = tamano;
    // Consejos: sin páginas grandes o sin llenarla ahora, la memoria vale igual.
    madvise(m_datos, m_mapeados, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // Comes after MADV_HUGEPAGE so that the pages filled here can already be large ones.
    madvise(m_datos, m_mapeados, MADV_POPULATE_WRITE);
#endif
}

CMemoriaGrande::CMemoriaGrande(CMemoriaGrande&& otra) noexcept
    : m_datos(std::exchange(otra.m_datos, nullptr)), m_mapeados(std::exchange(otra.m_mapeados, 0))
{
}

CMemoriaGrande& CMemoriaGrande::operator=(CMemoriaGrande&& otra) noexcept
{
    // Without this test a self-move would free the block and end up holding null.
    if (this != &otra) {
        Liberar();
        m_datos = std::exchange(otra.m_datos, nullptr);
        m_mapeados = std::exchange(otra.m_mapeados, 0);
    }
    return *this;
}

CMemoriaGrande::~CMemoriaGrande()
{
    Liberar();
}

void CMemoriaGrande::Liberar() noexcept
{
    if (m_datos == nullptr)
        return;
    if (m_mapeados > 0)
        munmap(m_datos, m_mapeados);
    else
        ::operator delete(m_datos);
    m_datos = nullptr;
    m_mapeados = 0;
}

} // namespace redes

/*
 * Serves rows of φ either from one full table or from a buffer refilled for each request. The
 * constructor makes that choice once, and Filas follows it through m_enMemoria.
 */
#include "PhiConjunto.h"

#include "CapaOcultaFija.h"
#include "common/CConjuntoDatos.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>

namespace redes::vetra {

namespace {

std::atomic<std::size_t>& MemoriaFijada()
{
    static std::atomic<std::size_t> memoria{[] {
        const long paginas = sysconf(_SC_PHYS_PAGES);
        const long tamano = sysconf(_SC_PAGE_SIZE);
        // When the system does not report its memory the limit is zero, which leads to working by
        // stretches.
        if (paginas <= 0 || tamano <= 0)
            return std::size_t{0};
        // Dividing first keeps the product small and drops at most 3 pages: 1003 pages of 4096
        // bytes give 250 · 4096 = 1024000 bytes.
        return static_cast<std::size_t>(paginas) / 4 * static_cast<std::size_t>(tamano);
    }()};
    return memoria;
}

} // namespace

std::size_t MemoriaParaPhi()
{
    return MemoriaFijada().load(std::memory_order_relaxed);
}

void FijarMemoriaParaPhi(std::size_t bytes)
{
    MemoriaFijada().store(bytes, std::memory_order_relaxed);
}

CPhiConjunto::CPhiConjunto(CCapaOcultaFija& oculta, const CConjuntoDatos& datos, std::size_t memoria,
                           CEquipoCalculo& equipo)
    : m_oculta(oculta), m_datos(datos)
{
    const std::size_t h = oculta.Ocultas();
    const std::size_t muestras = datos.m_nMuestras;
    // Divides instead of multiplying so that a huge table cannot overflow the test; h == 0 is
    // handled first to avoid dividing by zero. With 1000000 bytes and h = 120, 125000 / 120 = 1041
    // samples fit.
    m_enMemoria = h == 0 || muestras <= memoria / sizeof(double) / h;
    if (m_enMemoria) {
        try {
            m_valores.resize(muestras * h);
        } catch (const std::bad_alloc&) {
            m_enMemoria = false; // el sistema no la da: por tramos
        }
    }
    m_tramo = m_enMemoria ? datos.m_nMuestras : std::min(kMuestrasPorTramo, datos.m_nMuestras);
    if (!m_enMemoria)
        m_valores.resize(m_tramo * h);
    m_filas.resize(m_tramo);
    // These pointers refer into m_valores, which must not be resized from here on.
    for (std::uint32_t f = 0; f < m_tramo; ++f)
        m_filas[f] = m_valores.data() + f * h;
    if (m_enMemoria)
        m_oculta.CalcularPhi(datos.m_Entradas.m_ppFilas, datos.m_nMuestras, m_filas.data(), equipo);
}

const double* const* CPhiConjunto::Filas(std::uint32_t inicio, std::uint32_t n, CEquipoCalculo& equipo)
{
    if (m_enMemoria)
        return m_filas.data() + inicio;
    // Each call overwrites the same buffer from its first row, so rows from an earlier call are
    // lost, and n above m_tramo would run past its end.
    m_oculta.CalcularPhi(m_datos.m_Entradas.m_ppFilas + inicio, n, m_filas.data(), equipo);
    return m_filas.data();
}

} // namespace redes::vetra

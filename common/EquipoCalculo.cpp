#include "EquipoCalculo.h"
#include "EsperaActiva.h"
#include "ProcesadoresEquipo.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::atomic<unsigned>& HilosFijados()
{
    static std::atomic<unsigned> hilos{[] {
        if (const char* valor = std::getenv("REDES_HILOS_CALCULO")) {
            const long n = std::strtol(valor, nullptr, 10);
            if (n >= 1 && n <= 64)
                return static_cast<unsigned>(n);
        }
        return std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    }()};
    return hilos;
}

} // namespace

unsigned HilosCalculo()
{
    return HilosFijados().load(std::memory_order_relaxed);
}

void FijarHilosCalculo(unsigned hilos)
{
    HilosFijados().store(std::max(hilos, 1u), std::memory_order_relaxed);
}

CEquipoCalculo::CEquipoCalculo(unsigned hilos)
{
    const unsigned ayudantes = std::max(hilos, 1u) - 1;
    m_permitidos.reserve(CPU_SETSIZE);
    m_procesadores.reserve(ayudantes + 1);
    m_ayudantes.reserve(ayudantes);
    for (unsigned parte = 1; parte <= ayudantes; ++parte)
        m_ayudantes.emplace_back([this, parte] { Ayudante(parte); });
}

CEquipoCalculo::~CEquipoCalculo()
{
    m_terminar.store(true, std::memory_order_release);
    m_generacion.fetch_add(1, std::memory_order_acq_rel);
    m_generacion.notify_all();
    for (std::thread& ayudante : m_ayudantes)
        ayudante.join();
}

void CEquipoCalculo::Tramo(std::uint32_t n, std::uint32_t bloque, unsigned parte, unsigned partes,
                           std::uint32_t& inicio, std::uint32_t& fin)
{
    const std::uint64_t bloques = (static_cast<std::uint64_t>(n) + bloque - 1) / bloque;
    const std::uint64_t desde = bloques * parte / partes * bloque;
    const std::uint64_t hasta = bloques * (parte + 1) / partes * bloque;
    inicio = static_cast<std::uint32_t>(std::min<std::uint64_t>(desde, n));
    fin = static_cast<std::uint32_t>(std::min<std::uint64_t>(hasta, n));
}

void CEquipoCalculo::Ejecutar(Funcion funcion, void* contexto)
{
    const unsigned partes = Hilos();
    if (partes == 1) {
        funcion(contexto, 0, 1);
        return;
    }
    ProcesadoresPermitidos(m_permitidos);
    ElegirProcesadores(m_permitidos, ProcesadorActual(), partes, m_procesadores);
    const CFijacionTemporal fijacion(m_procesadores.empty() ? -1 : m_procesadores[0], m_permitidos);
    m_funcion = funcion;
    m_contexto = contexto;
    m_pendientes.store(partes - 1, std::memory_order_relaxed);
    m_generacion.fetch_add(1, std::memory_order_release);
    m_generacion.notify_all();
    funcion(contexto, 0, partes);
    EsperarA(m_pendientes, [](unsigned pendientes) { return pendientes == 0; });
}

void CEquipoCalculo::Ayudante(unsigned parte)
{
    std::vector<int> propios;
    ProcesadoresPermitidos(propios);
    int fijadoEn = -1;
    std::uint64_t vista = 0;
    for (;;) {
        EsperarA(m_generacion, [vista](std::uint64_t generacion) { return generacion != vista; });
        vista = m_generacion.load(std::memory_order_acquire);
        if (m_terminar.load(std::memory_order_acquire))
            return;
        // Sin procesador para cada hilo, el ayudante vuelve a los suyos.
        const int procesador = m_procesadores.empty() ? -1 : m_procesadores[parte];
        if (procesador != fijadoEn &&
            (procesador >= 0 ? FijarEnProcesador(procesador) : FijarEnProcesadores(propios)))
            fijadoEn = procesador;
        m_funcion(m_contexto, parte, Hilos());
        if (m_pendientes.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_pendientes.notify_one();
    }
}

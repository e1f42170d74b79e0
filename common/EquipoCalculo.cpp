#include "EquipoCalculo.h"
#include "EsperaActiva.h"
#include "ProcesadoresEquipo.h"

#include <pthread.h>
#include <time.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace redes {

namespace {

// Tiempo de reloj de la parte que llama con que se decide: una o dos
// iteraciones del agrupamiento; con menos decidiría el ruido del planificador.
constexpr double kRelojParaDecidir = 0.01;
// Con un hilo, cada cuánto se mira si la máquina dejó sitio.
constexpr double kIntervaloVuelta = 0.5;

// El número de hilos por omisión y si alguien lo fijó.
struct ConfiguracionHilos {
    ConfiguracionHilos()
    {
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
        if (const char* valor = std::getenv("REDES_HILOS_CALCULO")) {
            const long pedidos = std::strtol(valor, nullptr, 10);
            if (pedidos >= 1 && pedidos <= 64) {
                n = static_cast<unsigned>(pedidos);
                porEntorno = true;
            }
        }
        hilos.store(n, std::memory_order_relaxed);
    }

    std::atomic<unsigned> hilos{1};
    std::atomic<unsigned> fijaciones{0};
    bool porEntorno = false;
};

ConfiguracionHilos& Configuracion()
{
    static ConfiguracionHilos configuracion;
    return configuracion;
}

double Segundos(clockid_t reloj)
{
    timespec t{};
    clock_gettime(reloj, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace

unsigned HilosCalculo()
{
    return Configuracion().hilos.load(std::memory_order_relaxed);
}

bool HilosSegunLaCarga()
{
    return !Configuracion().porEntorno && Configuracion().fijaciones.load(std::memory_order_relaxed) == 0;
}

CHilosCalculoFijados::CHilosCalculoFijados(unsigned hilos)
    : m_anteriores(Configuracion().hilos.exchange(std::max(hilos, 1u), std::memory_order_relaxed))
{
    Configuracion().fijaciones.fetch_add(1, std::memory_order_relaxed);
}

CHilosCalculoFijados::~CHilosCalculoFijados()
{
    Configuracion().hilos.store(m_anteriores, std::memory_order_relaxed);
    Configuracion().fijaciones.fetch_sub(1, std::memory_order_relaxed);
}

CEquipoCalculo::CEquipoCalculo(unsigned hilos, bool seguirCarga)
    : m_seguirCarga(seguirCarga && hilos > 1), m_activos(std::max(hilos, 1u)),
      m_procesador(new double[std::max(hilos, 1u)]()), m_reloj(new double[std::max(hilos, 1u)]())
{
    const unsigned ayudantes = std::max(hilos, 1u) - 1;
    m_permitidos.reserve(CPU_SETSIZE);
    // Antes de arrancar a los ayudantes, que aún no cuentan: si otros
    // procesos ocupan ya un núcleo, el primer ajuste empieza con uno.
    if (m_seguirCarga) {
        ProcesadoresPermitidos(m_permitidos);
        const std::optional<unsigned> ajenos = EjecutablesAjenosAhora();
        m_ocupadaAlEmpezar =
            ajenos && !HaySitioPara(ayudantes + 1, static_cast<unsigned>(m_permitidos.size()), *ajenos);
    }
    m_elegidos.reset(new std::atomic<int>[ayudantes + 1]);
    m_tomadas.reset(new std::atomic<std::uint64_t>[ayudantes + 1]());
    m_ayudantes.reserve(ayudantes);
    for (unsigned parte = 1; parte <= ayudantes; ++parte)
        m_ayudantes.emplace_back([this, parte] { Ayudante(parte); });
    // Cada ayudante reserva lo suyo al arrancar: después, ningún reparto
    // reserva memoria, haga quien haga cada parte.
    EsperarA(m_arrancados, [ayudantes](unsigned arrancados) { return arrancados == ayudantes; });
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

void CEquipoCalculo::AjustarALaCarga()
{
    if (!m_seguirCarga)
        return;
    const bool primero = std::exchange(m_primerAjuste, false);
    if (m_activos == Hilos()) {
        if (m_reloj[0] < kRelojParaDecidir) {
            // Sin medida de las partes aún, la primera vez vale lo que se vio al crearlo.
            if (primero && m_ocupadaAlEmpezar) {
                m_activos = 1;
                m_medidor.Medir(0.0); // desde aquí se mide si vuelve a haber sitio
            }
            return;
        }
        const bool sinNucleo = AlgunaParteSinNucleo(m_procesador.get(), m_reloj.get(), m_activos);
        std::fill_n(m_procesador.get(), Hilos(), 0.0);
        std::fill_n(m_reloj.get(), Hilos(), 0.0);
        if (sinNucleo) {
            m_activos = 1;
            m_medidor.Medir(0.0); // desde aquí se mide si vuelve a haber sitio
        }
        return;
    }
    const std::optional<double> ajena = m_medidor.Medir(kIntervaloVuelta);
    if (ajena && HaySitioPara(Hilos(), m_medidor.Permitidos(), *ajena))
        m_activos = Hilos();
}

void CEquipoCalculo::EjecutarParte(unsigned parte, unsigned partes)
{
    if (!m_seguirCarga) {
        m_funcion(m_contexto, parte, partes);
        return;
    }
    const double reloj = Segundos(CLOCK_MONOTONIC);
    const double procesador = Segundos(CLOCK_THREAD_CPUTIME_ID);
    m_funcion(m_contexto, parte, partes);
    m_procesador[parte] += Segundos(CLOCK_THREAD_CPUTIME_ID) - procesador;
    m_reloj[parte] += Segundos(CLOCK_MONOTONIC) - reloj;
}

void CEquipoCalculo::Ejecutar(Funcion funcion, void* contexto)
{
    const unsigned partes = m_activos;
    if (partes == 1) {
        funcion(contexto, 0, 1);
        return;
    }
    // El que llama se queda donde está; cada ayudante elige después el suyo.
    ProcesadoresPermitidos(m_permitidos);
    const int propio = ProcesadorActual();
    m_fijar = m_permitidos.size() >= partes &&
              std::find(m_permitidos.begin(), m_permitidos.end(), propio) != m_permitidos.end();
    m_elegidos[0].store(m_fijar ? propio : -1, std::memory_order_relaxed);
    for (unsigned parte = 1; parte < partes; ++parte)
        m_elegidos[parte].store(kPorElegir, std::memory_order_relaxed);
    const CFijacionTemporal fijacion(m_fijar ? propio : -1, m_permitidos);
    m_funcion = funcion;
    m_contexto = contexto;
    m_pendientes.store(partes - 1, std::memory_order_relaxed);
    const std::uint64_t generacion = m_generacion.fetch_add(1, std::memory_order_release) + 1;
    m_generacion.notify_all();
    EjecutarParte(0, partes);
    // Las partes de los ayudantes que aún no despertaron las hace éste: con
    // otro programa en su núcleo, un ayudante puede tardar en tener la vez
    // más que el reparto entero, y los resultados no dependen de quién haga
    // cada parte.
    for (unsigned parte = 1; parte < partes; ++parte) {
        if (!Tomar(parte, generacion))
            continue;
        // Los ayudantes siguientes no esperan a que éste elija procesador.
        m_elegidos[parte].store(-1, std::memory_order_release);
        m_elegidos[parte].notify_all();
        funcion(contexto, parte, partes);
        m_pendientes.fetch_sub(1, std::memory_order_acq_rel);
    }
    EsperarA(m_pendientes, [](unsigned pendientes) { return pendientes == 0; });
}

bool CEquipoCalculo::Tomar(unsigned parte, std::uint64_t generacion)
{
    // Sólo hacia delante: un ayudante que despertó para un reparto que ya
    // acabó (la tomó el que llama, y quizá también la del siguiente) no la
    // vuelve a tomar.
    std::uint64_t anterior = m_tomadas[parte].load(std::memory_order_acquire);
    return anterior < generacion &&
           m_tomadas[parte].compare_exchange_strong(anterior, generacion, std::memory_order_acq_rel);
}

void CEquipoCalculo::Ayudante(unsigned parte)
{
    pthread_setname_np(pthread_self(), kNombreHiloCalculo);
    std::vector<int> propios;
    ProcesadoresPermitidos(propios);
    std::vector<int> tomados;
    tomados.reserve(parte);
    int fijadoEn = -1;
    std::uint64_t vista = 0;
    m_arrancados.fetch_add(1, std::memory_order_release);
    m_arrancados.notify_all();
    for (;;) {
        EsperarA(m_generacion, [vista](std::uint64_t generacion) { return generacion != vista; });
        vista = m_generacion.load(std::memory_order_acquire);
        if (m_terminar.load(std::memory_order_acquire))
            return;
        // Con un solo hilo activo no hay repartos: si despierta, están todos.
        // Si el que llama ya hizo su parte, no queda nada que hacer.
        if (!Tomar(parte, vista))
            continue;
        Fijarse(parte, propios, tomados, fijadoEn);
        EjecutarParte(parte, Hilos());
        if (m_pendientes.fetch_sub(1, std::memory_order_acq_rel) == 1)
            m_pendientes.notify_one();
    }
}

void CEquipoCalculo::Fijarse(unsigned parte, const std::vector<int>& propios, std::vector<int>& tomados,
                             int& fijadoEn)
{
    if (!m_fijar) {
        // Sin procesador para cada hilo, el ayudante vuelve a los suyos.
        if (fijadoEn >= 0 && FijarEnProcesadores(propios))
            fijadoEn = -1;
        return;
    }
    // Eligen por orden de parte, cada uno entre los que no tomaron las
    // anteriores: dos nunca acaban en el mismo.
    tomados.clear();
    for (unsigned anterior = 0; anterior < parte; ++anterior) {
        EsperarA(m_elegidos[anterior], [](int suyo) { return suyo != kPorElegir; });
        tomados.push_back(m_elegidos[anterior].load(std::memory_order_acquire));
    }
    const int elegido = ElegirProcesador(m_permitidos, ProcesadorActual(), fijadoEn, tomados);
    m_elegidos[parte].store(elegido, std::memory_order_release);
    m_elegidos[parte].notify_all();
    if (elegido != fijadoEn && FijarEnProcesador(elegido))
        fijadoEn = elegido;
}

} // namespace redes

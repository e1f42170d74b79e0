#include "BucleMensajes.h"

#include "Mensajes.h"

namespace redes {

BucleMensajes& BucleMensajes::Instancia()
{
    static BucleMensajes instancia;
    return instancia;
}

void BucleMensajes::FijarHiloInterfaz(std::thread::id hilo)
{
    std::lock_guard bloqueo(m_mutex);
    m_hiloInterfaz = hilo;
    m_hiloFijado = true;
}

bool BucleMensajes::EnHiloInterfaz() const
{
    std::lock_guard bloqueo(m_mutex);
    return !m_hiloFijado || m_hiloInterfaz == std::this_thread::get_id();
}

void BucleMensajes::FijarDespertador(std::function<void()> despertador)
{
    std::lock_guard bloqueo(m_mutex);
    m_despertador = std::move(despertador);
}

void BucleMensajes::FijarRepintado(std::function<void()> repintado)
{
    std::lock_guard bloqueo(m_mutex);
    m_repintado = std::move(repintado);
}

void BucleMensajes::Despertar()
{
    std::function<void()> despertador;
    {
        std::lock_guard bloqueo(m_mutex);
        despertador = m_despertador;
    }
    m_condPendiente.notify_all();
    if (despertador)
        despertador();
}

void BucleMensajes::Postar(HVista vista, unsigned mensaje, int w, int l)
{
    if (vista == 0)
        return;
    {
        std::lock_guard bloqueo(m_mutex);
        m_postados.push_back({vista, mensaje, w, l});
    }
    Despertar();
}

void BucleMensajes::Enviar(const std::function<void()>& funcion)
{
    if (EnHiloInterfaz()) {
        funcion();
        return;
    }
    Envio envio{&funcion};
    {
        std::lock_guard bloqueo(m_mutex);
        m_envios.push_back(&envio);
    }
    Despertar();
    std::unique_lock bloqueo(m_mutex);
    m_condHecho.wait(bloqueo, [&] { return envio.hecho; });
}

bool BucleMensajes::EjecutarEnvios(std::unique_lock<std::mutex>& bloqueo)
{
    bool alguno = false;
    while (!m_envios.empty()) {
        Envio* envio = m_envios.front();
        m_envios.pop_front();
        bloqueo.unlock();
        (*envio->funcion)();
        bloqueo.lock();
        envio->hecho = true;
        m_condHecho.notify_all();
        alguno = true;
    }
    return alguno;
}

void BucleMensajes::ProcesarPendientes()
{
    std::unique_lock bloqueo(m_mutex);
    // Dentro de una espera (el repintado o una caja de mensaje pueden llegar
    // aquí) lo enviado lo atiende la espera, después de pintar, y lo postado
    // espera a que acabe: un WM_TRAINING_FINISHED no puede empezar otra orden
    // a medias de Detener.
    if (m_esperas > 0)
        return;
    // Lo postado va antes que lo enviado: un trabajador que envía queda
    // parado hasta que se le atiende, así que lo que postó antes (el
    // refresco previo a su caja de mensaje) llegó antes y se entrega antes.
    std::deque<Postado> lote;
    lote.swap(m_postados);
    bloqueo.unlock();
    for (const Postado& p : lote) {
        // La vista se busca al entregar: si ya no existe, el mensaje se pierde.
        CVista* vista = CVista::Buscar(p.vista);
        if (vista == nullptr)
            continue;
        if (p.mensaje == WM_HABILITAR_BOTON)
            vista->HabilitarBoton(p.w, p.l != 0);
        else
            vista->RecibirMensaje(p.mensaje);
    }
    bloqueo.lock();
    EjecutarEnvios(bloqueo);
}

bool BucleMensajes::EsperarPendientes(std::chrono::milliseconds limite)
{
    std::unique_lock bloqueo(m_mutex);
    return m_condPendiente.wait_for(bloqueo, limite,
                                    [this] { return !m_postados.empty() || !m_envios.empty(); });
}

void BucleMensajes::EsperarAtendiendoEnvios(const std::function<bool()>& condicion, Ventanas ventanas)
{
    // Mientras dure la espera ProcesarPendientes no entrega nada; al acabar,
    // lo postado que quedó vuelve al bucle de eventos.
    struct EnEspera {
        BucleMensajes& bucle;
        std::function<void()> repintado;
        EnEspera(BucleMensajes& b, Ventanas ventanas) : bucle(b)
        {
            std::lock_guard bloqueo(bucle.m_mutex);
            ++bucle.m_esperas;
            if (ventanas == Ventanas::Pintadas)
                repintado = bucle.m_repintado;
        }
        ~EnEspera()
        {
            bool quedanPostados = false;
            {
                std::lock_guard bloqueo(bucle.m_mutex);
                --bucle.m_esperas;
                quedanPostados = bucle.m_esperas == 0 && !bucle.m_postados.empty();
            }
            if (quedanPostados)
                bucle.Despertar();
        }
    } espera(*this, ventanas);

    // La condición (evento de fin o fin del hilo) no avisa a esta cola, así
    // que se vuelve a mirar cada milisegundo.
    std::unique_lock bloqueo(m_mutex);
    for (;;) {
        if (espera.repintado) {
            bloqueo.unlock();
            espera.repintado();
            bloqueo.lock();
        }
        EjecutarEnvios(bloqueo);
        bloqueo.unlock();
        if (condicion())
            return;
        bloqueo.lock();
        m_condPendiente.wait_for(bloqueo, std::chrono::milliseconds(1),
                                 [this] { return !m_envios.empty(); });
    }
}

void BucleMensajes::DescartarPostados()
{
    std::lock_guard bloqueo(m_mutex);
    m_postados.clear();
}

} // namespace redes

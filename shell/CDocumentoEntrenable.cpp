#include "CDocumentoEntrenable.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"

#include <new>
#include <system_error>

namespace redes {

CDocumentoEntrenable::CDocumentoEntrenable(const ReglasControl& reglas) : m_reglas(reglas) {}

CDocumentoEntrenable::~CDocumentoEntrenable()
{
    // Normalmente ya hecho por el documento derivado; aquí por si acaso no
    // llegó a arrancar ninguno.
    DetenerAlDestruir();
}

std::string CDocumentoEntrenable::Estado() const
{
    std::lock_guard bloqueo(m_mutexEstado);
    return m_estado;
}

void CDocumentoEntrenable::FijarEstado(const std::string& estado)
{
    std::lock_guard bloqueo(m_mutexEstado);
    m_estado = estado;
}

bool CDocumentoEntrenable::EntrenarDisponibleSegunRegla() const
{
    switch (m_reglas.entrenarDisponible) {
    case ReglasControl::Disponibilidad::SinEjecucion:
        return true;
    case ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite:
        return !Finalizado() && EpocaActual() < LimiteEpocas();
    }
    return true;
}

bool CDocumentoEntrenable::OnUpdateEntrenar() const
{
    return !Entrenando() && EntrenarDisponibleSegunRegla();
}

bool CDocumentoEntrenable::OnUpdateDetener() const
{
    return Entrenando();
}

void CDocumentoEntrenable::OnEntrenar()
{
    if (Entrenando() || Finalizado()) {
        if (m_reglas.botonesSinArrancar)
            BotonesEnEjecucion();
        return;
    }
    ArrancarHilo();
    BotonesEnEjecucion();
}

void CDocumentoEntrenable::ArrancarHilo()
{
    const CVista* vista = PrimeraVista();
    m_hVista.store(vista != nullptr ? vista->Handle() : 0);
    m_hEventoParar.Reset();
    m_entrenando.store(true, std::memory_order_release);
    try {
        m_pHilo = std::make_unique<CHiloTrabajo>([this] { EjecutarHilo(); }, m_reglas.prioridad);
    } catch (const std::system_error&) {
        // Sin hilo pero marcado como en ejecución: Detener lo deja como estaba.
        m_pHilo.reset();
    }
}

void CDocumentoEntrenable::BotonesEnEjecucion()
{
    if (CVista* vista = PrimeraVista()) {
        vista->HabilitarBoton(ID_ENTRENAR, false);
        vista->HabilitarBoton(m_reglas.idDetener, true);
    }
}

void CDocumentoEntrenable::EsperarFinHilo(BucleMensajes::Ventanas ventanas)
{
    CHiloTrabajo* hilo = m_pHilo.get();
    BucleMensajes::Instancia().EsperarAtendiendoEnvios(
        [this, hilo] { return m_hEventoFin.Comprobar() || !hilo->SigueActivo(); }, ventanas);
}

void CDocumentoEntrenable::OnDetener()
{
    if (m_pHilo && m_pHilo->SigueActivo()) {
        // Un trabajador que ya quitó la marca de ejecución está acabando por
        // su cuenta: su texto final ("Entrenamiento Finalizado") se queda.
        const bool textos = m_reglas.textosAlDetener && Entrenando();
        if (textos) {
            FijarEstado("Deteniendo...");
            UpdateAllViews();
        }
        // La espera puede durar una época entera: Detener se ve ya pulsado
        // (deshabilitado) y la ventana sigue pintándose mientras.
        if (CVista* vista = PrimeraVista())
            vista->HabilitarBoton(m_reglas.idDetener, false);
        m_hEventoParar.Set();
        EsperarFinHilo(BucleMensajes::Ventanas::Pintadas);
        if (textos)
            FijarEstado("Entrenamiento Detenido");
    }
    m_pHilo.reset(); // el hilo ya acabó o está volviendo: unirlo es inmediato
    m_entrenando.store(false, std::memory_order_release);

    CVista* vista = PrimeraVista();
    if (vista == nullptr)
        return;
    bool habilitarEntrenar = false;
    switch (m_reglas.habilitarTrasDetener) {
    case ReglasControl::HabilitarTrasDetener::Siempre:
        habilitarEntrenar = true;
        break;
    case ReglasControl::HabilitarTrasDetener::BajoLimite:
        habilitarEntrenar = EpocaActual() < LimiteEpocas();
        break;
    case ReglasControl::HabilitarTrasDetener::NoFinalizadoYBajoLimite:
        habilitarEntrenar = !Finalizado() && EpocaActual() < LimiteEpocas();
        break;
    }
    if (habilitarEntrenar)
        vista->HabilitarBoton(ID_ENTRENAR, true);
    vista->HabilitarBoton(m_reglas.idDetener, false);
}

void CDocumentoEntrenable::DetenerAlDestruir()
{
    m_hEventoFin.Reset();
    if (m_pHilo && m_pHilo->SigueActivo()) {
        // Sin pintar: la ventana del documento se está destruyendo.
        m_hEventoParar.Set();
        EsperarFinHilo(BucleMensajes::Ventanas::SinPintar);
    }
    m_pHilo.reset();
}

void CDocumentoEntrenable::EjecutarHilo()
{
    m_hEventoFin.Reset();
    if (!Finalizado()) {
        SetModifiedFlag();
        try {
            HiloEntrenamiento();
        } catch (const std::bad_alloc&) {
            // Como un fallo al preparar la ejecución: Detener la deja lista.
            MostrarMensaje("No hay memoria suficiente para entrenar.");
        }
    }
    m_hEventoFin.Set();
}

bool CDocumentoEntrenable::PararSolicitado()
{
    if (m_hEventoParar.Comprobar())
        return true;
    const std::uint32_t epocaParada = m_epocaParada.load(std::memory_order_acquire);
    return epocaParada != 0 && EpocaActual() >= epocaParada;
}

void CDocumentoEntrenable::Postar(unsigned mensaje)
{
    BucleMensajes::Instancia().Postar(m_hVista.load(), mensaje);
}

void CDocumentoEntrenable::HabilitarBotonVista(int id, bool habilitar)
{
    BucleMensajes::Instancia().Postar(m_hVista.load(), WM_HABILITAR_BOTON, id, habilitar ? 1 : 0);
}

void CDocumentoEntrenable::EmpezarEpocas()
{
    FijarEstado("Entrenando...");
    Postar(WM_TRAINING_REFRESH);
}

void CDocumentoEntrenable::TerminarEjecucion(bool porCondicion, const std::string& textoFinal)
{
    MarcarSinEjecucion();
    if (porCondicion) {
        FijarEstado(textoFinal);
        HabilitarBotonVista(m_reglas.idDetener, false);
        Postar(WM_TRAINING_FINISHED);
    } else {
        FijarEstado("Entrenamiento Detenido");
    }
    Postar(WM_TRAINING_REFRESH);
}

} // namespace redes

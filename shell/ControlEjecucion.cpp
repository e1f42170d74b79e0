/*
 * Runs a document's training on a worker thread and lets the interface thread stop it. Arrancar
 * sets the running mark before the thread exists; EjecutarHilo then trains and signals the end
 * event that PararYEsperar waits for. The worker learns of a stop request by polling
 * PararSolicitado.
 */
#include "ControlEjecucion.h"

#include "CDocumentoEntrenable.h"

#include "plataforma/Interfaz.h"

#include <new>
#include <system_error>

namespace redes {

CControlEjecucion::CControlEjecucion(CDocumentoEntrenable& documento) : m_documento(documento) {}

CControlEjecucion::~CControlEjecucion()
{
    m_hEventoFin.Reset();
    if (TrabajadorActivo())
        PararYEsperar(BucleMensajes::Ventanas::SinPintar);
    m_pHilo.reset();
}

void CControlEjecucion::Arrancar(HVista vista, PrioridadHilo prioridad)
{
    m_hVista.store(vista);
    m_hEventoParar.Reset();
    m_entrenando.store(true, std::memory_order_release);
    try {
        m_pHilo = std::make_unique<CHiloTrabajo>([this] { EjecutarHilo(); }, prioridad);
    } catch (const std::system_error&) {
        m_pHilo.reset();
    }
}

void CControlEjecucion::PararYEsperar(BucleMensajes::Ventanas ventanas)
{
    m_hEventoParar.Set();
    CHiloTrabajo* hilo = m_pHilo.get();
    // A thread must exist, since the condition dereferences it. A worker that has already returned
    // ends the wait even when the event is not set.
    BucleMensajes::Instancia().EsperarAtendiendoEnvios(
        [this, hilo] { return m_hEventoFin.Comprobar() || !hilo->SigueActivo(); }, ventanas);
}

void CControlEjecucion::Soltar()
{
    m_pHilo.reset();
    MarcarSinEjecucion();
}

bool CControlEjecucion::PararSolicitado()
{
    if (m_hEventoParar.Comprobar())
        return true;
    // Zero means that no stop is programmed. With 20 stored, the answer becomes true once
    // EpocaActual() reaches 20.
    const std::uint32_t epocaParada = m_epocaParada.load(std::memory_order_acquire);
    return epocaParada != 0 && m_documento.EpocaActual() >= epocaParada;
}

void CControlEjecucion::Postar(unsigned mensaje, int w, int l) const
{
    BucleMensajes::Instancia().Postar(m_hVista.load(), mensaje, w, l);
}

void CControlEjecucion::EjecutarHilo()
{
    m_hEventoFin.Reset();
    if (!m_documento.Finalizado()) {
        m_documento.SetModifiedFlag();
        try {
            m_documento.HiloEntrenamiento();
        } catch (const std::bad_alloc&) {
            // Como un fallo al preparar la ejecución: Detener la deja lista.
            MostrarMensaje("No hay memoria suficiente para entrenar.");
        }
    }
    // Released before the end event is set, so whoever that event wakes finds the reservation
    // already gone.
    m_documento.SoltarReservaDeEjecucion();
    m_hEventoFin.Set();
}

} // namespace redes

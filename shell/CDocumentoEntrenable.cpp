/*
 * Runs a training worker over a document and keeps the view's buttons, the status text, the file
 * reservation and the copies in step with it. On the interface side, OnEntrenar reserves the file,
 * starts the thread and switches the buttons; OnDetener waits for the worker, then releases the
 * reservation and applies the program's button rule. The worker side publishes its status and
 * reaches the buttons through posted messages. Copies go through Copiar and are dropped when the
 * document is saved or destroyed.
 */
#include "CDocumentoEntrenable.h"

#include "plataforma/CArchivo.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"

#include <utility>

namespace redes {

CDocumentoEntrenable::CDocumentoEntrenable(const ReglasControl& reglas) : m_reglas(reglas) {}

CDocumentoEntrenable::~CDocumentoEntrenable()
{
    // El trabajador ya acabó: el CControlEjecucion del derivado lo unió.
    if (m_destinoCopias != nullptr)
        m_destinoCopias->Olvidar(*this);
}

bool CDocumentoEntrenable::OnSaveDocument(const std::string& ruta)
{
    // A failed save returns before the copy is dropped, so the last copy survives it.
    if (!CDocumento::OnSaveDocument(ruta))
        return false;
    if (m_destinoCopias != nullptr)
        m_destinoCopias->Olvidar(*this);
    return true;
}

void CDocumentoEntrenable::CopiarAlAcabar()
{
    if (m_destinoCopias != nullptr)
        Copiar(true);
}

void CDocumentoEntrenable::Copiar(bool alAcabar)
{
    // Needs a destination: both callers, CopiarSiToca and CopiarAlAcabar, check the pointer first.
    // The document is written into memory obtained from the destination, and the bytes are then
    // handed over to it.
    CArchivo ar = CArchivo::ParaGuardarEn(m_destinoCopias->MemoriaParaCopia());
    GuardarComoDetenido(ar);
    m_destinoCopias->Copiar(*this, ar.SoltarBytes(), EpocaActual(),
                            alAcabar);
    // Taken after the hand-over, so the time spent copying does not count towards the next
    // interval.
    m_ultimaCopia = std::chrono::steady_clock::now();
}

void CDocumentoEntrenable::FijarEstado(const std::string& estado)
{
    Publicar([&estado](InstantaneaEjecucion& instantanea) { instantanea.estado = estado; });
}

HistorialGraficas CDocumentoEntrenable::HistorialParaGraficas() const
{
    // The values are read one after another, left to right, not as a single snapshot: a running
    // worker can publish between two of them.
    return {LongitudHistorial(), CurvasParaGraficas(), LimiteEpocas(), Entrenando(), Finalizado()};
}

bool CDocumentoEntrenable::EntrenarDisponibleSegunRegla() const
{
    switch (m_reglas.entrenarDisponible) {
    case ReglasControl::Disponibilidad::SinEjecucion:
        return true;
    case ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite:
        // The limit itself is excluded: at epoch 100 of 100 Entrenar is no longer available, at 99
        // it is.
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
        // Nothing is started on this path, yet some programs still switch the buttons as if it had
        // been.
        if (m_reglas.botonesSinArrancar)
            BotonesEnEjecucion();
        return;
    }
    if (!ReservarParaEntrenar())
        return;
    ArrancarHilo();
    BotonesEnEjecucion();
}

bool CDocumentoEntrenable::ReservarParaLaOrden(const std::string& ruta)
{
    if (m_cerrojo.Tomar(ruta) == CCerrojoEntrenamiento::Toma::Ocupado) {
        MostrarMensaje(MensajeDocumentoOcupado(ruta));
        return false;
    }
    // From here on ReservarParaEntrenar succeeds at once and SoltarReservaDeEjecucion does
    // nothing, so the reservation spans every run of the order.
    m_reservadoPorLaOrden = true;
    return true;
}

bool CDocumentoEntrenable::ReservarParaEntrenar()
{
    if (m_reservadoPorLaOrden)
        return true;
    // El trabajador anterior suelta su reserva al volver: se le espera
    // (Arrancar también lo uniría), atendiendo lo que envíe, para no
    // tomarla mientras la suelta.
    CControlEjecucion& ejecucion = Ejecucion();
    if (ejecucion.TrabajadorActivo())
        ejecucion.PararYEsperar(BucleMensajes::Ventanas::Pintadas);
    ejecucion.Soltar();
    // A document without a path has no file to reserve and trains without a lock.
    if (m_cerrojo.Tomado() || GetPathName().empty())
        return true;
    if (m_cerrojo.Tomar(GetPathName()) == CCerrojoEntrenamiento::Toma::Ocupado) {
        MostrarMensaje(MensajeDocumentoOcupado(GetPathName()));
        return false;
    }
    return true;
}

void CDocumentoEntrenable::SoltarReservaDeEjecucion()
{
    if (!m_reservadoPorLaOrden)
        m_cerrojo.Soltar();
}

void CDocumentoEntrenable::ArrancarHilo()
{
    m_historialIncompleto.store(false, std::memory_order_release);
    // La primera copia, un intervalo después de arrancar.
    if (m_destinoCopias != nullptr) {
        // Both fields must be set before the thread starts, because the worker reads them in
        // CopiarSiToca without a lock.
        m_intervaloCopias = m_destinoCopias->Intervalo();
        m_ultimaCopia = std::chrono::steady_clock::now();
    }
    const CVista* vista = PrimeraVista();
    // Without a view the run still starts, with 0 as its window handle.
    Ejecucion().Arrancar(vista != nullptr ? vista->Handle() : 0, m_reglas.prioridad);
}

void CDocumentoEntrenable::BotonesEnEjecucion()
{
    if (CVista* vista = PrimeraVista()) {
        vista->HabilitarBoton(ID_ENTRENAR, false);
        vista->HabilitarBoton(m_reglas.idDetener, true);
    }
}

void CDocumentoEntrenable::OnDetener()
{
    CControlEjecucion& ejecucion = Ejecucion();
    if (ejecucion.TrabajadorActivo()) {
        // Un trabajador que ya quitó la marca de ejecución está acabando por
        // su cuenta: su texto final ("Entrenamiento Finalizado") se queda.
        const bool textos = m_reglas.textosAlDetener && ejecucion.Entrenando();
        // The flag was read before the wait because the worker can clear its running mark during
        // it; the same value then decides the final text.
        if (textos) {
            FijarEstado("Deteniendo...");
            UpdateAllViews();
        }
        // La espera puede durar una época entera: Detener se ve ya pulsado
        // (deshabilitado) y la ventana sigue pintándose mientras.
        if (CVista* vista = PrimeraVista())
            vista->HabilitarBoton(m_reglas.idDetener, false);
        ejecucion.PararYEsperar(BucleMensajes::Ventanas::Pintadas);
        if (textos)
            FijarEstado("Entrenamiento Detenido");
    }
    ejecucion.Soltar();
    SoltarReservaDeEjecucion(); // la de una ejecución que no tuvo hilo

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
    // Entrenar is only ever enabled here; when the rule says no, the button keeps its present
    // state.
    if (habilitarEntrenar)
        vista->HabilitarBoton(ID_ENTRENAR, true);
    vista->HabilitarBoton(m_reglas.idDetener, false);
}

void CDocumentoEntrenable::HabilitarBotonVista(int id, bool habilitar)
{
    // Posted rather than applied directly, since the worker calls this and the view belongs to the
    // interface thread.
    Ejecucion().Postar(WM_HABILITAR_BOTON, id, habilitar ? 1 : 0);
}

void CDocumentoEntrenable::AvisarDivergencia(const std::string& mensaje)
{
    MostrarMensaje(mensaje);
    HabilitarBotonVista(m_reglas.idDetener, false);
    HabilitarBotonVista(ID_ENTRENAR, true);
}

void CDocumentoEntrenable::EmpezarEpocas()
{
    // The text is published before the refresh is posted, so the view finds it when it repaints.
    FijarEstado("Entrenando...");
    Postar(WM_TRAINING_REFRESH);
}

void CDocumentoEntrenable::TerminarEjecucion(bool porCondicion, const std::string& textoFinal)
{
    // The running mark goes first: an OnDetener arriving after this sees no run and leaves the
    // final text alone.
    MarcarSinEjecucion();
    if (porCondicion) {
        FijarEstado(textoFinal);
        HabilitarBotonVista(m_reglas.idDetener, false);
        Postar(WM_TRAINING_FINISHED);
    } else {
        FijarEstado("Entrenamiento Detenido");
    }
    Postar(WM_TRAINING_REFRESH);
    // Comes last so that the copy is made with the final state already published.
    CopiarAlAcabar();
}

} // namespace redes

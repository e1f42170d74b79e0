#pragma once
// Control de las ejecuciones de entrenamiento, común a los tres programas:
// Entrenar arranca un hilo de trabajo sobre el documento, Detener le pide que
// acabe tras su época y espera, y el trabajador informa a la primera vista
// sólo con mensajes en su cola. Cada programa pone el cuerpo del trabajador
// (HiloEntrenamiento) y sus reglas.
//
// El destructor de cada documento derivado llama primero a
// DetenerAlDestruir(), para que el trabajador no siga usando miembros que
// ya se están destruyendo.

#include "ReglasControl.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/CDocumento.h"
#include "plataforma/CEventoAutomatico.h"
#include "plataforma/CHiloTrabajo.h"
#include "plataforma/CVista.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace redes {

class CDocumentoEntrenable : public CDocumento {
public:
    explicit CDocumentoEntrenable(const ReglasControl& reglas);
    ~CDocumentoEntrenable() override;

    // Entrenar: arranca el trabajador si no hay ejecución ni está finalizado
    // y ajusta los botones de la primera vista.
    virtual void OnEntrenar();
    // Detener: pide el final, espera al trabajador atendiendo lo que éste
    // envíe (y con las ventanas pintadas), lo suelta y ajusta los botones.
    void OnDetener();
    bool OnUpdateEntrenar() const;
    bool OnUpdateDetener() const;

    // Texto de estado ("ESTADO:"); el trabajador lo cambia mientras las vistas lo leen.
    std::string Estado() const;
    void FijarEstado(const std::string& estado);
    bool Entrenando() const { return m_entrenando.load(std::memory_order_acquire); }
    bool HayHilo() const { return m_pHilo != nullptr; }
    // El trabajador sigue corriendo (no ha vuelto de su procedimiento).
    bool TrabajadorActivo() const { return m_pHilo != nullptr && m_pHilo->SigueActivo(); }
    // Parada programada: el trabajador la ve en su sondeo en cuanto el
    // contador de épocas llega a la dada, como si el usuario hubiera pulsado
    // Detener durante esa época (el modo por lotes la usa para parar y
    // reanudar de forma determinista). 0 la anula.
    void PedirParadaEnEpoca(std::uint32_t epoca) { m_epocaParada.store(epoca, std::memory_order_release); }

    // Estado de la ejecución según cada programa.
    virtual bool Finalizado() const = 0;
    virtual std::uint32_t EpocaActual() const = 0;
    virtual std::uint32_t LimiteEpocas() const = 0;

    const ReglasControl& Reglas() const { return m_reglas; }

protected:
    // Cuerpo del trabajador a partir de la preparación de la ejecución; el
    // marco ya reinició el evento de fin, descartó un documento finalizado y
    // marcó el documento como modificado, y señala el evento de fin al volver.
    virtual void HiloEntrenamiento() = 0;

    // Ayudas para el trabajador.
    bool PararSolicitado();
    void Postar(unsigned mensaje);
    void HabilitarBotonVista(int id, bool habilitar);
    // "Entrenando..." y un refresco, antes de la primera época.
    void EmpezarEpocas();
    // Final común (nodra, pelca): sin ejecución; por su condición, el texto
    // final, Detener deshabilitado y WM_TRAINING_FINISHED; si no,
    // "Entrenamiento Detenido". Después un refresco.
    void TerminarEjecucion(bool porCondicion, const std::string& textoFinal);
    void MarcarSinEjecucion() { m_entrenando.store(false, std::memory_order_release); }

    // Primer paso del destructor de cada documento derivado.
    void DetenerAlDestruir();

    // Arranca el trabajador sin más comprobaciones (pasos 3 a 5 de Entrenar).
    void ArrancarHilo();
    // Botones de la primera vista tras arrancar (Entrenar no, Detener sí).
    void BotonesEnEjecucion();

private:
    void EjecutarHilo();
    void EsperarFinHilo(BucleMensajes::Ventanas ventanas);
    bool EntrenarDisponibleSegunRegla() const;

    const ReglasControl m_reglas;
    std::atomic<bool> m_entrenando{false};
    std::unique_ptr<CHiloTrabajo> m_pHilo;
    CEventoAutomatico m_hEventoParar;
    CEventoAutomatico m_hEventoFin;
    std::atomic<HVista> m_hVista{0};
    std::atomic<std::uint32_t> m_epocaParada{0};
    mutable std::mutex m_mutexEstado;
    std::string m_estado;
};

} // namespace redes

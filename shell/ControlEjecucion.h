#pragma once
// Dueño de la ejecución de entrenamiento de un documento: el hilo del
// trabajador, los eventos de parar y de fin, la marca de ejecución, la vista
// a la que el trabajador informa y la parada programada.
//
// Cada documento lo declara como su último miembro con
// REDES_CONTROL_EJECUCION_AL_FINAL. Así es lo primero que se destruye, y su
// destructor detiene y une al trabajador mientras todo lo que éste usa sigue
// vivo: ningún documento tiene que acordarse de nada en el suyo.

#include "plataforma/BucleMensajes.h"
#include "plataforma/CEventoAutomatico.h"
#include "plataforma/CHiloTrabajo.h"
#include "plataforma/CVista.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace redes {

class CDocumentoEntrenable;

class CControlEjecucion {
public:
    // Se da a conocer al documento, que lo usa para Entrenar y Detener.
    explicit CControlEjecucion(CDocumentoEntrenable& documento);
    CControlEjecucion(const CControlEjecucion&) = delete;
    CControlEjecucion& operator=(const CControlEjecucion&) = delete;
    // Detiene al trabajador (sin pintar: la ventana se está cerrando) y lo une.
    ~CControlEjecucion();

    bool Entrenando() const { return m_entrenando.load(std::memory_order_acquire); }
    bool HayHilo() const { return m_pHilo != nullptr; }
    // El trabajador sigue corriendo (no ha vuelto de su procedimiento).
    bool TrabajadorActivo() const { return m_pHilo != nullptr && m_pHilo->SigueActivo(); }
    void PedirParadaEnEpoca(std::uint32_t epoca) { m_epocaParada.store(epoca, std::memory_order_release); }

    // Marca la ejecución y arranca el trabajador, que informará a esa vista.
    // Sin hilo (el sistema no da más) queda marcada igualmente: Detener la
    // deja como estaba.
    void Arrancar(HVista vista, PrioridadHilo prioridad);
    // Pide al trabajador que acabe tras su época y espera su final atendiendo
    // lo que envíe al hilo de interfaz.
    void PararYEsperar(BucleMensajes::Ventanas ventanas);
    // Suelta el hilo, que ya acabó o está volviendo, y quita la marca.
    void Soltar();
    void MarcarSinEjecucion() { m_entrenando.store(false, std::memory_order_release); }

    // Para el trabajador: Detener pulsado, o la época de la parada programada
    // ya contada.
    bool PararSolicitado();
    void Postar(unsigned mensaje, int w = 0, int l = 0) const;

private:
    void EjecutarHilo();

    CDocumentoEntrenable& m_documento;
    std::atomic<bool> m_entrenando{false};
    std::atomic<HVista> m_hVista{0};
    std::atomic<std::uint32_t> m_epocaParada{0};
    CEventoAutomatico m_hEventoParar;
    CEventoAutomatico m_hEventoFin;
    std::unique_ptr<CHiloTrabajo> m_pHilo;
};

} // namespace redes

// Al final de la clase de un documento: declara su control de ejecución y le
// da a CDocumentoEntrenable (sin él, el documento es abstracto). El
// compilador comprueba que ningún miembro lo sigue: uno detrás agrandaría la
// clase más allá del control, pues éste tiene la alineación de la clase.
#define REDES_CONTROL_EJECUCION_AL_FINAL(Documento)                                                        \
private:                                                                                                    \
    mutable ::redes::CControlEjecucion m_ejecucion{*this};                                                  \
    ::redes::CControlEjecucion& Ejecucion() const override { return m_ejecucion; }                          \
    static void ComprobarEjecucionAlFinal()                                                                 \
    {                                                                                                       \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")             \
        static_assert(offsetof(Documento, m_ejecucion) + sizeof(::redes::CControlEjecucion) == sizeof(Documento) \
                          && alignof(Documento) == alignof(::redes::CControlEjecucion),                     \
                      "El control de ejecución ha de ser el último miembro del documento");                  \
        _Pragma("GCC diagnostic pop")                                                                       \
    }

#pragma once
// Hilo de trabajo de un documento. El objeto sigue siendo válido después de
// que el hilo acabe, así que preguntar si sigue activo nunca toca memoria
// liberada; el destructor espera al hilo si aún corre.

#include <atomic>
#include <functional>
#include <thread>

namespace redes {

enum class PrioridadHilo { Normal, BajoNormal, Minima };

// Nombre del hilo en el sistema (top -H, el depurador, /proc).
constexpr const char* kNombreHiloTrabajo = "entrenamiento";

class CHiloTrabajo {
public:
    // Arranca el hilo a la prioridad dada ejecutando la función.
    CHiloTrabajo(std::function<void()> funcion, PrioridadHilo prioridad);
    CHiloTrabajo(const CHiloTrabajo&) = delete;
    CHiloTrabajo& operator=(const CHiloTrabajo&) = delete;
    ~CHiloTrabajo();

    // Equivale al código de salida STILL_ACTIVE: la función aún no ha vuelto.
    bool SigueActivo() const { return m_activo.load(std::memory_order_acquire); }
    // Espera al final del hilo (sin efecto si ya se unió).
    void Unir();

private:
    std::atomic<bool> m_activo{true};
    std::thread m_hilo;
};

} // namespace redes

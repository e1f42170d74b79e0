#pragma once
// Evento de reinicio automático: una espera satisfecha consume la señal.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace redes {

class CEventoAutomatico {
public:
    void Set();
    void Reset();
    // Sondeo sin espera: true (y consume la señal) si estaba señalado.
    bool Comprobar();
    // Espera como mucho el tiempo dado; true si consumió la señal.
    bool Esperar(std::chrono::milliseconds limite);
    // Espera sin límite.
    void Esperar();

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_senalado = false;
};

} // namespace redes

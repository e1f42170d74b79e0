#pragma once
// Cola de mensajes del hilo de interfaz. Los hilos de trabajo dejan mensajes
// para las vistas (Postar, sin esperar nunca) o piden que una función corra
// en el hilo de interfaz y esperan su final (Enviar, como una caja de
// mensaje). El hilo de interfaz los entrega con ProcesarPendientes; mientras
// espera el final de un trabajador (EsperarAtendiendoEnvios) sólo atiende lo
// enviado, para que un trabajador que acaba mostrando un mensaje no quede
// bloqueado contra esa espera, y lo postado queda para después.

#include "CVista.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace redes {

class BucleMensajes {
public:
    static BucleMensajes& Instancia();

    // El hilo que entrega los mensajes. Mientras no se fije, Enviar ejecuta
    // la función en el hilo que llama (programas sin bucle de interfaz).
    void FijarHiloInterfaz(std::thread::id hilo);
    bool EnHiloInterfaz() const;

    // Aviso al bucle de eventos real (Qt) de que hay algo que entregar.
    void FijarDespertador(std::function<void()> despertador);
    // Lo que mantiene pintadas las ventanas durante una espera, sin atender
    // al usuario (el bucle de eventos real lo pone).
    void FijarRepintado(std::function<void()> repintado);

    void Postar(HVista vista, unsigned mensaje, int w = 0, int l = 0);
    void Enviar(const std::function<void()>& funcion);

    // Hilo de interfaz: entrega lo postado y luego lo enviado hasta ese momento.
    void ProcesarPendientes();
    // Hilo de interfaz: espera a que haya algo pendiente, como mucho el límite.
    bool EsperarPendientes(std::chrono::milliseconds limite);
    // Hilo de interfaz: espera a que la condición se cumpla atendiendo sólo
    // lo enviado. Con Ventanas::Pintadas las ventanas se pintan antes de
    // empezar (lo cambiado justo antes se ve) y siguen pintándose mientras.
    enum class Ventanas { SinPintar, Pintadas };
    void EsperarAtendiendoEnvios(const std::function<bool()>& condicion, Ventanas ventanas = Ventanas::SinPintar);
    // Descarta lo postado (pruebas y fin del programa).
    void DescartarPostados();

private:
    struct Postado {
        HVista vista;
        unsigned mensaje;
        int w;
        int l;
    };
    struct Envio {
        const std::function<void()>* funcion;
        bool hecho = false;
    };

    bool EjecutarEnvios(std::unique_lock<std::mutex>& bloqueo);
    void Despertar();

    mutable std::mutex m_mutex;
    std::condition_variable m_condPendiente; // algo llegó a la cola
    std::condition_variable m_condHecho;     // un envío terminó
    std::deque<Postado> m_postados;
    std::deque<Envio*> m_envios;
    std::thread::id m_hiloInterfaz;
    bool m_hiloFijado = false;
    std::function<void()> m_despertador;
    std::function<void()> m_repintado;
    int m_esperas = 0; // esperas en curso: entregan ellas lo enviado y retienen lo postado
};

} // namespace redes

#pragma once
// Lo que vive lo que una ejecución del programa o una prueba. Quien arranca
// abre la sesión con su interfaz (las ventanas Qt, el modo por lotes, la
// guionada de una prueba): mientras está abierta es la de InterfazActual(),
// el hilo que la abrió es el de interfaz de la cola de mensajes, y guarda los
// valores que los diálogos recuerdan de una vez a la siguiente. Al cerrarse
// se los lleva: una prueba que falla no deja nada a la siguiente.
//
// Una sesión puede abrirse dentro de otra (una prueba que cambia de
// interfaz un momento); al cerrarse vuelve la anterior tal como estaba. Se
// cierran en el orden contrario al que se abrieron.
//
// La cola de mensajes y los identificadores de las vistas son del proceso,
// no de la sesión: siguen al hilo de interfaz y al bucle de eventos de Qt,
// que puede entregar un aviso o destruir una vista después de cerrada una
// sesión, y un identificador no se repite nunca, para que un mensaje viejo
// no llegue a otra vista. Al cerrarse la última sesión se descarta lo
// postado que nadie recogió.

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace redes {

class Interfaz;

class CSesion {
public:
    explicit CSesion(Interfaz& interfaz);
    CSesion(const CSesion&) = delete;
    CSesion& operator=(const CSesion&) = delete;
    ~CSesion();

    // La última sesión abierta. Sin ninguna, el programa está mal hecho y acaba.
    static CSesion& Actual();

    Interfaz& InterfazDeUsuario() const { return m_interfaz; }

    // Los valores de tipo T de esta sesión; la primera vez, los de T{}. Sólo
    // en el hilo de interfaz, como los diálogos que los usan.
    template <class T>
    T& Recordados()
    {
        std::shared_ptr<void>& valores = m_recordados[std::type_index(typeid(T))];
        if (!valores)
            valores = std::make_shared<T>();
        return *static_cast<T*>(valores.get());
    }

private:
    Interfaz& m_interfaz;
    CSesion* m_anterior;
    std::map<std::type_index, std::shared_ptr<void>> m_recordados;
};

} // namespace redes

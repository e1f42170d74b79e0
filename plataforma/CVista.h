#pragma once
// Vista de un documento, vista desde el núcleo: la interfaz de ventanas la
// implementa. Cada vista tiene un identificador (como un HWND): los hilos de
// trabajo sólo guardan ese número, y un mensaje a una vista que ya no existe
// se descarta al entregarlo.

#include <cstdint>

namespace redes {

class CDocumento;

using HVista = std::uint32_t; // 0 = ninguna

class CVista {
public:
    CVista();
    CVista(const CVista&) = delete;
    CVista& operator=(const CVista&) = delete;
    virtual ~CVista();

    HVista Handle() const { return m_handle; }
    CDocumento* GetDocument() const { return m_pDocumento; }

    // Vuelve a leer el documento (la actualización de todas las vistas).
    virtual void OnUpdate() = 0;
    // Botones Entrenar / Detener de la vista de formulario.
    virtual void HabilitarBoton(int id, bool habilitar) = 0;
    // Mensajes privados del hilo de trabajo (WM_TRAINING_REFRESH, WM_TRAINING_FINISHED).
    virtual void RecibirMensaje(unsigned mensaje) = 0;

    // Vista registrada con ese identificador, o nullptr. Sólo en el hilo de interfaz.
    static CVista* Buscar(HVista handle);

private:
    friend class CDocumento;
    HVista m_handle;
    CDocumento* m_pDocumento = nullptr;
};

} // namespace redes

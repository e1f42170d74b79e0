#pragma once
// Engancha la cola de mensajes del núcleo al bucle de eventos de Qt: el hilo
// que llama pasa a ser el de interfaz, cada aviso de la cola deja en el
// bucle de Qt una llamada a ProcesarPendientes y, mientras Detener espera a
// un trabajador, Qt sigue pintando las ventanas sin atender al usuario.

namespace redes {

void ConectarBucleMensajes();

} // namespace redes

#pragma once
// Engancha la cola de mensajes del núcleo al bucle de eventos de Qt: el hilo
// que llama pasa a ser el de interfaz y cada aviso de la cola deja en el
// bucle de Qt una llamada a ProcesarPendientes.

void ConectarBucleMensajes();

#pragma once
// Orden "entrenar" del modo por lotes: arranca la ejecución como el menú,
// atiende la cola de mensajes con una vista propia que escribe el progreso,
// la detiene tras la época pedida o al recibir SIGINT, SIGTERM o SIGHUP, y
// guarda el documento. Las señales se anotan hasta que el guardado acaba:
// una señal que llega mientras se guarda no pierde lo entrenado. Con
// autoguardado el documento se escribe además a sí mismo durante la
// ejecución, así que ni un SIGKILL pierde más que un intervalo.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace redes {

class CDocumentoEntrenable;

struct OpcionesEntrenamientoLotes {
    std::optional<std::uint32_t> detenerTras;  // --detener-tras K
    // --autoguardado SEGUNDOS: en la primera frontera de época tras cada
    // intervalo, el documento como quedaría detenido ahí, en rutaGuardado.
    std::optional<std::chrono::seconds> autoguardado;
    std::string rutaGuardado;                  // adonde guarda la orden al acabar
    std::function<void()> alTerminar;          // respuesta del programa a WM_TRAINING_FINISHED
    // Texto tras "época e/límite" en la línea de la época e: sus propias
    // cifras, que el historial del documento ya tiene cuando la época se cuenta.
    std::function<std::string(std::uint32_t epoca)> resumenEpoca;
};

struct ResultadoEntrenamientoLotes {
    bool arrancado = false; // Entrenar arrancó un trabajador
    bool fallo = false;     // el trabajador falló al preparar la ejecución (su mensaje ya salió)
    bool guardado = false;  // el documento se guardó tras la ejecución
    int senal = 0;          // 0, SIGINT, SIGTERM o SIGHUP
    bool historialIncompleto = false; // el registro H*.txt falló (su mensaje ya salió)
};

// Arranca con "arrancar" y, si la ejecución arrancó y no falló, guarda con
// "guardar" (true si quedó guardado) antes de soltar las señales. Si no se
// podrá guardar en rutaGuardado (DestinoGuardable), lo dice y acaba con
// fallo sin arrancar.
ResultadoEntrenamientoLotes EntrenarEnLotes(CDocumentoEntrenable& doc, const std::function<void()>& arrancar,
                                            const std::function<bool()>& guardar,
                                            const OpcionesEntrenamientoLotes& opciones);

// Estado de salida tras una señal: 128 + su número (129, 130, 143).
int SalidaPorSenal(int senal);

// Estado de salida de "entrenar" que arrancó y no falló: el de la señal si
// la hubo; si no, SALIDA_FALLO cuando el guardado o el registro fallaron
// (el documento ya está guardado si se pudo); SALIDA_BIEN si todo fue bien.
int SalidaTrasEntrenar(const ResultadoEntrenamientoLotes& resultado);

} // namespace redes

#pragma once
// Orden "entrenar" del modo por lotes: arranca la ejecución como el menú,
// atiende la cola de mensajes con una vista propia que escribe el progreso,
// y la detiene tras la época pedida o al recibir SIGINT o SIGTERM.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CDocumentoEntrenable;

struct OpcionesEntrenamientoLotes {
    std::optional<std::uint32_t> detenerTras;   // --detener-tras K
    std::function<void()> alTerminar;           // respuesta del programa a WM_TRAINING_FINISHED
    std::function<std::string()> resumenEpoca;  // texto tras "época e/límite" en el progreso
};

struct ResultadoEntrenamientoLotes {
    bool fallo = false; // el trabajador falló al preparar la ejecución (su mensaje ya salió)
    int senal = 0;      // 0, SIGINT o SIGTERM
};

ResultadoEntrenamientoLotes EntrenarEnLotes(CDocumentoEntrenable& doc, const std::function<void()>& arrancar,
                                            const OpcionesEntrenamientoLotes& opciones);

// Estado de salida tras una señal: 128 + su número (130, 143).
int SalidaPorSenal(int senal);

#pragma once
// Diferencias de cada programa en el control de las ejecuciones de entrenamiento.

#include "plataforma/CHiloTrabajo.h"

namespace redes {

constexpr int ID_ENTRENAR = 32771;

struct ReglasControl {
    // Cuándo está disponible Entrenar (y cuándo Detener lo vuelve a habilitar).
    enum class Disponibilidad {
        SinEjecucion,                    // nodra: basta con no estar entrenando
        NoFinalizadoYBajoLimite,         // vetra, pelca
    };
    enum class HabilitarTrasDetener {
        Siempre,                         // nodra
        BajoLimite,                      // vetra
        NoFinalizadoYBajoLimite,         // pelca
    };

    int idDetener;                       // 32772 en nodra y vetra, 32773 en pelca
    PrioridadHilo prioridad;
    Disponibilidad entrenarDisponible;
    HabilitarTrasDetener habilitarTrasDetener;
    // Entrenar sin poder arrancar (ya entrenando o finalizado) toca igualmente
    // los botones (vetra, pelca) o vuelve sin más (nodra).
    bool botonesSinArrancar;
    // Detener muestra "Deteniendo..." y luego "Entrenamiento Detenido" (nodra).
    bool textosAlDetener;
};

} // namespace redes

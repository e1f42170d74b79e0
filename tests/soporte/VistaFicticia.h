#pragma once
// Vista de prueba: anota los botones que el documento habilita, cuenta las
// actualizaciones y los finales de ejecución, y responde a WM_TRAINING_REFRESH
// como la vista de formulario (actualizando todas las vistas del documento).

#include "plataforma/CDocumento.h"
#include "plataforma/CVista.h"
#include "plataforma/Mensajes.h"

#include <map>

namespace redes {

class VistaFicticia : public CVista {
public:
    void OnUpdate() override { ++actualizaciones; }
    void HabilitarBoton(int id, bool habilitar) override { botones[id] = habilitar; }
    void RecibirMensaje(unsigned mensaje) override
    {
        if (mensaje == WM_TRAINING_FINISHED)
            ++terminados;
        if (mensaje == WM_TRAINING_REFRESH)
            GetDocument()->UpdateAllViews();
    }

    int actualizaciones = 0;
    int terminados = 0;
    std::map<int, bool> botones;
};

} // namespace redes

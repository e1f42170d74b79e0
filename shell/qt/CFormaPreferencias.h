#pragma once
// Forma del diálogo de preferencias: los minutos entre copias de
// recuperación, la carpeta de las copias, que sólo se lee, y, si no hay
// copias, por qué.

#include "plataforma/qt/CFormaDialogo.h"
#include "shell/Preferencias.h"

namespace redes {

class CFormaPreferencias : public CFormaDialogo {
public:
    CFormaPreferencias(CPreferenciasDlg& dialogo, QWidget* padre);
};

} // namespace redes

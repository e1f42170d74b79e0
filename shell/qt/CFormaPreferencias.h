#pragma once
// Forma del diálogo de preferencias: los minutos entre copias de
// recuperación y la carpeta de las copias, que sólo se lee.

#include "plataforma/qt/CFormaDialogo.h"
#include "shell/Preferencias.h"

namespace redes {

class CFormaPreferencias : public CFormaDialogo {
public:
    CFormaPreferencias(CPreferenciasDlg& dialogo, QWidget* padre);
};

} // namespace redes

#pragma once
// Forma del diálogo de recuperación al arrancar: la explicación y, por cada
// copia, su documento, época y hora con Recuperar y Descartar.

#include "plataforma/qt/CFormaDialogo.h"
#include "shell/RecuperacionInicio.h"

#include <QIcon>

namespace redes {

class CFormaRecuperacion : public CFormaDialogo {
public:
    CFormaRecuperacion(CRecuperacionDlg& dialogo, const QIcon& icono, QWidget* padre);
};

} // namespace redes

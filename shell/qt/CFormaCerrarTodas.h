#pragma once
// Forma del diálogo de cerrar todas: icono, pregunta y Sí, No, Cancelar.

#include "plataforma/qt/CFormaDialogo.h"
#include "shell/CerrarTodas.h"

#include <QIcon>

namespace redes {

class CFormaCerrarTodas : public CFormaDialogo {
public:
    CFormaCerrarTodas(CCerrarTodasDlg& dialogo, const QIcon& icono, QWidget* padre);
};

} // namespace redes

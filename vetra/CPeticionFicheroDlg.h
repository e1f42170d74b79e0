#pragma once
// Diálogo 135: fichero de datos de una verificación. No comprueba nada: la
// verificación sondea el fichero.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::vetra {

class CPeticionFicheroDlg : public CDialogo {
public:
    CPeticionFicheroDlg();

    int OnComando(int id) override;

    std::string m_fichero;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::vetra

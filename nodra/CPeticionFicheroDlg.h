#pragma once
// Petición de un fichero de datos con un rótulo que pone quien llama
// (136, "Petición de Fichero").

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::nodra {

class CPeticionFicheroDlg : public CDialogo {
public:
    CPeticionFicheroDlg();

    int OnComando(int id) override;

    std::string m_fichero;
    std::string m_rotulo;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::nodra

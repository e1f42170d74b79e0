#pragma once
// Diálogo 134: fichero de datos y fichero de salida de la capa oculta.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::vetra {

class CSalidaOcultaDlg : public CDialogo {
public:
    CSalidaOcultaDlg();

    int OnComando(int id) override;

    std::string m_ficheroDatos;
    std::string m_ficheroSalida;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::vetra

#pragma once
// Diálogo 132, "Verificar red...": el fichero de datos sobre el que se verifica.

#include "plataforma/CDialogo.h"

#include <string>

namespace redes::pelca {

class CVerificarRedDlg : public CDialogo {
public:
    enum : int { IDD = 132, IDC_FICHERO = 1000, IDC_EXAMINAR = 1026 };

    CVerificarRedDlg() : CDialogo(IDD) {}

    int OnComando(int id) override;

    std::string m_fichero;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::pelca

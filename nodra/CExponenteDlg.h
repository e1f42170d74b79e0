#pragma once
// Exponente y fichero del filtro potencia (137, "Exponente del filtro Potencia").

#include "plataforma/CDialogo.h"

#include <cstdint>
#include <string>

namespace redes::nodra {

class CExponenteDlg : public CDialogo {
public:
    CExponenteDlg();

    int OnComando(int id) override;

    std::uint32_t m_exponente = 0;
    std::string m_fichero;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::nodra

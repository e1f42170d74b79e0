#pragma once
// Pregunta de Entrenar sobre un mapa finalizado (134, "Continuar - Reiniciar").

#include "plataforma/CDialogo.h"

#include <cstdint>

namespace redes::nodra {

class CContinuarReiniciarDlg : public CDialogo {
public:
    CContinuarReiniciarDlg();

    // Cada botón de opción marca el suyo y desmarca el otro.
    int OnComando(int id) override;

    bool m_reiniciar = false;
    bool m_continuar = false;
    std::uint32_t m_nuevoLimite = 0;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes::nodra

#pragma once
// Preferencias de los programas de ventanas: cada cuántos minutos se hace la
// copia de recuperación de un documento que entrena, y la carpeta donde van
// (sólo se muestra) con, si no hay copias, por qué. La forma del diálogo es
// de la interfaz.

#include "CopiasRecuperacion.h"

#include "plataforma/CDialogo.h"

#include <cstdint>
#include <string>

namespace redes {

constexpr int IDD_PREFERENCIAS = 240;
constexpr int IDC_MINUTOS_RECUPERACION = 1200;
constexpr int IDC_CARPETA_RECUPERACION = 1201;
constexpr int IDC_COPIAS_DESACTIVADAS = 1202;

// Minutos entre dos copias: de uno a un día.
constexpr std::uint32_t kMinutosRecuperacionMinimo = 1;
constexpr std::uint32_t kMinutosRecuperacionMaximo = 1440;
constexpr std::uint32_t kMinutosRecuperacion = static_cast<std::uint32_t>(kIntervaloRecuperacion.count());

class CPreferenciasDlg : public CDialogo {
public:
    CPreferenciasDlg() : CDialogo(IDD_PREFERENCIAS) {}

    std::uint32_t m_minutosRecuperacion = kMinutosRecuperacion;
    std::string m_carpetaRecuperacion;
    // Vacío si hay copias; si no, por qué no las hay.
    std::string m_copiasDesactivadas;

protected:
    void DoDataExchange(CIntercambioDatos& dx) override;
};

} // namespace redes

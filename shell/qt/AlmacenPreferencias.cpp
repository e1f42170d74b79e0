/*
 * Reads and writes one preference through QSettings, with the same group and key in both
 * directions so that a saved value is found again.
 */
#include "AlmacenPreferencias.h"

#include "plataforma/qt/ConfiguracionUsuario.h"
#include "shell/Preferencias.h"

namespace redes {

namespace {

const char* const kGrupo = "Preferencias";
const char* const kMinutos = "MinutosRecuperacion";

} // namespace

std::uint32_t CargarMinutosRecuperacion(const std::string& programa)
{
    QSettings configuracion(ConfiguracionUsuario(programa));
    configuracion.beginGroup(kGrupo);
    bool leido = false;
    const uint minutos = configuracion.value(kMinutos).toUInt(&leido);
    // A missing or non-numeric value leaves leido false; a number outside the limits is replaced
    // by the default, not moved to the nearest limit.
    if (!leido || minutos < kMinutosRecuperacionMinimo || minutos > kMinutosRecuperacionMaximo)
        return kMinutosRecuperacion;
    return minutos;
}

void GuardarMinutosRecuperacion(const std::string& programa, std::uint32_t minutos)
{
    QSettings configuracion(ConfiguracionUsuario(programa));
    configuracion.beginGroup(kGrupo);
    configuracion.setValue(kMinutos, minutos);
}

} // namespace redes

/*
 * Builds the QSettings directly in the caller, since it cannot be copied.
 */
#include "ConfiguracionUsuario.h"

namespace redes {

QSettings ConfiguracionUsuario(const std::string& programa)
{
    return QSettings("Local AppWizard-Generated Applications", QString::fromStdString(programa));
}

} // namespace redes

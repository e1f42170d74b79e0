#include "FicherosPropuestos.h"

#include "plataforma/Sesion.h"

#include <optional>
#include <utility>

namespace redes {

namespace {

// En la sesión, como los valores que recuerdan los diálogos: sólo el hilo
// de interfaz los usa.
struct Propuesta {
    std::optional<FicherosPropuestos> ficheros;
};

std::optional<FicherosPropuestos>& Pendientes()
{
    return CSesion::Actual().Recordados<Propuesta>().ficheros;
}

} // namespace

CPropuestaFicheros::CPropuestaFicheros(FicherosPropuestos ficheros)
{
    Pendientes() = std::move(ficheros);
}

CPropuestaFicheros::~CPropuestaFicheros()
{
    Pendientes().reset();
}

bool TomarFicherosPropuestos(std::string& entrenamiento, std::string& verificacion)
{
    std::optional<FicherosPropuestos> propuestos = std::exchange(Pendientes(), std::nullopt);
    if (!propuestos)
        return false;
    entrenamiento = std::move(propuestos->entrenamiento);
    verificacion = std::move(propuestos->verificacion);
    return true;
}

} // namespace redes

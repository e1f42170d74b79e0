/*
 * Stores the list as numbered keys, File1 being the most recent, and goes over Maximo() slots both
 * when loading and when saving.
 */
#include "AlmacenRecientes.h"

#include "ConfiguracionUsuario.h"

namespace redes {

void CargarRecientes(const std::string& programa, ListaRecientes& lista)
{
    QSettings configuracion(ConfiguracionUsuario(programa));
    configuracion.beginGroup("Recent File List");
    std::vector<std::string> rutas;
    // A missing key reads as an empty text, which Fijar drops: with only File1 and File3 stored,
    // File3 becomes the second entry.
    for (std::size_t i = 1; i <= lista.Maximo(); ++i)
        rutas.push_back(configuracion.value(QString("File%1").arg(i)).toString().toStdString());
    lista.Fijar(rutas);
}

void GuardarRecientes(const std::string& programa, const ListaRecientes& lista)
{
    QSettings configuracion(ConfiguracionUsuario(programa));
    configuracion.beginGroup("Recent File List");
    // Going past the current size removes old keys: after shrinking from 4 entries to 2, File3 and
    // File4 are deleted.
    for (std::size_t i = 1; i <= lista.Maximo(); ++i) {
        const QString clave = QString("File%1").arg(i);
        if (i <= lista.Rutas().size())
            configuracion.setValue(clave, QString::fromStdString(lista.Rutas()[i - 1]));
        else
            configuracion.remove(clave);
    }
}

} // namespace redes

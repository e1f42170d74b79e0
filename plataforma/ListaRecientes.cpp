#include "ListaRecientes.h"

#include <algorithm>

namespace redes {

void ListaRecientes::Quitar(const std::string& ruta)
{
    m_rutas.erase(std::remove(m_rutas.begin(), m_rutas.end(), ruta), m_rutas.end());
}

void ListaRecientes::Anadir(const std::string& ruta)
{
    if (ruta.empty())
        return;
    Quitar(ruta);
    m_rutas.insert(m_rutas.begin(), ruta);
    if (m_rutas.size() > m_maximo)
        m_rutas.resize(m_maximo);
}

void ListaRecientes::Fijar(const std::vector<std::string>& rutas)
{
    m_rutas.clear();
    // Se añaden del más antiguo al más reciente para conservar el orden.
    for (auto it = rutas.rbegin(); it != rutas.rend(); ++it)
        Anadir(*it);
}

} // namespace redes

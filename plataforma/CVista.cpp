/*
 * Keeps a process-wide table from numeric handles to live views, guarded by one mutex. Each view
 * enters it on construction and leaves it on destruction, so Buscar gives nullptr for a handle
 * whose view is gone.
 */
#include "CVista.h"

#include "CDocumento.h"

#include <mutex>
#include <unordered_map>

namespace redes {

namespace {

std::mutex g_mutexRegistro;
std::unordered_map<HVista, CVista*> g_registro;
// Starts at 1 because handle 0 stands for no view.
HVista g_siguiente = 1;

} // namespace

CVista::CVista()
{
    std::lock_guard bloqueo(g_mutexRegistro);
    m_handle = g_siguiente++;
    g_registro.emplace(m_handle, this);
}

CVista::~CVista()
{
    if (m_pDocumento != nullptr)
        m_pDocumento->RemoveView(this);
    std::lock_guard bloqueo(g_mutexRegistro);
    g_registro.erase(m_handle);
}

CVista* CVista::Buscar(HVista handle)
{
    std::lock_guard bloqueo(g_mutexRegistro);
    const auto it = g_registro.find(handle);
    return it == g_registro.end() ? nullptr : it->second;
}

} // namespace redes

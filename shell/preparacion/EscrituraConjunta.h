#pragma once
// Varios ficheros escritos todos o ninguno: cada uno con la escritura
// segura; si uno falla, los ya escritos vuelven a como estaban (se borran
// los que no existían y se reescribe lo que tenían los demás).

#include <string>
#include <utility>
#include <vector>

namespace redes {

// Pares de ruta y bytes. Vacío si se escribieron todos; si no, el mensaje
// "No se ha podido escribir el fichero "ruta": razón.".
std::string EscribirTodosONinguno(const std::vector<std::pair<std::string, std::string>>& ficheros);

} // namespace redes

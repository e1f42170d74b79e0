#pragma once
// Un número con las cifras justas para volver a leerse igual (la forma más
// corta de ida y vuelta), con punto decimal sea cual sea la configuración
// regional: "0.05", "1e-07", "96.66666666666667". Los no finitos son "nan",
// "inf" y "-inf".

#include <string>

namespace redes {

std::string TextoExacto(double valor);

} // namespace redes

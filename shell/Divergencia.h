#pragma once
// Una ejecución diverge cuando una época deja los pesos o sus cifras en
// valores que no son números finitos. Los tres trabajadores hacen lo mismo:
// esa época no cuenta ni se registra, el documento se queda como tras la
// anterior (así se puede guardar y volver a abrir) y la ejecución acaba como
// si se hubiera detenido, tras este aviso.

#include <cstdint>
#include <string>

namespace redes {

struct DescripcionDivergencia {
    const char* noFinitos;  // lo que deja de ser finito: "los errores", "los pesos"
    const char* documento;  // "La red", "El mapa"
    bool sugerirFactor;     // el factor de aprendizaje lo eligió el usuario
};

std::string MensajeDivergencia(std::uint32_t epoca, const DescripcionDivergencia& descripcion);

} // namespace redes

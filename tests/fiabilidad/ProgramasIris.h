#pragma once
// Los tres programas reales en modo por lotes con una red sobre el
// «iris.txt» de la carpeta de trabajo: las opciones de «crear» (sin
// --salida) y su límite de épocas, bastantes para que una ejecución se
// pueda cortar a medias.

#include <cstdint>
#include <string>
#include <vector>

namespace redes {

struct ProgramaIris {
    const char* ruta;
    std::string nombre;
    std::vector<std::string> crear; // opciones de «crear» sin --salida
    std::uint32_t limite;
};

inline const std::vector<ProgramaIris>& ProgramasIris()
{
    static const std::vector<ProgramaIris> programas{
        {PROGRAMA_NODRA, "nodra",
         {"--datos", "iris.txt", "--verificacion", "iris.txt", "--filas", "6", "--columnas", "6", "--epocas", "300"},
         300},
        {PROGRAMA_VETRA, "vetra",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "12", "--epocas", "300"}, 300},
        {PROGRAMA_PELCA, "pelca",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "6", "--error-maximo", "0",
          "--momento", "0.5", "--epocas", "300"},
         300},
    };
    return programas;
}

} // namespace redes

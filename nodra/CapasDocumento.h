#pragma once
// Las capas de un mapa abierto, como las piden su ventana de capas y la orden
// imagen del modo por lotes: las etiquetas de lo publicado y lo demás de los
// pesos, que sólo se leen sin trabajador activo.

#include "CapaMapa.h"

#include <cstdint>
#include <optional>
#include <string>

namespace redes::nodra {

class CNodraDoc;

struct PeticionCapa {
    TipoCapa tipo = TipoCapa::Etiquetas;
    // Componente: k, desde 1.
    std::uint32_t componente = 1;
    // Aciertos: el fichero de datos; vacío, el de entrenamiento del mapa.
    std::string ficheroDatos;
};

// El fichero de los aciertos de la petición.
std::string FicheroDeAciertos(const CNodraDoc& doc, const PeticionCapa& peticion);

// La capa pedida, o nullopt con el motivo en error, un texto para el
// usuario: un componente que no existe, un fichero de datos que no se puede
// leer o que no tiene las entradas del mapa, un trabajador que aún corre.
// Los ficheros de datos se leen como los demás del mapa (con salidas
// deseadas si se creó con etiquetado o verificación).
std::optional<CapaMapa> CalcularCapa(const CNodraDoc& doc, const PeticionCapa& peticion, std::string& error);

} // namespace redes::nodra

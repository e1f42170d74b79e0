#pragma once
// Un fichero de datos de los programas con una parte de las muestras: las
// entradas (ya escaladas) y como salidas deseadas la clase en uno-de-N
// seguida de los objetivos. En ASCII lo encabezan comentarios con las clases
// y el escalado; en binario (nombre con ".bin" o ".ie3") va sólo la cabecera
// de dimensiones y los valores.

#include "Escalado.h"
#include "Muestras.h"

#include <string>
#include <vector>

namespace redes {

// Bytes del fichero, en la forma que pide su nombre.
std::string BytesConjuntoPreparado(const std::string& fichero, const Muestras& muestras,
                                   const std::vector<std::size_t>& filas, const Escalado& escalado);

// Si los bytes de un fichero de texto tienen una línea más larga que la que
// leen los programas (kMaximoLinea: un nombre o una clase enormes en un
// comentario), el mensaje; si no, vacío. Un binario no tiene líneas.
std::string LineaQueNoSeLeeria(const std::string& fichero, const std::string& bytes);

} // namespace redes

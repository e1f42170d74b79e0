#pragma once
// Lo que comparten los objetivos de fuzzing: una interfaz guionada que calla,
// la entrada escrita en un fichero propio del proceso y la comprobación de
// las propiedades, que aborta para que el fuzzer guarde la entrada.

#include <cstddef>
#include <cstdint>
#include <string>

namespace redes {

// Instala (la primera vez) la interfaz guionada con este hilo como hilo de
// interfaz, y olvida los mensajes y avisos de la entrada anterior.
void PrepararInterfaz();
// Mensajes mostrados desde la última preparación.
std::size_t MensajesMostrados();

// Escribe la entrada en un fichero temporal del proceso cuyo nombre acaba en
// extension (".txt", ".bin", ".pelca"...) y devuelve su ruta.
std::string FicheroEntrada(const std::uint8_t* datos, std::size_t tamano, const std::string& extension);

// Si no se cumple la propiedad, la describe en la salida de error y aborta.
void Exigir(bool cumple, const char* propiedad);

} // namespace redes

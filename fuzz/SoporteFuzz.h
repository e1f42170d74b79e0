#pragma once
// Lo que comparten los objetivos de fuzzing: una interfaz guionada que calla,
// la entrada escrita en un fichero propio del proceso y la comprobación de
// las propiedades, que aborta para que el fuzzer guarde la entrada.

#include "plataforma/Sesion.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace redes {

// La sesión de una entrada, abierta mientras se prueba: la interfaz guionada
// sin los mensajes de la entrada anterior y este hilo como el de interfaz.
// Nada de una entrada (valores recordados, avisos sin entregar) pasa a la
// siguiente.
CSesion SesionDeEntrada();
// Mensajes mostrados desde que se abrió la sesión de la entrada.
std::size_t MensajesMostrados();

// Escribe la entrada en un fichero temporal del proceso cuyo nombre acaba en
// extension (".txt", ".bin", ".pelca"...) y devuelve su ruta.
std::string FicheroEntrada(const std::uint8_t* datos, std::size_t tamano, const std::string& extension);

// Si no se cumple la propiedad, la describe en la salida de error y aborta.
void Exigir(bool cumple, const char* propiedad);

} // namespace redes

#pragma once
// Lo que una lectura o una sonda de un fichero de datos tiene que decir al
// usuario. El lector no habla con nadie: la orden que pidió la lectura lo
// muestra una vez (shell/MostrarInforme.h) y sigue con sus propios mensajes.

#include <string>
#include <vector>

namespace redes {

struct InformeLectura {
    bool valido = false;
    // Líneas cortas que se completaron con ceros, en el orden en que se vieron.
    std::vector<std::string> avisos;
    // Por qué no valió; vacío si el fallo no tiene motivo propio (un fichero
    // que no se puede abrir): lo dice quien llama con sus palabras.
    std::string motivo;
    // Un fichero ASCII sin ninguna línea de datos sólo se anota en la salida
    // de error, sin caja de mensaje.
    bool sinLineasDeDatos = false;
};

} // namespace redes

#pragma once
// Lo que pide la línea de órdenes de cada programa, antes de abrir ninguna
// ventana (sin pantalla no se puede):
//   PROGRAMA [--] [DOCUMENTO]        el programa de ventanas
//   PROGRAMA --lote ORDEN ...        el modo por lotes
//   PROGRAMA --help | --ayuda        el uso del modo por lotes
//   PROGRAMA --version               el nombre y la versión
// Cualquier otro argumento que empiece por '-' es un error de uso; un
// documento cuyo nombre empieza por '-' va tras "--".

#include "ProgramaLotes.h"

#include <functional>
#include <string>
#include <vector>

namespace redes {

struct Arranque {
    enum class Modo { Ventanas, Lotes, Version, ErrorDeUso };
    Modo modo = Modo::Ventanas;
    std::string documento; // con Ventanas; vacío sin documento
    std::string error;     // con ErrorDeUso
};

// Los argumentos que siguen al nombre del programa.
Arranque AnalizarArranque(const std::vector<std::string>& argumentos);

// Lo que el programa de ventanas necesita del entorno: con la plataforma de
// Qt sin fijar, o X11 o Wayland, una pantalla (DISPLAY o WAYLAND_DISPLAY).
// Las demás plataformas (la "offscreen" de las pruebas) no la piden.
struct EntornoPantalla {
    std::string plataforma; // QT_QPA_PLATFORM
    std::string display;
    std::string waylandDisplay;
};
bool FaltaPantalla(const EntornoPantalla& entorno);
EntornoPantalla EntornoActual();

// El documento que abrir, vacío si ninguno; devuelve el estado de salida.
using ArrancarVentanas = std::function<int(const std::string& documento)>;

// main() de los tres programas: el modo por lotes, la versión, los errores de
// uso y, si hay pantalla, las ventanas. Sin ventanas (nulo, un programa
// compilado sin ellas) lo que no es del modo por lotes muestra el uso.
int ArrancarPrograma(const ProgramaLotes& programa, int argc, char** argv, const ArrancarVentanas& ventanas);

} // namespace redes

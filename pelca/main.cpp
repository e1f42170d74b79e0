// pelca: la línea de órdenes decide (shell/lotes/ArranquePrograma.h): el
// modo por lotes, que no necesita pantalla, la versión o el programa de ventanas.

#include "LotesPelca.h"

#include "shell/lotes/ArranquePrograma.h"

#ifdef REDES_VENTANAS
#include "qt/DescripcionPelca.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

int main(int argc, char** argv)
{
#ifdef REDES_VENTANAS
    const redes::ArrancarVentanas ventanas = [argv](const std::string& documento) {
        return redes::EjecutarPrograma(argv[0], documento, redes::pelca::DescripcionPelca());
    };
#else
    const redes::ArrancarVentanas ventanas;
#endif
    return redes::ArrancarPrograma(redes::pelca::ProgramaLotesPelca(), argc, argv, ventanas);
}

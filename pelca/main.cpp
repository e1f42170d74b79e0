// pelca: el programa de ventanas; con "--lote" (o "--help", "--ayuda") el
// modo por lotes, que no necesita pantalla.

#include "LotesPelca.h"

#include <cstdio>
#include <cstring>

#ifdef REDES_VENTANAS
#include "qt/DescripcionPelca.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--lote") == 0 || std::strcmp(argv[1], "--help") == 0 ||
                     std::strcmp(argv[1], "--ayuda") == 0))
        return EjecutarLotesPelca(argc, argv);
#ifdef REDES_VENTANAS
    return EjecutarPrograma(argc, argv, DescripcionPelca());
#else
    std::fputs(UsoPelca().c_str(), stderr);
    return 2;
#endif
}

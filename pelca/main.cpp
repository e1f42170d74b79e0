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
        return redes::pelca::EjecutarLotesPelca(argc, argv);
#ifdef REDES_VENTANAS
    return redes::EjecutarPrograma(argc, argv, redes::pelca::DescripcionPelca());
#else
    std::fputs(redes::pelca::UsoPelca().c_str(), stderr);
    return 2;
#endif
}

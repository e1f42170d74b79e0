// vetra: red de funciones de base radial. Con "--lote" (o la ayuda) trabaja
// sin ventanas, también sin pantalla.

#include "LotesVetra.h"

#ifdef VETRA_VENTANAS
#include "qt/DescripcionVetra.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--lote") == 0 || std::strcmp(argv[1], "--help") == 0 ||
                     std::strcmp(argv[1], "--ayuda") == 0))
        return redes::vetra::EjecutarLotesVetra(argc, argv);
#ifdef VETRA_VENTANAS
    return redes::EjecutarPrograma(argc, argv, redes::vetra::DescripcionVetra());
#else
    std::fputs(redes::vetra::UsoVetra(), stderr);
    return 2;
#endif
}

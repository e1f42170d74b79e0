// vetra: red de funciones de base radial. Por ahora sólo el modo por lotes.

#include "LotesVetra.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--lote") == 0 || std::strcmp(argv[1], "--help") == 0 ||
                     std::strcmp(argv[1], "--ayuda") == 0))
        return EjecutarLotesVetra(argc, argv);
    std::fputs(UsoVetra(), stderr);
    return 2;
}

// nodra: por ahora sólo el modo por lotes; sin "--lote" muestra el uso.

#include "LotesNodra.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string primero = argv[1];
        if (primero == "--lote" || primero == "--help" || primero == "--ayuda")
            return EjecutarLotesNodra(argc, argv);
    }
    std::fputs(UsoNodra(), stderr);
    return 2;
}

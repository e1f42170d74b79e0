// pelca: por ahora sólo el modo por lotes; sin "--lote" muestra el uso.

#include "LotesPelca.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--lote") == 0 || std::strcmp(argv[1], "--help") == 0 ||
                     std::strcmp(argv[1], "--ayuda") == 0))
        return EjecutarLotesPelca(argc, argv);
    std::fputs(UsoPelca().c_str(), stderr);
    return 2;
}

// nodra: el modo por lotes con "--lote" (o la ayuda de uso), y si no, el
// programa de ventanas.

#include "LotesNodra.h"

#ifdef NODRA_VENTANAS
#include "qt/DescripcionNodra.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string primero = argv[1];
        if (primero == "--lote" || primero == "--help" || primero == "--ayuda")
            return redes::nodra::EjecutarLotesNodra(argc, argv);
    }
#ifdef NODRA_VENTANAS
    return redes::EjecutarPrograma(argc, argv, redes::nodra::DescripcionNodra());
#else
    std::fputs(redes::nodra::UsoNodra(), stderr);
    return 2;
#endif
}

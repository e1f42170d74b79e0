// vetra: con "--lote" (o "--help", "--ayuda") el modo por lotes, que no necesita
// pantalla; si no, el programa de ventanas.

#include "LotesVetra.h"

#ifdef REDES_VENTANAS
#include "qt/DescripcionVetra.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

int main(int argc, char** argv)
{
    const redes::ProgramaLotes& lotes = redes::vetra::ProgramaLotesVetra();
    if (redes::PideModoLotes(argc, argv))
        return redes::EjecutarLotes(lotes, argc, argv);
#ifdef REDES_VENTANAS
    return redes::EjecutarPrograma(argc, argv, redes::vetra::DescripcionVetra());
#else
    return redes::UsoSinVentanas(lotes);
#endif
}

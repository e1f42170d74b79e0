// pelca: con "--lote" (o "--help", "--ayuda") el modo por lotes, que no necesita
// pantalla; si no, el programa de ventanas.

#include "LotesPelca.h"

#ifdef REDES_VENTANAS
#include "qt/DescripcionPelca.h"
#include "shell/qt/EjecutarPrograma.h"
#endif

int main(int argc, char** argv)
{
    const redes::ProgramaLotes& lotes = redes::pelca::ProgramaLotesPelca();
    if (redes::PideModoLotes(argc, argv))
        return redes::EjecutarLotes(lotes, argc, argv);
#ifdef REDES_VENTANAS
    return redes::EjecutarPrograma(argc, argv, redes::pelca::DescripcionPelca());
#else
    return redes::UsoSinVentanas(lotes);
#endif
}

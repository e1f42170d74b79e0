// Comprobación de nodra de que un fichero sólo tiene entradas. El primer byte
// elige la forma del fichero y si se permiten salidas; el resto es el fichero.

#include "SoporteFuzz.h"

#include "common/CConjuntoDatos.h"

using namespace redes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    if (tamano == 0)
        return 0;
    const CSesion sesion = SesionDeEntrada();
    const bool binario = (datos[0] & 1) != 0;
    const bool salidasPermitidas = (datos[0] & 2) != 0;
    const std::string ruta = FicheroEntrada(datos + 1, tamano - 1, binario ? ".bin" : ".txt");
    CConjuntoDatos conjunto(false);
    const bool aceptado = conjunto.ComprobarSoloEntradas(ruta, salidasPermitidas).valido;
    Exigir(aceptado || !salidasPermitidas, "con salidas permitidas todo fichero pasa la comprobación");
    return 0;
}

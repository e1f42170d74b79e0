// Formas de archivo de una cadena, un vector y una matriz. El primer byte
// elige cuál; lo que se carga se guarda, se vuelve a cargar y debe guardarse
// igual.

#include "SoporteFuzz.h"

#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"
#include "plataforma/CArchivo.h"

#include <vector>

using namespace redes;

namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename Forma>
void ProbarForma(Bytes bytes)
{
    Forma cargada;
    try {
        CArchivo entrada(std::move(bytes));
        cargada.Serialize(entrada);
    } catch (const CExcepcionArchivo&) {
        return;
    }
    CArchivo guardado;
    cargada.Serialize(guardado);
    Forma recargada;
    CArchivo otraEntrada(guardado.Bytes());
    recargada.Serialize(otraEntrada);
    Exigir(otraEntrada.BytesRestantes() == 0, "lo guardado se carga entero");
    CArchivo otroGuardado;
    recargada.Serialize(otroGuardado);
    Exigir(otroGuardado.Bytes() == guardado.Bytes(), "guardar lo cargado es estable");
}

// La cadena no es una clase con Serialize: se le da la misma forma.
struct Cadena {
    std::string texto;
    void Serialize(CArchivo& ar)
    {
        if (ar.IsStoring())
            ar.EscribirCadena(texto);
        else
            texto = ar.LeerCadena();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    if (tamano == 0)
        return 0;
    Bytes bytes(datos + 1, datos + tamano);
    switch (datos[0] % 3) {
    case 0:
        ProbarForma<Cadena>(std::move(bytes));
        break;
    case 1:
        ProbarForma<CArrayReales>(std::move(bytes));
        break;
    default:
        ProbarForma<CMatrizReales>(std::move(bytes));
        break;
    }
    return 0;
}

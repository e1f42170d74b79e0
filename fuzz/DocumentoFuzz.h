#pragma once
// Carga de un documento desde un fichero hostil: un rechazo se explica y deja
// el documento como estaba; lo aceptado se guarda y se vuelve a cargar igual.
// El objetivo de cada programa sólo nombra su clase y su extensión.

#include "SoporteFuzz.h"

#include "plataforma/CArchivo.h"
#include "plataforma/CDocumento.h"

#include <vector>

namespace redes {

inline std::vector<std::uint8_t> Guardado(CDocumento& documento)
{
    CArchivo ar;
    documento.Serialize(ar);
    return ar.Bytes();
}

template <typename Documento>
void ProbarDocumento(const std::uint8_t* datos, std::size_t tamano, const std::string& extension)
{
    const CSesion sesion = SesionDeEntrada();
    const std::string ruta = FicheroEntrada(datos, tamano, extension);
    Documento documento;
    const std::vector<std::uint8_t> nuevo = Guardado(documento);
    if (!documento.OnOpenDocument(ruta)) {
        Exigir(MensajesMostrados() == 1, "un documento rechazado se explica con un mensaje");
        Exigir(Guardado(documento) == nuevo, "un documento rechazado queda como estaba");
        return;
    }
    const std::vector<std::uint8_t> guardado = Guardado(documento);
    Documento copia;
    CArchivo entrada(guardado);
    copia.Serialize(entrada);
    Exigir(Guardado(copia) == guardado, "guardar lo cargado es estable");
}

} // namespace redes

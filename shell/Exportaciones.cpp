/*
 * Asks for a path, lets its extension choose between binary and text content, writes it and
 * reports a failed write. The content callbacks run only once a path is accepted, and only the
 * chosen one is called, so cancelling builds nothing.
 */
#include "Exportaciones.h"

#include "plataforma/EscrituraSegura.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"

#include <algorithm>

namespace redes {

bool EsNombreBinario(const std::string& ruta)
{
    const std::size_t barra = ruta.find_last_of('/');
    const std::size_t punto = ruta.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/red.bin/pesos" has no extension.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra))
        return false;
    const std::string_view extension = std::string_view(ruta).substr(punto + 1);
    // The comparison is case-sensitive, so "pesos.BIN" counts as text.
    return extension == "ie3" || extension == "bin";
}

bool AvisarSiNoEscrito(bool escrito, const std::string& ruta, const std::string& error, std::string_view verbo)
{
    if (!escrito)
        MostrarMensaje("No se ha podido " + std::string(verbo) + " el fichero \"" + ruta + "\": " + error + ".");
    return escrito;
}

bool ExportarConDialogo(const PeticionFichero& peticion, const std::function<std::string()>& formaBinaria,
                        const std::function<std::string()>& formaTexto, std::string_view verbo)
{
    std::string ruta;
    if (!InterfazActual().PedirFichero(peticion, ruta))
        return false;
    std::string error;
    // An empty formaBinaria tests false, so a text-only export stays text even under a ".bin"
    // name.
    const bool escrito = formaBinaria && EsNombreBinario(ruta)
                             ? EscribirFicheroSeguro(ruta, std::string_view(formaBinaria()), error)
                             : GuardarTextoSeguro(ruta, formaTexto(), error);
    return AvisarSiNoEscrito(escrito, ruta, error, verbo);
}

std::string TextoHistorialErrores(const HistorialesCurvas& historiales, std::uint32_t epocas)
{
    std::string texto;
    // Each of the three arrays must hold at least epocas entries.
    for (std::uint32_t e = 0; e < epocas; ++e) {
        std::string linea = FormatoC("%u\t%7.6f\t%7.6f\t%7.4f\n", e, historiales.errorMaximo[e],
                                     historiales.errorTotal[e], historiales.aciertos[e]);
        // Tabs separate the columns, so decimal commas cannot be confused with them: 0.5 becomes
        // "0,500000".
        std::replace(linea.begin(), linea.end(), '.', ',');
        texto += linea;
    }
    return texto;
}

} // namespace redes

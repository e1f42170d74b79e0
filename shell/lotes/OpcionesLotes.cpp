/*
 * Turns the parsed options of a command into document work and its outcome into an exit state.
 * Missing or invalid options are reported through ErrorDeUso and end in SALIDA_USO, while a
 * document or an export that fails ends in SALIDA_FALLO. Creating and exporting first queue the
 * answers to the dialogs in the scripted interface and then run the document code that asks for
 * them, so both need the session that EjecutarLotes opens.
 */
#include "OpcionesLotes.h"

#include "EntrenamientoLotes.h"
#include "plataforma/CIntercambioDatos.h"
#include "plataforma/CDocumento.h"
#include "plataforma/Interfaz.h"

#include <cstdio>

namespace redes {

int ErrorDeUso(const CLineaOrdenes& linea, const std::string& error)
{
    // A line that was only parsed has no program; the error is still printed, with an empty name
    // and usage.
    const ProgramaLotes* programa = linea.Programa();
    const std::string nombre = programa != nullptr ? programa->nombre : std::string();
    const std::string uso = programa != nullptr ? programa->Uso() : std::string();
    std::fprintf(stderr, "%s: %s\n\n%s", nombre.c_str(), error.c_str(), uso.c_str());
    return SALIDA_USO;
}

std::optional<std::string> Obligatoria(const CLineaOrdenes& linea, const std::string& opcion)
{
    std::optional<std::string> valor = linea.Valor(opcion);
    // The state that ErrorDeUso returns is dropped here: the caller recognises the failure by
    // nullopt and returns SALIDA_USO itself, without a second message.
    if (!valor)
        ErrorDeUso(linea, "falta la opción " + opcion + " para " + linea.Orden());
    return valor;
}

bool LeerOpcionesEntrenamiento(const CLineaOrdenes& linea, OpcionesEntrenamientoLotes& opciones)
{
    const std::vector<std::string>& posicionales = linea.Posicionales();
    opciones.rutaGuardado = linea.Valor("--salida").value_or(posicionales.empty() ? std::string() : posicionales[0]);
    // An option that was not given leaves its field in opciones as the caller had it.
    if (const std::optional<std::string> valor = linea.Valor("--detener-tras")) {
        std::uint32_t epocas = 0;
        if (!LeerEnteroSinSigno(*valor, epocas) || epocas == 0) {
            ErrorDeUso(linea, "--detener-tras necesita un número entero mayor que 0: " + *valor);
            return false;
        }
        opciones.detenerTras = epocas;
    }
    if (const std::optional<std::string> valor = linea.Valor("--autoguardado")) {
        std::uint32_t segundos = 0;
        if (!LeerEnteroSinSigno(*valor, segundos)) {
            ErrorDeUso(linea, "--autoguardado necesita un número entero de segundos: " + *valor);
            return false;
        }
        opciones.autoguardado = std::chrono::seconds(segundos);
    }
    return true;
}

int CrearEnLotes(const CLineaOrdenes& linea, CDocumento& doc, const std::vector<OpcionCampo>& obligatorias,
                 const std::vector<OpcionCampo>& opcionales, const std::map<int, int>& marcas)
{
    const std::optional<std::string> salida = Obligatoria(linea, "--salida");
    if (!salida)
        return SALIDA_USO;
    // Keyed by dialog field. The optional ones are added last, so if both lists named the same
    // field the optional value would win.
    std::map<int, std::string> campos;
    for (const auto& [opcion, campo] : obligatorias) {
        const std::optional<std::string> valor = Obligatoria(linea, opcion);
        if (!valor)
            return SALIDA_USO;
        campos[campo] = *valor;
    }
    for (const auto& [opcion, campo] : opcionales)
        if (const std::optional<std::string> valor = linea.Valor(opcion))
            campos[campo] = *valor;
    // The answers have to be queued before the document is created, because creating it is what
    // asks for them.
    InterfazLotes().EncolarDialogo(ResponderCampos(campos, marcas));
    if (!CrearDocumentoLotes(doc))
        return SALIDA_FALLO;
    return GuardarDocumentoLotes(doc, *salida) ? SALIDA_BIEN : SALIDA_FALLO;
}

int ExportarEnLotes(const CLineaOrdenes& linea, CDocumento& doc, const std::function<std::string()>& noDisponible,
                    const std::function<bool()>& exportar)
{
    const std::optional<std::string> salida = Obligatoria(linea, "--fichero-salida");
    if (!salida)
        return SALIDA_USO;
    // at(0) relies on the command's definition asking for at least one positional argument, which
    // the parser has already enforced.
    if (!AbrirDocumentoLotes(doc, linea.Posicionales().at(0)))
        return SALIDA_FALLO;
    if (const std::string razon = noDisponible(); !razon.empty()) {
        MostrarMensaje(razon);
        return SALIDA_FALLO;
    }
    // The name is queued only once the export is known to be available, and before exportar() asks
    // for it.
    InterfazLotes().EncolarFichero(*salida);
    return exportar() ? SALIDA_BIEN : SALIDA_FALLO;
}

} // namespace redes

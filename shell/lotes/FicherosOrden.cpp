/*
 * Stops a batch command from writing an output over one of its inputs or over another output.
 * Outputs and inputs become FicheroNombrado entries that pair a path with the words used to name
 * it in messages. One check needs only the command line; the other needs a document whose data
 * file names can already be read. Both share the same comparison of outputs against inputs.
 */
#include "FicherosOrden.h"

#include "OpcionesLotes.h"
#include "ProgramaLotes.h"
#include "plataforma/Interfaz.h"
#include "plataforma/MismoFichero.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/preparacion/RepartoFicheros.h"

#include <optional>

namespace redes {

namespace {

// Un fichero de la orden: cómo se dio (la opción, el argumento), su nombre
// y, si lo nombra el documento, cuál.
struct FicheroNombrado {
    std::string como;
    std::string ruta;
    bool esElDocumento = false; // el primer argumento
    // Text added after the quoted path, with its own leading space; it stays empty for files given
    // on the command line.
    std::string deQuien = {};
};

std::string Texto(const FicheroNombrado& fichero)
{
    return fichero.como + " \"" + fichero.ruta + "\"" + fichero.deQuien;
}

std::vector<FicheroNombrado> Salidas(const FicherosOrden& ficheros, const CLineaOrdenes& linea)
{
    std::vector<FicheroNombrado> salidas;
    // Options absent from the command line add nothing, so the result holds just the outputs this
    // run asked for, in the order of ficheros.salidas.
    for (const std::string& opcion : ficheros.salidas)
        if (const std::optional<std::string> valor = linea.Valor(opcion))
            salidas.push_back({opcion, *valor});
    return salidas;
}

// La primera salida que es una de las entradas, dicha con el mensaje de
// siempre y una línea que nombra las dos; true si no hay ninguna.
bool NingunaSalidaSobreEntradas(const FicherosOrden& ficheros, const std::vector<FicheroNombrado>& salidas,
                                const std::vector<FicheroNombrado>& entradas)
{
    for (const FicheroNombrado& salida : salidas)
        for (const FicheroNombrado& entrada : entradas) {
            // The one permitted overlap: the option named in reescribeDocumento may write over the
            // first argument. That same option is still refused over any other input, and other
            // outputs are refused over the document.
            const bool reescritura = entrada.esElDocumento && salida.como == ficheros.reescribeDocumento;
            if (!reescritura && MismoFichero(salida.ruta, entrada.ruta)) {
                MostrarMensaje(MensajeSalidaSobreEntrada(salida.ruta));
                MostrarMensaje("detalle: " + Texto(salida) + " es el mismo fichero que " + Texto(entrada));
                return false;
            }
        }
    return true;
}

} // namespace

int ComprobarFicherosDeLaLinea(const FicherosOrden& ficheros, const CLineaOrdenes& linea)
{
    const std::vector<FicheroNombrado> salidas = Salidas(ficheros, linea);
    // Identical names are a usage error and are found by comparing text alone. With k below i each
    // pair is seen once: three outputs give (1,0), (2,0) and (2,1).
    for (std::size_t i = 0; i < salidas.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (salidas[i].ruta == salidas[k].ruta)
                return ErrorDeUso(linea, "dos ficheros de salida con el mismo nombre: " + salidas[i].ruta);

    std::vector<FicheroNombrado> entradas;
    const std::vector<std::string>& posicionales = linea.Posicionales();
    // Messages count arguments from 1, but it is index 0 that is marked as the document and so
    // qualifies for the rewrite exception.
    for (std::size_t i = 0; i < posicionales.size(); ++i)
        entradas.push_back({"el argumento " + std::to_string(i + 1), posicionales[i], i == 0});
    for (const std::string& opcion : ficheros.entradas)
        if (const std::optional<std::string> valor = linea.Valor(opcion))
            entradas.push_back({opcion, *valor});
    if (!NingunaSalidaSobreEntradas(ficheros, salidas, entradas))
        return SALIDA_FALLO;

    // This second pass catches two different names that lead to the same file, which the text
    // comparison above lets through. It ends in SALIDA_FALLO, not in a usage error.
    for (std::size_t i = 0; i < salidas.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (MismoFichero(salidas[i].ruta, salidas[k].ruta)) {
                MostrarMensaje("Las salidas " + Texto(salidas[k]) + " y " + Texto(salidas[i]) +
                               " son el mismo fichero: una borraría a la otra.");
                return SALIDA_FALLO;
            }
    return SALIDA_BIEN;
}

bool ComprobarDatosDelDocumento(const FicherosOrden& ficheros, const CLineaOrdenes& linea,
                                const CDocumentoEntrenable& doc, const std::string& ruta)
{
    // Completes the detail line, as in: el fichero de entrenamiento "datos.txt" del documento
    // "red.dat".
    const std::string delDocumento = " del documento \"" + ruta + "\"";
    std::vector<FicheroNombrado> datos;
    // A document may have no training or verification file; an empty name is left out of the
    // comparison. The false marks the entry as not being the document, so the rewrite option may
    // not write over it either.
    if (!doc.FicheroEntrenamiento().empty())
        datos.push_back({"el fichero de entrenamiento", doc.FicheroEntrenamiento(), false, delDocumento});
    if (!doc.FicheroVerificacion().empty())
        datos.push_back({"el fichero de verificación", doc.FicheroVerificacion(), false, delDocumento});
    // Returns true when there is no clash, whereas ComprobarFicherosDeLaLinea returns an exit
    // status. On a clash the messages have already been shown.
    return NingunaSalidaSobreEntradas(ficheros, Salidas(ficheros, linea), datos);
}

} // namespace redes

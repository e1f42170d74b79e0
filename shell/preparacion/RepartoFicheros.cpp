/*
 * Turns samples into the contents of the output files without writing any of them, and looks for
 * clashes between paths. RepartirFicheros splits, fits the scaling, applies it, builds the bytes
 * and checks them, and hands them over only when every step has succeeded. The path checks do not
 * depend on that work.
 */
#include "RepartoFicheros.h"

#include "ConjuntoPreparado.h"
#include "Particion.h"

#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "plataforma/MismoFichero.h"

namespace redes {

std::string RepartirFicheros(Muestras& muestras, const OpcionesReparto& opciones, FicherosRepartidos& repartidos)
{
    repartidos = {};
    const Particion particion =
        Partir(muestras.Cantidad(), muestras.claseDe, muestras.clases.size(), opciones.fraccion, opciones.semilla);
    // Few samples or a small fraction can round down to nothing: 1 sample at 1/3 gives 0.
    if (particion.verificacion.empty())
        return "Con " + std::to_string(muestras.Cantidad()) + " muestras no queda ninguna para la verificación.";
    // Fitted on the training indices only, so verification values do not influence it.
    // AplicarEscalado then works on muestras itself, so a later error returns with the samples
    // already scaled.
    const Escalado escalado = AjustarEscalado(muestras, particion.entrenamiento, opciones.escalado);
    if (std::string error = AplicarEscalado(escalado, muestras); !error.empty())
        return error;
    std::vector<std::pair<std::string, std::string>> ficheros;
    ficheros.emplace_back(opciones.entrenamiento,
                          BytesConjuntoPreparado(opciones.entrenamiento, muestras, particion.entrenamiento, escalado));
    ficheros.emplace_back(opciones.verificacion,
                          BytesConjuntoPreparado(opciones.verificacion, muestras, particion.verificacion, escalado));
    for (const auto& [ruta, bytes] : ficheros)
        if (std::string error = LineaQueNoSeLeeria(ruta, bytes); !error.empty())
            return error;
    if (!opciones.ficheroEscalado.empty()) {
        std::string bytes = TextoWindows(TextoEscalado(escalado));
        if (std::string error = ComprobarReleido(opciones.ficheroEscalado, bytes, escalado); !error.empty())
            return error;
        ficheros.emplace_back(opciones.ficheroEscalado, std::move(bytes));
    }
    // Reached only after every check: on an earlier error repartidos stays as it was reset at the
    // top, with no files and zero counts.
    repartidos.ficheros = std::move(ficheros);
    repartidos.entrenamiento = particion.entrenamiento.size();
    repartidos.verificacion = particion.verificacion.size();
    return {};
}

std::string ResumenReparto(const FicherosRepartidos& repartidos, const OpcionesReparto& opciones)
{
    std::string resumen = FormatoC("Entrenamiento: %zu muestras\nVerificación: %zu muestras\n",
                                   repartidos.entrenamiento, repartidos.verificacion);
    if (opciones.semilla)
        resumen += FormatoC("Semilla: %u\n", *opciones.semilla);
    return resumen;
}

const std::string* SalidaRepetida(const std::vector<std::string>& salidas)
{
    // Comparing each path only with earlier ones yields the later of a pair: for A, B, A the
    // result points at the third element. The pointer refers into salidas and lasts no longer than
    // that vector's contents.
    for (std::size_t i = 0; i < salidas.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (MismoFichero(salidas[i], salidas[k]))
                return &salidas[i];
    return nullptr;
}

const std::string* SalidaSobreEntrada(const std::vector<std::string>& salidas,
                                      const std::vector<std::string>& entradas)
{
    for (const std::string& salida : salidas)
        for (const std::string& entrada : entradas)
            if (MismoFichero(salida, entrada))
                return &salida;
    return nullptr;
}

std::string MensajeSalidaSobreEntrada(const std::string& salida)
{
    return "El fichero de salida \"" + salida + "\" es uno de los que se leen: se perderían sus datos.";
}

} // namespace redes

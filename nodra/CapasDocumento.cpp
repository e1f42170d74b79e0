/*
 * Turns a layer request on an open map into a computed layer or an error text. CalcularCapa serves
 * labels from the published snapshot and takes the other layers from the weights, which it can
 * obtain only while no worker is active. For hits it first has LeerDatosAciertos probe, check and
 * read the data file, then searches the winners in a temporary CEspacioMapa.
 */
#include "CapasDocumento.h"

#include "CNodraDoc.h"
#include "CalculoCapas.h"
#include "EspacioMapa.h"

#include "plataforma/FormatoC.h"

#include <new>

namespace redes::nodra {

namespace {

// El fichero ya leído y normalizado, o el motivo por el que no.
bool LeerDatosAciertos(const CNodraDoc& doc, const std::string& ruta, CConjuntoDatos& datos, std::string& error)
{
    DimensionesDatos dimensiones;
    std::string motivo;
    // Probing yields the dimensions before the full read, so a file that does not fit the map is
    // rejected early. A specific reason takes precedence over the general message.
    if (!datos.Sondear(ruta, dimensiones, motivo)) {
        error = !motivo.empty() ? motivo : FormatoC("No se ha podido abrir el fichero de datos \"%s\".", ruta.c_str());
        return false;
    }
    if (dimensiones.nEntradas != doc.Entradas()) {
        error = FormatoC("El fichero \"%s\" tiene %u entradas por muestra y el mapa, %u.", ruta.c_str(),
                         dimensiones.nEntradas, doc.Entradas());
        return false;
    }
    const InformeLectura informe = LeerDatosMapa(datos, ruta, doc.Entradas());
    if (!informe.valido) {
        error = !informe.motivo.empty() ? informe.motivo
                                        : FormatoC("No se han podido leer los datos de \"%s\".", ruta.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string FicheroDeAciertos(const CNodraDoc& doc, const PeticionCapa& peticion)
{
    return peticion.ficheroDatos.empty() ? doc.FicheroEntrenamiento() : peticion.ficheroDatos;
}

std::optional<CapaMapa> CalcularCapa(const CNodraDoc& doc, const PeticionCapa& peticion, std::string& error)
{
    const GeometriaMapa mapa{doc.Filas(), doc.Columnas()};
    // Handled before the weights are requested, so labels can be drawn even while the map is
    // training.
    if (peticion.tipo == TipoCapa::Etiquetas) {
        const InstantaneaEjecucion publicada = doc.Instantanea();
        return CapaEtiquetas(mapa, publicada.etiquetas, publicada.cifras.clases);
    }
    const CMatrizReales* pesos = doc.PesosSinTrabajador();
    if (pesos == nullptr) {
        error = "El mapa está entrenando: sus pesos se leen cuando acabe.";
        return std::nullopt;
    }
    try {
        switch (peticion.tipo) {
        case TipoCapa::UMatriz:
            return CapaUMatriz(mapa, *pesos);
        case TipoCapa::Componente:
            // Component 0 has to be rejected here, since CapaComponente subtracts 1 from an
            // unsigned number. With 5 weight columns, 1 to 5 pass and 0 and 6 do not.
            if (peticion.componente < 1 || peticion.componente > pesos->m_nColumnas) {
                error = FormatoC("No hay componente %u: los pesos de este mapa tienen %u componentes, del 1 al %u.",
                                 peticion.componente, pesos->m_nColumnas, pesos->m_nColumnas);
                return std::nullopt;
            }
            return CapaComponente(mapa, *pesos, peticion.componente);
        case TipoCapa::Aciertos: {
            CConjuntoDatos datos(doc.ConSalidas());
            if (!LeerDatosAciertos(doc, FicheroDeAciertos(doc, peticion), datos, error))
                return std::nullopt;
            // The space works on its own copy of the weights, so the search leaves the document's
            // matrix alone.
            CEspacioMapa espacio(mapa, *pesos);
            return CapaAciertos(mapa, espacio, datos);
        }
        case TipoCapa::Etiquetas:
            // Labels have already returned above; the case only completes the switch.
            break;
        }
    } catch (const std::bad_alloc&) {
        error = "No hay memoria suficiente para calcular la capa.";
    }
    return std::nullopt;
}

} // namespace redes::nodra

// Órdenes de etiquetado (global y por neuronas) y de verificación del mapa.

#include "CNodraDoc.h"
#include "CVerificacionDlg.h"
#include "EspacioMapa.h"
#include "IdentificadoresNodra.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/ComprobacionesFichero.h"
#include "shell/FiltrosFicheros.h"
#include "shell/MostrarInforme.h"

#include <new>

namespace redes::nodra {

// The caller owns the result and must check for null, which comes after the message has been
// shown. The weights are copied when it is built, so later changes to m_pesos don't reach it.
std::unique_ptr<CEspacioMapa> CNodraDoc::EspacioDelMapa(const std::string& sinMemoria) const
{
    try {
        return std::make_unique<CEspacioMapa>(GeometriaMapa{m_mapa.m_nFilas, m_mapa.m_nColumnas}, m_mapa.m_pesos);
    } catch (const std::bad_alloc&) {
        MostrarMensaje(sinMemoria);
        return nullptr;
    }
}

// The work sits in a separate method so that each of its early returns still comes back here to
// publish.
void CNodraDoc::Etiquetar(int idComando)
{
    EtiquetarConFichero(idComando);
    // Lo que haya cambiado, también antes de un error, es lo que se ve.
    PublicarContenido();
}

void CNodraDoc::EtiquetarConFichero(int idComando)
{
    std::string ruta;
    if (!InterfazActual().PedirFichero(AbrirDatos("Etiquetar NODRA"), ruta))
        return;
    CConjuntoDatos datos(true);
    std::uint32_t nEntradas = 0;
    std::uint32_t nSalidas = 0;
    // The dimensions are looked at before the samples are loaded, so a file that doesn't fit is
    // turned away with m_mapa untouched.
    if (!MostrarInforme(datos.Dimensiones(ruta, nEntradas, nSalidas))) {
        MostrarMensaje("Error en apertura del fichero de datos de etiquetado.");
        return;
    }
    if (nEntradas != m_mapa.m_nEntradas) {
        MostrarMensaje("Dimensiones incorrectas ");
        return;
    }
    if (!NombreGuardable(ruta))
        return;
    // The document changes from here on: if the read below fails, the new file name and class
    // count stay.
    m_mapa.m_ficheroEtiquetado = ruta;
    m_mapa.m_nClases = nSalidas;
    if (!MostrarInforme(LeerDatosMapa(datos, ruta, m_mapa.m_nEntradas))) {
        MostrarMensaje("Error en apertura del fichero de datos de etiquetado.");
        return;
    }
    const std::unique_ptr<CEspacioMapa> espacio = EspacioDelMapa("No hay memoria suficiente para etiquetar.");
    if (!espacio)
        return;
    // Published before the search starts, so the views already show the new file and class count
    // while it runs.
    PublicarContenido();
    FijarEstado("Etiquetando...");
    UpdateAllViews();
    // Las clases son las salidas de lo leído, que es lo que hay en memoria.
    EtiquetarDesde(*espacio, datos, datos.m_nSalidas, idComando == ID_NODRA_ETIQUETADO_NEURONAS);

    if (m_mapa.m_conVerificacion) {
        // The rate compares classes of the verification file with labels from the labelling file,
        // so it needs as many labelling outputs as the map has.
        if (m_mapa.m_nClases != m_mapa.m_nSalidas) {
            MostrarMensaje("Tasa de aciertos no aplicable: \ndDimensiones de etiquetado incompatibles.");
            return;
        }
        CConjuntoDatos verificacion(true);
        // The output count is compared only once the read has succeeded; before that it would say
        // nothing about this file.
        if (!MostrarInforme(LeerDatosMapa(verificacion, m_mapa.m_ficheroVerificacion, m_mapa.m_nEntradas)) ||
            verificacion.m_nSalidas != m_mapa.m_nClases) {
            MostrarMensaje("Error en apertura del fichero");
            return;
        }
        // Uses the same espacio as the labelling, so the weights are copied once for both. The
        // rate is a fraction: 45 hits in 60 samples store 0.75.
        m_mapa.m_tasaAciertos =
            TasaAciertos(ContarAciertos(*espacio, m_mapa.m_etiquetas.data(), verificacion, m_mapa.m_nClases),
                         verificacion.m_nMuestras);
    }
    m_mapa.m_etiquetado = true;
    PublicarContenido();
    FijarEstado("Etiquetado Finalizado");
    UpdateAllViews();
}

void CNodraDoc::OnVerificar()
{
    // Any one of the three flags is enough to go on.
    if (!m_mapa.m_etiquetado && !m_mapa.m_conEtiquetado && !m_mapa.m_conVerificacion)
        return;
    const PeticionFichero peticion{false, "", FiltroDatosMayuscula(), "Verificar NODRA"};
    CConjuntoDatos datos(true);
    std::string ruta;
    // A file that can't be probed or has other dimensions brings the dialog back, and cancelling
    // leaves the method. A failure in the full read after the loop ends the command instead of
    // asking again.
    for (;;) {
        if (!InterfazActual().PedirFichero(peticion, ruta))
            return;
        std::uint32_t nEntradas = 0;
        std::uint32_t nSalidas = 0;
        if (!MostrarInforme(datos.Dimensiones(ruta, nEntradas, nSalidas))) {
            MostrarMensaje("Error en el fichero ");
            continue;
        }
        // Outputs are checked against m_nClases, the count set by the labelling, because the
        // labels are indices into those classes.
        if (nEntradas != m_mapa.m_nEntradas || nSalidas != m_mapa.m_nClases) {
            MostrarMensaje("Error en las dimensiones de los datos");
            continue;
        }
        break;
    }
    if (!MostrarInforme(LeerDatosMapa(datos, ruta, m_mapa.m_nEntradas))) {
        MostrarMensaje("Error en apertura del fichero");
        return;
    }
    const std::unique_ptr<CEspacioMapa> espacio = EspacioDelMapa("No hay memoria suficiente para verificar.");
    if (!espacio)
        return;
    // The winners are searched once and serve both the hit count and the matrix, so the two agree.
    // The pointer isn't owned here: espacio has to live until the matrix is built.
    const std::uint32_t* ganadoras = espacio->Ganadoras(datos);
    const std::uint32_t aciertos = ContarAciertos(ganadoras, m_mapa.m_etiquetas.data(), datos, datos.m_nSalidas);
    // The results go to the dialog alone; the stored m_tasaAciertos isn't touched.
    CVerificacionDlg dlg;
    dlg.m_ficheroEntrenamiento = m_mapa.m_ficheroEntrenamiento;
    dlg.m_ficheroVerificacion = ruta;
    dlg.m_ficheroEtiquetado = m_mapa.m_ficheroEtiquetado;
    dlg.m_muestras = FormatoC("%u", datos.m_nMuestras);
    dlg.m_aciertos = CVerificacionDlg::LineaDeAciertos().porcentaje(aciertos, datos.m_nMuestras);
    dlg.m_matriz = MatrizConfusion(ganadoras, m_mapa.m_etiquetas.data(), datos, datos.m_nSalidas);
    dlg.DoModal();
}

} // namespace redes::nodra

/*
 * Fills one description record with the texts, menu entries, dialog data and callbacks that a
 * shared window shell needs to run as this program. Resources are loaded first, then the plain
 * data is set, and last the callbacks. No document or view exists when the function returns: the
 * shell creates them later through the lambdas.
 */
#include "DescripcionPelca.h"

#include "COndalView.h"
#include "FormasPelca.h"

#include "pelca/COndalDoc.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declara una función global: sólo se puede llamar fuera de
// cualquier espacio de nombres.
static void CargarRecursosPelca()
{
    Q_INIT_RESOURCE(pelca);
}

namespace redes::pelca {

DescripcionPrograma DescripcionPelca(const std::string& carpetaAyuda)
{
    // El icono vive en los recursos de la biblioteca estática: hay que cargarlos.
    CargarRecursosPelca();

    DescripcionPrograma d;
    d.nombre = "pelca";
    d.tituloPrincipal = "Perceptrón Multicapa";
    d.nombreDocumento = "Pelca ";
    d.filtroDocumento = "PELCA Files (*.pelca)";
    d.extension = "pelca";
    // Command ids come from the view's own enum, so menu and view name the same number. The & in a
    // text marks the keyboard mnemonic: "&historial" answers to H.
    d.archivoPrograma = {
        {COndalView::ID_GUARDAR_HISTORIAL, "Guardar &historial...",
         "Guarda en un fichero de texto el error y los aciertos de cada época entrenada", {}},
        {COndalView::ID_GUARDAR_PESOS, "Guardar &pesos...",
         "Guarda los pesos de la red en un fichero de texto o binario", {}},
    };
    d.tituloMenuPrograma = "&PELCA";
    d.menuPrograma = {
        {ID_ENTRENAR, "&Entrenar", "Entrena la red desde la época en que quedó", {}},
        {ID_DETENER_PELCA, "&Detener", "Detiene el entrenamiento tras la época en curso", {}},
        {COndalView::ID_VERIFICAR, "&Verificar...", "Prueba la red con un fichero de datos", {}},
    };
    d.cerrarTodas = {32777, "C&errar todas", "Cierra todos los documentos, preguntando si guardar cada uno", {}};
    d.temasAyuda = {32779, "&Temas de ayuda", "Muestra el manual de pelca", {}};
    d.dialogoCerrarTodas = {139, "Cerrar todas", "SI", "No", "Cancel", 1035, 1036, "pelca"};
    d.textoAcercaDe = "&Acerca de ondal...";
    d.tituloAcercaDe = "Acerca de PELCA...";
    d.lineaAcercaDe = "Aplicación PELCA. Versión 1.0";
    d.creditos = "Perceptrón con una capa oculta entrenado por retropropagación del error.";
    // The ":/" prefix makes this a path inside the Qt resources, so it resolves only once the
    // resource initialiser above has run.
    d.icono = ":/pelca/pelca.png";
    d.carpetaAyuda = carpetaAyuda;
    d.crearDocumento = [] { return std::make_unique<COndalDoc>(); };
    // The cast is unchecked: it holds because crearDocumento above makes a COndalDoc, so change
    // both lambdas together. The view comes back as a raw pointer, owned by no one in this
    // function.
    d.crearVista = [](CDocumentoEntrenable& documento) {
        return new COndalView(static_cast<COndalDoc&>(documento));
    };
    d.registrarFormas = RegistrarFormasPelca;
    d.prepararDatos = EntradaPrepararDatos();
    d.redConDatosPreparados = true;
    return d;
}

} // namespace redes::pelca

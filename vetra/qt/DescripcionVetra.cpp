/*
 * Fills in the description that the common window program works from: names, menus, help texts and
 * the functions that create the document and its view. Nothing is opened or created here; the
 * functions are stored for the shell to call later.
 */
#include "DescripcionVetra.h"

#include "CVetraView.h"
#include "FormasVetra.h"

#include "shell/ReglasControl.h"
#include "vetra/CVetraDoc.h"
#include "vetra/RecursosVetra.h"

namespace redes::vetra {

DescripcionPrograma DescripcionVetra()
{
    DescripcionPrograma d;
    d.nombre = "VETRA";
    d.tituloPrincipal = "VETRA";
    d.nombreDocumento = "VETRA ";
    d.filtroDocumento = "VETRA Files (*.vetra)";
    d.extension = "vetra";

    // CVetraView::OnComando handles these three ids and sends them to the document.
    d.archivoPrograma = {
        {ID_GUARDAR_HISTORIAL, "Guardar &Historial...", "Guarda el error y los aciertos de cada época en un fichero de texto", {}},
        {ID_GUARDAR_PESOS, "Guardar &pesos...", "Guarda los centros, las anchuras y los pesos de salida", {}},
        {},
        {ID_SALIDA_OCULTA, "Sali&da Capa Oculta...", "Guarda salida de la capa oculta", {}},
    };
    d.tituloMenuPrograma = "&VETRA";
    // The first two share their ids with the buttons of the view, so menu and button issue the
    // same command.
    d.menuPrograma = {
        {ID_ENTRENAR, "&Entrenar", "Entrena la red: agrupamiento de los centros y después la capa de salida", {}},
        {ID_DETENER, "&Detener", "Detiene el entrenamiento al acabar la iteración o la época en curso", {}},
        {ID_VERIFICAR, "&Verificación...", "Calcula la tasa de aciertos para un fichero de test", {}},
    };
    d.organizarIconos = true;
    d.cerrarTodas = {ID_CERRAR_TODAS, "Cerrar &todas", "Cierra todos los documentos; pregunta si guardar cada uno", {}};
    d.temasAyuda = {ID_TEMAS_AYUDA, "Temas de &Ayuda", "Muestra el manual de VETRA", {}};
    d.dialogoCerrarTodas = CVetraDoc::DialogoCerrarTodas();

    d.textoAcercaDe = "&Acerca de VETRA...";
    d.tituloAcercaDe = "Acerca de VETRA...";
    d.lineaAcercaDe = "Aplicación VETRA Versión 1.0";
    d.creditos = "Redes de funciones de base radial: agrupamiento de los centros de las unidades ocultas "
                 "y entrenamiento de la capa de salida lineal.";
    d.icono = ":/vetra/vetra.png";

    d.crearDocumento = [] { return std::make_unique<CVetraDoc>(); };
    // The cast relies on `crearDocumento` above producing only CVetraDoc objects; the two must
    // change together. The view is returned as a raw pointer, so whoever calls this takes charge
    // of it.
    d.crearVista = [](CDocumentoEntrenable& documento) -> CVistaFormulario* {
        return new CVetraView(static_cast<CVetraDoc&>(documento));
    };
    // Only the function is stored; the forms are registered when it is called.
    d.registrarFormas = RegistrarFormasVetra;
    d.prepararDatos = EntradaPrepararDatos();
    d.redConDatosPreparados = true;
    return d;
}

} // namespace redes::vetra

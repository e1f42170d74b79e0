/*
 * Builds the record that presents the program to the windowing shell: titles, file filter, menu
 * entries tied to command identifiers, and the hooks that create its document, view and dialogs.
 * Texts and identifiers are plain data copied into the record, while the document and view hooks
 * are lambdas that do nothing until they are called. The two hooks belong together, because the
 * view is built on the document type that the other one makes.
 */
#include "DescripcionNodra.h"

#include "CNodraView.h"
#include "FormasNodra.h"

#include "nodra/CNodraDoc.h"
#include "nodra/IdentificadoresNodra.h"

namespace redes::nodra {

namespace {

constexpr int ID_CERRAR_TODAS = 32787;
constexpr int ID_TEMAS_AYUDA = 32785;

} // namespace

DescripcionPrograma DescripcionNodra()
{
    DescripcionPrograma d;
    d.nombre = "nodra";
    d.tituloPrincipal = "nodra";
    d.nombreDocumento = "Nodra ";
    d.filtroDocumento = "NODRA Files (*.nodra)";
    d.extension = "nodra";
    d.archivoPrograma = {{ID_NODRA_GUARDAR_HISTORIAL, "Guardar &Historial...", "", {}},
                         {ID_NODRA_GUARDAR_PESOS, "Guardar &Pesos...", "", {}},
                         {},
                         {ID_NODRA_GUARDAR_SALIDA, "de Sa&lida...", "", {}}};
    d.tituloMenuPrograma = "&NODRA";
    // An entry with identifier 0 issues no command of its own; it carries its commands in the
    // nested list, as the labelling and filter groups do.
    d.menuPrograma = {
        {ID_NODRA_ENTRENAR, "&Entrenar", "Entrena NODRA", {}},
        {ID_NODRA_REENTRENAR, "&Reentrenar...", "", {}},
        {ID_NODRA_DETENER, "&Detener", "Detiene entrenamiento del NODRA", {}},
        {0,
         "&Etiquetado",
         "",
         {{ID_NODRA_ETIQUETADO_GLOBAL, "&Global...", "Etiquetado global", {}},
          {ID_NODRA_ETIQUETADO_NEURONAS, "Por &neuronas...", "Etiquetado por neuronas", {}}}},
        {ID_NODRA_VERIFICAR, "&Verificar...", "Verificación de NODRA entrenado.", {}},
        {0,
         "&Filtrar",
         "",
         {{ID_NODRA_FILTRO_POTENCIA, "&Potencia...", "", {}},
          {ID_NODRA_FILTRO_IDENTIDAD, "&Identidad...", "", {}}}},
    };
    d.verPrograma = {{ID_NODRA_VER_MAPA, "&Mapa",
                      "Muestra el mapa en capas: etiquetas, U-matriz, aciertos y componentes", {}}};
    d.organizarIconos = true;
    d.ordenesSinMenu = {
        {ID_IMPRIMIR, "&Imprimir...\tCtrl+P", "Imprime el mapa del documento activo", {}},
        {ID_PRESENTACION_PRELIMINAR, "&Presentación preliminar\tCtrl+Shift+P",
         "Muestra la página del mapa tal como se imprimirá", {}},
    };
    d.cerrarTodas = {ID_CERRAR_TODAS, "Cerrar &Todas", "Cierra todos los mapas abiertos", {}};
    d.temasAyuda = {ID_TEMAS_AYUDA, "Temas de &Ayuda", "Muestra el índice de la ayuda", {}};
    d.dialogoCerrarTodas = CNodraDoc::DialogoCerrarTodas();
    d.textoAcercaDe = "&Acerca de nodra...";
    d.tituloAcercaDe = "Acerca de nodra...";
    d.lineaAcercaDe = "Aplicación Nodra. Versión 1.0";
    d.creditos = "Mapa autoorganizado de Kohonen: entrenamiento, etiquetado,\nverificación y filtrado de ficheros de datos.";
    d.icono = ":/nodra/nodra.png";
    d.crearDocumento = [] { return std::make_unique<CNodraDoc>(); };
    // The cast is unchecked, so this hook may only be given documents made by crearDocumento;
    // another CDocumentoEntrenable type would be undefined behaviour.
    d.crearVista = [](CDocumentoEntrenable& documento) {
        return new CNodraView(static_cast<CNodraDoc&>(documento));
    };
    // The function itself is stored here, not its result, unlike EntradaPrepararDatos, which runs
    // while the record is being filled.
    d.registrarFormas = RegistrarFormasNodra;
    d.prepararDatos = EntradaPrepararDatos();
    d.redConDatosPreparados = true;
    return d;
}

} // namespace redes::nodra

/*
 * Carries out the batch orders by driving the same document a menu user would. An order on an
 * existing map opens it into a local CNodraDoc, checks that its state allows the operation, queues
 * in InterfazLotes the answers to the coming dialogs and file requests, and only then calls the
 * document method that uses them. That order matters, since the answers must be waiting when the
 * method asks. Results go to standard output or to a file, and each order function returns the
 * exit status. The table in ProgramaLotesNodra ties order names to these functions and fixes how
 * many positional arguments they can index.
 */
#include "LotesNodra.h"

#include "CNodraDoc.h"
#include "CVerificacionDlg.h"
#include "IdentificadoresNodra.h"
#include "OrdenImagenLotes.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/lotes/EntrenamientoLotes.h"
#include "shell/lotes/MatrizEnLotes.h"
#include "shell/lotes/OpcionesLotes.h"
#include "shell/lotes/OrdenPreparar.h"
#include "shell/lotes/OrdenResumen.h"

#include <cstdio>
#include <map>

namespace redes::nodra {

namespace {

const TextoUso kTextoUso{
    "Uso: nodra --lote ORDEN [ARGUMENTOS] [OPCIONES]\n"
    "\n",
    "\n"
    "Las salidas se escriben en binario cuando la extensión es \"ie3\" o \"bin\".\n"
    "Estado de salida: 0 bien, 1 comprobación o fichero rechazados, 2 uso incorrecto;\n"
    "129, 130 o 143 si SIGHUP, SIGINT o SIGTERM detuvieron el entrenamiento (el mapa\n"
    "queda guardado). \"nodra --lote ORDEN --help\" muestra el uso de una orden.\n"};

// Una sola de dos opciones excluyentes; nullopt (tras su error de uso) si no.
std::optional<std::string> UnaDeDos(const CLineaOrdenes& linea, const std::string& a, const std::string& b)
{
    // Equal answers mean that both options were given or neither was; the two cases share one
    // message.
    if (linea.Tiene(a) == linea.Tiene(b)) {
        ErrorDeUso(linea, linea.Orden() + " necesita " + a + " o " + b + ", no ambas");
        return std::nullopt;
    }
    return linea.Tiene(a) ? a : b;
}

// La orden del menú no está disponible en el estado del mapa.
int NoDisponible(const std::string& razon)
{
    // Returning the status along with the message lets a caller leave in one statement, before it
    // queues any answer.
    MostrarMensaje(razon);
    return SALIDA_FALLO;
}

bool Abrir(CNodraDoc& doc, const CLineaOrdenes& linea)
{
    // The map is the first positional argument; at(0) throws if it is absent, so an order that
    // calls this must require at least one in the table.
    return AbrirDocumentoLotes(doc, linea.Posicionales().at(0));
}

int Guardar(CNodraDoc& doc, const CLineaOrdenes& linea)
{
    // Without --salida the map is written back over the file it was opened from.
    const std::string destino = linea.Valor("--salida").value_or(linea.Posicionales().at(0));
    return GuardarDocumentoLotes(doc, destino) ? SALIDA_BIEN : SALIDA_FALLO;
}

int Crear(const CLineaOrdenes& linea)
{
    // "Entrenamiento con Verificación." se marca justo cuando se da su fichero.
    std::map<int, int> marcas;
    // Only boxes to be ticked enter the map; an option that was not given leaves its control out
    // instead of setting it to 0.
    if (linea.Tiene("--etiquetado"))
        marcas[IDC_CON_ETIQUETADO] = 1;
    if (linea.Tiene("--verificacion"))
        marcas[IDC_CON_VERIFICACION] = 1;
    if (linea.Tiene("--por-neuronas"))
        marcas[IDC_POR_NEURONAS] = 1;
    CNodraDoc doc;
    // Options are paired with the dialog controls they fill. The first list has the one the usage
    // text shows as required, the second those it shows in brackets.
    return CrearEnLotes(linea, doc, {{"--datos", IDC_FICHERO_DATOS}},
                        {{"--filas", IDC_FILAS},
                         {"--columnas", IDC_COLUMNAS},
                         {"--epocas", IDC_MAX_EPOCAS},
                         {"--verificacion", IDC_FICHERO_VERIFICACION}},
                        marcas);
}

int Entrenar(const CLineaOrdenes& linea)
{
    if (linea.Tiene("--continuar") && linea.Tiene("--reiniciar"))
        return ErrorDeUso(linea, "entrenar admite --continuar o --reiniciar, no ambas");
    OpcionesEntrenamientoLotes opciones;
    if (!LeerOpcionesEntrenamiento(linea, opciones))
        return SALIDA_USO;
    CNodraDoc doc;
    // The reservation of the save path comes first, and the short circuit means that a refusal
    // leaves the map unopened.
    if (!doc.ReservarParaLaOrden(opciones.rutaGuardado) || !Abrir(doc, linea))
        return SALIDA_FALLO;
    // The new limit is needed, and the two options are looked at, only when the map has already
    // used up its epochs.
    if (doc.Finalizado()) {
        const bool continuar = linea.Tiene("--continuar");
        if (!continuar && !linea.Tiene("--reiniciar"))
            return NoDisponible("el mapa ya ha alcanzado su límite de épocas");
        // The dereference rests on the check above: if --continuar is absent, --reiniciar is
        // present.
        const std::string limite = *linea.Valor(continuar ? "--continuar" : "--reiniciar");
        // The answer has to be queued before PreguntarContinuarReiniciar opens its dialog. It
        // fills in the limit and sets to 1 the control of the chosen option.
        InterfazLotes().EncolarDialogo(
            ResponderCampos({{IDC_NUEVO_LIMITE, limite}}, {{continuar ? IDC_CONTINUAR : IDC_REINICIAR, 1}}));
        // Resuelta antes de arrancar, para que --detener-tras cuente desde la
        // época con que empieza la ejecución (0 tras reiniciar).
        if (!doc.PreguntarContinuarReiniciar() || doc.Finalizado())
            return SALIDA_FALLO;
    }
    // El radio baja en uno por época hasta 0: el de cada época sale del de partida.
    const std::uint32_t epocaInicial = doc.EpocaActual();
    const std::uint32_t radioInicial = doc.Cifras().radio;
    // The document is captured by reference to read the history as it grows, but the starting
    // epoch and radius by copy, so the baseline stays fixed while training advances. History
    // entries count from 0: epoch 1 reads entry 0.
    opciones.resumenEpoca = [&doc, epocaInicial, radioInicial](std::uint32_t epoca) {
        const std::uint32_t bajadas = epoca - epocaInicial;
        // Comparing before subtracting keeps the unsigned result from wrapping. Starting at epoch
        // 10 with radius 3, epoch 12 has dropped 2 and shows radius 1; epoch 14 has dropped 4 and
        // shows 0.
        std::string resumen = "radio " + std::to_string(radioInicial > bajadas ? radioInicial - bajadas : 0);
        // Las épocas que se resumen ya están publicadas: su entrada, si la hay, también.
        if (doc.ConVerificacion() && epoca <= doc.LongitudHistorial())
            resumen += FormatoC("  aciertos %.2f%%", doc.HistorialAciertos(epoca - 1) * 100);
        return resumen;
    };
    // Training starts through the menu handler, and saving goes through Guardar, so --salida is
    // honoured; its exit status becomes the bool expected here.
    const ResultadoEntrenamientoLotes resultado =
        EntrenarEnLotes(doc, [&doc] { doc.OnEntrenar(); }, [&] { return Guardar(doc, linea) == SALIDA_BIEN; }, opciones);
    // Sin arrancar (un límite rechazado) o con un fallo del trabajador, el
    // fichero del mapa se queda como estaba.
    if (!resultado.arrancado || resultado.fallo)
        return SALIDA_FALLO;
    // A run stopped before the limit also gets here, so the figures are those of the epoch
    // actually reached; SalidaTrasEntrenar then picks the status.
    std::printf("Época: %u de %u\n", doc.EpocaActual(), doc.LimiteEpocas());
    std::printf("Estado: %s\n", doc.Estado().c_str());
    if (doc.ConVerificacion())
        std::printf("Aciertos: %7.6f%%\n", doc.Cifras().aciertos * 100);
    return SalidaTrasEntrenar(resultado);
}

int Etiquetar(const CLineaOrdenes& linea)
{
    const auto forma = UnaDeDos(linea, "--global", "--por-neuronas");
    if (!forma)
        return SALIDA_USO;
    // From here on the form is just a menu command, used both to ask whether it is enabled and to
    // run it.
    const int orden = *forma == "--global" ? ID_NODRA_ETIQUETADO_GLOBAL : ID_NODRA_ETIQUETADO_NEURONAS;
    CNodraDoc doc;
    if (!Abrir(doc, linea))
        return SALIDA_FALLO;
    if (!doc.ComandoHabilitado(orden))
        return NoDisponible("el mapa se creó sin etiquetado ni verificación: no se puede etiquetar");
    // This answers the file request that Etiquetar makes, so it must precede the call.
    InterfazLotes().EncolarFichero(linea.Posicionales().at(1));
    doc.Etiquetar(orden);
    // The outcome is read from the status text, so this literal must match the document's wording
    // exactly; if one changes alone, a good labelling would be reported as a failure.
    if (doc.Estado() != "Etiquetado Finalizado")
        return SALIDA_FALLO;
    if (doc.ConVerificacion())
        std::printf("Aciertos: %7.6f%%\n", doc.Cifras().aciertos * 100);
    // Reached only after a successful labelling; the failure paths above return without writing
    // the map.
    return Guardar(doc, linea);
}

int Verificar(const CLineaOrdenes& linea)
{
    CNodraDoc doc;
    if (!Abrir(doc, linea))
        return SALIDA_FALLO;
    if (!doc.ComandoHabilitado(ID_NODRA_VERIFICAR))
        return NoDisponible("el mapa no está entrenado y etiquetado: no se puede verificar");
    // Tells whether the results dialog ever appeared. If OnVerificar gives up earlier, the queued
    // function does not run and this stays false.
    bool mostrado = false;
    CMatrizConfusion matriz;
    InterfazLotes().EncolarFichero(linea.Posicionales().at(1));
    // Runs inside OnVerificar, when the dialog would be shown, and prints the fields from it. It
    // captures locals by reference, so it must be used before this function returns.
    InterfazLotes().EncolarDialogo([&mostrado, &matriz](CDialogo& dialogo) {
        // The reference cast throws std::bad_cast if a different dialog takes this answer.
        const auto& resultados = dynamic_cast<const CVerificacionDlg&>(dialogo);
        std::printf("Fichero de Entrenamiento: %s\n", resultados.m_ficheroEntrenamiento.c_str());
        std::printf("Fichero de Verificación: %s\n", resultados.m_ficheroVerificacion.c_str());
        std::printf("Fichero de Etiquetado: %s\n", resultados.m_ficheroEtiquetado.c_str());
        std::printf("Nº de Muestras: %s\n", resultados.m_muestras.c_str());
        std::printf("Aciertos: %s\n", resultados.m_aciertos.c_str());
        // Copied out because the matrix is needed after OnVerificar has finished with the dialog.
        matriz = resultados.m_matriz;
        mostrado = true;
        return IDOK;
    });
    doc.OnVerificar();
    if (!mostrado)
        return SALIDA_FALLO;
    return SalidaMatrizEnLotes(linea, matriz, CVerificacionDlg::LineaDeAciertos());
}

int Filtrar(const CLineaOrdenes& linea)
{
    const auto filtro = UnaDeDos(linea, "--identidad", "--potencia");
    // The output option is examined only if the filter choice was valid, so a single usage error
    // is reported; either failure leaves salida empty.
    const auto salida = filtro ? Obligatoria(linea, "--fichero-salida") : std::nullopt;
    if (!salida)
        return SALIDA_USO;
    const std::string& datos = linea.Posicionales().at(1);
    CNodraDoc doc;
    if (!Abrir(doc, linea))
        return SALIDA_FALLO;
    const bool identidad = *filtro == "--identidad";
    // The two filters open different dialogs: identity has one file field, while power has the
    // exponent and keeps its file in IDC_FICHERO_DATOS.
    InterfazLotes().EncolarDialogo(
        identidad ? ResponderCampos({{IDC_FICHERO_PETICION, datos}})
                  : ResponderCampos({{IDC_EXPONENTE, *linea.Valor("--potencia")}, {IDC_FICHERO_DATOS, datos}}));
    // Un fichero que no se pudo leer no tiene mensaje propio en el menú; un
    // campo que el diálogo rechazó, sí.
    if (!doc.Filtrar(identidad ? ID_NODRA_FILTRO_IDENTIDAD : ID_NODRA_FILTRO_POTENCIA))
        return FalloSiNadaDicho("no se han podido filtrar los datos de \"" + datos + "\"");
    // Queued only once the filter has worked, so that it answers the save request of
    // OnGuardarSalida and not an earlier one.
    InterfazLotes().EncolarFichero(*salida);
    return doc.OnGuardarSalida() ? SALIDA_BIEN : SALIDA_FALLO;
}

// Pesos e historial: abrir el mapa y exportar, si la orden está disponible.
int ExportarMapa(const CLineaOrdenes& linea, int idComando, const char* noDisponible,
                 bool (CNodraDoc::*orden)())
{
    CNodraDoc doc;
    // Both steps are lambdas because doc is still empty here and its state counts only once the
    // map is loaded. An empty string means that the command is available; otherwise the text is
    // the reason to report.
    return ExportarEnLotes(
        linea, doc, [&] { return doc.ComandoHabilitado(idComando) ? std::string() : std::string(noDisponible); },
        [&] { return (doc.*orden)(); });
}

int Pesos(const CLineaOrdenes& linea)
{
    return ExportarMapa(linea, ID_NODRA_GUARDAR_PESOS, "los pesos no se pueden exportar",
                        &CNodraDoc::OnGuardarPesos);
}

int Historial(const CLineaOrdenes& linea)
{
    return ExportarMapa(linea, ID_NODRA_GUARDAR_HISTORIAL,
                        "el mapa no tiene historial: no se ha entrenado con verificación",
                        &CNodraDoc::OnGuardarHistorial);
}

// Un mapa no mide errores; su tasa de aciertos, sólo con verificación.
std::optional<FilaResumen> FilaResumenNodra(const std::string& ruta)
{
    CNodraDoc doc;
    if (!AbrirDocumentoLotes(doc, ruta))
        return std::nullopt;
    // One snapshot supplies the epoch and the accuracy, so the row does not mix figures from
    // separate reads.
    const InstantaneaEjecucion publicada = doc.Instantanea();
    FilaResumen fila = FilaDeDocumento(ruta, publicada, doc.LimiteEpocas());
    // Inputs, then rows by columns: 4 inputs on a 5 by 8 map give "4-5x8".
    fila.estructura = FormatoC("%u-%ux%u", doc.Entradas(), doc.Filas(), doc.Columnas());
    // El documento no guarda el texto de estado: el de su última ejecución.
    fila.estado = EstadoSinTexto(publicada.epoca, publicada.epoca >= doc.LimiteEpocas(), "Entrenamiento Finalizado");
    // Before the first epoch there is no accuracy to show. The stored value is a fraction: 0.925
    // becomes 92.5.
    if (doc.ConVerificacion() && publicada.epoca > 0)
        fila.aciertos = publicada.cifras.aciertos * 100;
    return fila;
}

} // namespace

const ProgramaLotes& ProgramaLotesNodra()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In an entry, the number is the count of positional arguments: etiquetar has 2, read
    // as at(0) for the map and at(1) for the data. Options that carry a value and plain switches
    // go in separate lists: --potencia, read with Valor, is in the first, and --identidad, only
    // tested with Tiene, in the second.
    static const ProgramaLotes programa{"nodra", kTextoUso, {
        {"crear",
         0,
         {"--salida", "--datos", "--filas", "--columnas", "--epocas", "--verificacion"},
         {"--etiquetado", "--por-neuronas"},
         Crear,
         "crear --salida MAPA.nodra --datos FICHERO\n"
         "        [--filas 5] [--columnas 8] [--epocas 60]\n"
         "        [--etiquetado] [--verificacion FICHERO] [--por-neuronas]\n"
         "      Crea un mapa nuevo con pesos al azar y lo guarda.\n",
         false,
         {.entradas = {"--datos", "--verificacion"}, .salidas = {"--salida"}}},
        {"entrenar",
         1,
         {"--continuar", "--reiniciar", "--detener-tras", "--salida", "--autoguardado"},
         {},
         Entrenar,
         "entrenar MAPA.nodra [--continuar L | --reiniciar L] [--detener-tras K] [--salida OTRO.nodra]\n"
         "         [--autoguardado SEGUNDOS]\n"
         "      Entrena hasta el límite de épocas o hasta la parada; un mapa ya\n"
         "      finalizado necesita --continuar o --reiniciar con el nuevo límite.\n",
         false,
         kFicherosGuardarDocumento},
        {"etiquetar", 2, {"--salida"}, {"--global", "--por-neuronas"}, Etiquetar,
         "etiquetar MAPA.nodra (--global | --por-neuronas) FICHERO [--salida OTRO.nodra]\n", false,
         // Con verificación, la tasa de aciertos lee el fichero de verificación del mapa.
         kFicherosGuardarDocumento},
        OrdenVerificar("MAPA.nodra", Verificar),
        {"filtrar", 2, {"--potencia", "--fichero-salida"}, {"--identidad"}, Filtrar,
         "filtrar MAPA.nodra (--identidad | --potencia K) FICHERO --fichero-salida SALIDA\n", false,
         // Las entradas del fichero se comparan con las del de entrenamiento del mapa.
         {.salidas = {"--fichero-salida"}, .leeDatosDelDocumento = true}},
        {"pesos", 1, {"--fichero-salida"}, {}, Pesos, "pesos MAPA.nodra --fichero-salida SALIDA\n", false,
         kFicherosExportar},
        {"historial", 1, {"--fichero-salida"}, {}, Historial, "historial MAPA.nodra --fichero-salida SALIDA\n",
         false, kFicherosExportar},
        OrdenImagen(),
        OrdenPreparar(),
        OrdenResumen({"MAPA.nodra", {}, FilaResumenNodra}),
    }};
    return programa;
}

} // namespace redes::nodra

/*
 * Runs the vetra commands from the command line by driving a CVetraDoc as the menus would. The
 * table in ProgramaLotesVetra ties each order word to a handler, which opens the document, checks
 * that the command is available, calls it and turns the outcome into an exit status. Where a
 * command asks through dialogs, the handler queues the answers first, since the command takes them
 * while it runs. Each handler builds its own document, so no network state passes from one order
 * to the next.
 */
#include "LotesVetra.h"

#include "CResultadosVerificacionDlg.h"
#include "CVetraDoc.h"
#include "RecursosVetra.h"
#include "plataforma/CIntercambioDatos.h"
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
#include <optional>

namespace redes::vetra {

namespace {

const TextoUso kTextoUso{
    "Uso: vetra --lote ORDEN [ARGUMENTOS] [OPCIONES]\n"
    "\n"
    "Órdenes:\n",
    "\n"
    "Los mensajes salen por la salida de error como \"vetra: TEXTO\". Estado de\n"
    "salida: 0 si la orden hizo su trabajo, 1 si una comprobación o un fichero\n"
    "la rechazó, 2 si la orden está mal escrita; 129, 130 o 143 si SIGHUP, SIGINT\n"
    "o SIGTERM detuvieron el entrenamiento (la red queda guardada).\n"
    "\"vetra --lote ORDEN --help\" muestra el uso de una orden.\n"};

// Abre el documento y comprueba que la orden está disponible en su estado,
// como lo está (o no) en el menú.
bool AbrirDisponible(CVetraDoc& doc, const std::string& ruta, bool (CVetraDoc::*disponible)() const,
                     const char* rechazo)
{
    // The rejection text is shown only for a document that opened but is in the wrong state; a
    // failed opening returns without adding it.
    if (!AbrirDocumentoLotes(doc, ruta))
        return false;
    if ((doc.*disponible)())
        return true;
    MostrarMensaje(rechazo);
    return false;
}

// Each option is paired with the identifier of the control it stands for in dialog 130, with the
// file fields in one list and the numeric fields in the other.
int Crear(const CLineaOrdenes& linea)
{
    CVetraDoc doc;
    return CrearEnLotes(linea, doc,
                        {{"--entrenamiento", IDC_FICHERO_ENTRENAMIENTO}, {"--verificacion", IDC_FICHERO_VERIFICACION}},
                        {{"--ocultas", IDC_OCULTAS}, {"--epocas", IDC_EPOCAS}, {"--aprendizaje", IDC_APRENDIZAJE}});
}

// Medidas de la época dada (1 la primera), para el progreso y el resumen;
// la época ya está publicada, y su entrada del historial con ella.
std::string MedidasEpoca(const CVetraDoc& doc, std::uint32_t epoca, const char* formato)
{
    // Epochs count from 1 and the arrays from 0, so epoch 3 reads index 2. Epoch 0 would wrap the
    // unsigned index, and an epoch beyond the published length has no entry, so both give an empty
    // string.
    if (epoca == 0 || epoca > doc.LongitudHistorial())
        return {};
    const HistorialesCurvas historiales = doc.Historiales();
    // The format must hold three floating-point conversions in this order: maximum error, total
    // error, hits.
    return FormatoC(formato, historiales.errorMaximo[epoca - 1], historiales.errorTotal[epoca - 1],
                    historiales.aciertos[epoca - 1]);
}

// Wrong options end with SALIDA_USO before a document exists; a failure to reserve, open, train or
// save ends with SALIDA_FALLO, and the final figures are printed only after a successful save.
int Entrenar(const CLineaOrdenes& linea)
{
    OpcionesEntrenamientoLotes opciones;
    if (!LeerOpcionesEntrenamiento(linea, opciones))
        return SALIDA_USO;
    const std::string& ruta = linea.Posicionales()[0];
    CVetraDoc doc;
    // The order of the two conditions matters: the save path is reserved before the network is
    // opened, so a path that cannot be reserved ends the order before any training is done.
    if (!doc.ReservarParaLaOrden(opciones.rutaGuardado) ||
        !AbrirDisponible(doc, ruta, &CVetraDoc::OnUpdateEntrenar, "La red ya ha alcanzado su límite de épocas."))
        return SALIDA_FALLO;
    // The callback keeps a reference to doc, so it may be called only while doc is alive.
    opciones.resumenEpoca = [&doc](std::uint32_t epoca) {
        return MedidasEpoca(doc, epoca, "error máximo %f  error total %f  aciertos %.4f%%");
    };
    // Starting and saving are passed as callbacks, and the result reports both a worker failure
    // and whether the save succeeded.
    const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(
        doc, [&doc] { doc.OnEntrenar(); }, [&] { return GuardarDocumentoLotes(doc, opciones.rutaGuardado); }, opciones);
    // Un fallo del trabajador deja el documento como estaba: no se guarda.
    if (resultado.fallo || !resultado.guardado)
        return SALIDA_FALLO;
    std::printf("Iteración: %u\nÉpoca: %u/%u\n", doc.Cifras().iteraciones, doc.EpocaActual(), doc.LimiteEpocas());
    // The text is already formatted and contains a literal percent sign, so it goes out through
    // fputs; printf would take that sign for a conversion. With no epoch trained the text is empty
    // and nothing is printed.
    std::fputs(MedidasEpoca(doc, doc.EpocaActual(), "Error máximo: %f\nError total: %f\nAciertos: %.4f%%\n").c_str(),
               stdout);
    std::printf("ESTADO: %s\n", doc.Estado().c_str());
    // The status depends on the result because a signal can cut training short and still leave a
    // saved network, which has its own exit codes.
    return SalidaTrasEntrenar(resultado);
}

// Queues two answers in the order the command shows its dialogs: first the file request, then the
// results. The matrix leaves through the second answer and is handed on once OnVerificar has
// succeeded.
int Verificar(const CLineaOrdenes& linea)
{
    CVetraDoc doc;
    if (!AbrirDisponible(doc, linea.Posicionales()[0], &CVetraDoc::OnUpdateVerificar,
                         "La capa oculta de la red no está entrenada."))
        return SALIDA_FALLO;
    InterfazLotes().EncolarDialogo(ResponderCampos({{IDC_FICHERO_PETICION, linea.Posicionales()[1]}}));
    // Los resultados se escriben cuando la orden muestra su diálogo; si el
    // fichero se rechaza, la petición no se repite y esta respuesta la cancela.
    CMatrizConfusion matriz;
    // The answer writes to matriz by reference while OnVerificar runs, so matriz must be declared
    // outside and outlive that call.
    InterfazLotes().EncolarDialogo([&matriz](CDialogo& dialogo) {
        const auto* resultados = dynamic_cast<CResultadosVerificacionDlg*>(&dialogo);
        // The cast tells the two possible dialogs apart: a null pointer means that something other
        // than the results has been shown.
        if (resultados == nullptr)
            return IDCANCEL;
        std::printf("%s\nNúmero de muestras: %s\nError máximo: %s\nError total: %s\nAciertos: %s\n",
                    resultados->m_fichero.c_str(), resultados->m_muestras.c_str(),
                    resultados->m_errorMaximo.c_str(), resultados->m_errorTotal.c_str(),
                    resultados->m_tasaAciertos.c_str());
        // Copied out because the matrix is needed after OnVerificar returns, when the dialog can
        // no longer be relied on.
        matriz = resultados->m_matriz;
        return IDOK;
    });
    if (!doc.OnVerificar())
        return SALIDA_FALLO;
    return SalidaMatrizEnLotes(linea, matriz, CResultadosVerificacionDlg::LineaDeAciertos());
}

int CapaOculta(const CLineaOrdenes& linea)
{
    // Checked before opening the document, so a missing option counts as a badly written order and
    // not as a failed one.
    const auto salida = Obligatoria(linea, "--fichero-salida");
    if (!salida)
        return SALIDA_USO;
    CVetraDoc doc;
    if (!AbrirDisponible(doc, linea.Posicionales()[0], &CVetraDoc::OnUpdateSalidaOculta,
                         "La capa oculta de la red no está entrenada."))
        return SALIDA_FALLO;
    // One answer fills both fields, the data file and the output file, because they belong to the
    // same dialog.
    InterfazLotes().EncolarDialogo(
        ResponderCampos({{IDC_FICHERO_DATOS, linea.Posicionales()[1]}, {IDC_FICHERO_SALIDA, *salida}}));
    return doc.OnSalidaOculta() ? SALIDA_BIEN : SALIDA_FALLO;
}

// Exportación con un diálogo de guardar: el nombre viene de --fichero-salida.
int Exportar(const CLineaOrdenes& linea, bool (CVetraDoc::*disponible)() const, const char* rechazo,
             bool (CVetraDoc::*exportar)())
{
    CVetraDoc doc;
    // Availability travels as text: an empty string when the predicate holds, otherwise the
    // rejection message given by the caller.
    return ExportarEnLotes(
        linea, doc, [&] { return (doc.*disponible)() ? std::string() : std::string(rechazo); },
        [&] { return (doc.*exportar)(); });
}

// Gives an empty optional when the document cannot be opened, so one bad file yields no row
// instead of a partly filled one.
std::optional<FilaResumen> FilaResumenVetra(const std::string& ruta)
{
    CVetraDoc doc;
    if (!AbrirDocumentoLotes(doc, ruta))
        return std::nullopt;
    // The row, its state and its last-epoch figures come from this single snapshot, so they
    // describe the same epoch.
    const InstantaneaEjecucion publicada = doc.Instantanea();
    FilaResumen fila = FilaDeDocumento(ruta, publicada, doc.LimiteEpocas());
    // Inputs, hidden units and outputs, so 4, 120 and 3 read as 4-120-3.
    fila.estructura = FormatoC("%u-%u-%u", doc.Entradas(), doc.Ocultas(), doc.Salidas());
    fila.factores = {doc.FactorAprendizaje()};
    // El documento no guarda el texto de estado: el de su última ejecución.
    fila.estado = EstadoSinTexto(publicada.epoca, publicada.finalizado || publicada.epoca >= doc.LimiteEpocas(),
                                 "Entrenamiento finalizado");
    CifrasDeLaUltimaEpoca(publicada, fila);
    return fila;
}

} // namespace

const ProgramaLotes& ProgramaLotesVetra()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The number after each order name is its count of positional arguments, and the
    // handlers index Posicionales() without checking it: entrenar declares 1 and reads [0],
    // capa-oculta declares 2 and reads [0] and [1]. Change both sides together.
    static const ProgramaLotes programa{"vetra", kTextoUso, {
        {"crear", 0, {"--salida", "--entrenamiento", "--verificacion", "--ocultas", "--epocas", "--aprendizaje"}, {},
         Crear,
         "crear --salida RED.vetra --entrenamiento FICHERO --verificacion FICHERO\n"
         "        [--ocultas 120] [--epocas 60] [--aprendizaje 0.1]\n",
         false,
         {.entradas = {"--entrenamiento", "--verificacion"}, .salidas = {"--salida"}}},
        {"entrenar", 1, {"--detener-tras", "--salida", "--autoguardado"}, {}, Entrenar,
         "entrenar RED.vetra [--detener-tras K] [--salida OTRA.vetra] [--autoguardado SEGUNDOS]\n", false,
         kFicherosGuardarDocumento},
        OrdenVerificar("RED.vetra", Verificar),
        {"capa-oculta", 2, {"--fichero-salida"}, {}, CapaOculta,
         "capa-oculta RED.vetra FICHERO --fichero-salida SALIDA\n", false, kFicherosExportar},
        {"pesos", 1, {"--fichero-salida"}, {},
         [](const CLineaOrdenes& linea) {
             return Exportar(linea, &CVetraDoc::OnUpdateGuardarPesos, "", &CVetraDoc::OnGuardarPesos);
         },
         "pesos RED.vetra --fichero-salida SALIDA\n", false, kFicherosExportar},
        {"historial", 1, {"--fichero-salida"}, {},
         [](const CLineaOrdenes& linea) {
             return Exportar(linea, &CVetraDoc::OnUpdateGuardarHistorial,
                             "La red no tiene ninguna época entrenada.", &CVetraDoc::OnGuardarHistorial);
         },
         "historial RED.vetra --fichero-salida SALIDA\n", false, kFicherosExportar},
        OrdenPreparar(),
        OrdenResumen({"RED.vetra", {"aprendizaje"}, FilaResumenVetra}),
    }};
    return programa;
}

} // namespace redes::vetra

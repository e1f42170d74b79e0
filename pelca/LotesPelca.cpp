/*
 * Carries out pelca's orders without a window. A static table links each order to its handler, and
 * each handler works on a COndalDoc of its own, so no state passes from one order to the next
 * except through files. Handlers drive the document through its On... methods and turn the outcome
 * into an exit status. Where a method would open dialogs, the answers are queued or mapped to
 * control identifiers beforehand, so that setup has to come before the call.
 */
#include "LotesPelca.h"

#include "CDatosEntrenamientoDlg.h"
#include "COndalDoc.h"
#include "CResultadosVerificacionDlg.h"
#include "CVerificarRedDlg.h"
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
#include <functional>

namespace redes::pelca {

namespace {

using Dlg = CDatosEntrenamientoDlg;

// Pairs each option with the dialog control that receives its value: files in the first list,
// network and training parameters in the second. A new option needs an entry here, in the order's
// table row and in its usage text.
int Crear(const CLineaOrdenes& linea)
{
    COndalDoc doc;
    return CrearEnLotes(linea, doc,
                        {{"--entrenamiento", Dlg::IDC_FICHERO_ENTRENAMIENTO},
                         {"--verificacion", Dlg::IDC_FICHERO_VERIFICACION}},
                        {{"--ocultas", Dlg::IDC_OCULTAS},
                         {"--error-maximo", Dlg::IDC_ERROR_MAXIMO},
                         {"--epocas", Dlg::IDC_MAX_EPOCAS},
                         {"--aprendizaje", Dlg::IDC_FACTOR_APRENDIZAJE},
                         {"--momento", Dlg::IDC_FACTOR_MOMENTO}});
}

// Lo que la vista muestra de una época (1 la primera).
std::string ResumenEpoca(const COndalDoc& doc, std::uint32_t epoca)
{
    // La época ya está publicada, y su entrada de la historia con ella.
    const std::uint32_t i = epoca - 1;
    // Epochs count from 1 and the history from 0: epoch 1 reads entry 0, epoch 100 entry 99. Epoch
    // 0 must not be passed, since the unsigned index would wrap to 4294967295.
    const HistorialesCurvas historia = doc.Historiales();
    return FormatoC("error máximo %f  aciertos %7.4f%%  error total %f", historia.errorMaximo[i],
                    historia.aciertos[i], historia.errorTotal[i]);
}

// State, epoch and figures come from a single snapshot, so they belong together. With 0 epochs
// only the first two lines are printed, as there is no epoch to give figures for.
void EscribirEstadoFinal(const COndalDoc& doc)
{
    const InstantaneaEjecucion publicada = doc.Instantanea();
    const std::uint32_t n = publicada.epoca;
    std::printf("ESTADO: %s\n", publicada.estado.c_str());
    std::printf("EPOCA: %u / %u\n", n, doc.LimiteEpocas());
    if (n == 0)
        return;
    std::printf("Error Máximo: %s\n", FormatoC("%f", publicada.cifras.errorMaximo).c_str());
    std::printf("Aciertos: %s\n", FormatoC("%7.4f%%", publicada.cifras.aciertos).c_str());
    std::printf("Error Total: %s\n", FormatoC("%f", publicada.cifras.errorTotal).c_str());
}

int Entrenar(const CLineaOrdenes& linea)
{
    OpcionesEntrenamientoLotes opciones;
    if (!LeerOpcionesEntrenamiento(linea, opciones))
        return SALIDA_USO;
    const std::string ruta = linea.Posicionales()[0];
    COndalDoc doc;
    // The order matters: the save path is reserved first, and if that fails the short circuit
    // leaves the document unopened.
    if (!doc.ReservarParaLaOrden(opciones.rutaGuardado) || !AbrirDocumentoLotes(doc, ruta))
        return SALIDA_FALLO;
    // Lo que el menú no permitiría: Entrenar no está disponible.
    if (!doc.OnUpdateEntrenar()) {
        MostrarMensaje(doc.Finalizado() ? "la red ya ha alcanzado su objetivo de error"
                                        : "la red ya ha alcanzado su límite de épocas");
        return SALIDA_FALLO;
    }
    opciones.alTerminar = [] { MostrarMensaje("Terminado entrenamiento"); };
    // Both this callback and the ones passed below hold doc by reference, so they must not be
    // called after this function returns.
    opciones.resumenEpoca = [&doc](std::uint32_t epoca) { return ResumenEpoca(doc, epoca); };
    const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(
        doc, [&doc] { doc.OnEntrenar(); }, [&] { return GuardarDocumentoLotes(doc, opciones.rutaGuardado); },
        opciones);
    // A failed save counts as a failed order even when the training itself went well, and then no
    // final state is printed.
    if (resultado.fallo || !resultado.guardado)
        return SALIDA_FALLO;
    EscribirEstadoFinal(doc);
    return SalidaTrasEntrenar(resultado);
}

int Verificar(const CLineaOrdenes& linea)
{
    COndalDoc doc;
    if (!AbrirDocumentoLotes(doc, linea.Posicionales()[0]))
        return SALIDA_FALLO;
    bool verificado = false;
    CMatrizConfusion matriz;
    // Answers are queued in the order the dialogs appear: first the data file, taken from the
    // second positional argument, then whatever dialog follows.
    InterfazLotes().EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, linea.Posicionales()[1]}}));
    // Si el diálogo del fichero vuelve a salir tras un error, no se responde.
    InterfazLotes().EncolarDialogo([&verificado, &matriz](CDialogo& dialogo) {
        // The cast tells the results dialog from any other. Another type is cancelled and leaves
        // verificado false, which becomes the failure status after OnVerificar.
        const auto* resultados = dynamic_cast<const CResultadosVerificacionDlg*>(&dialogo);
        if (resultados == nullptr)
            return IDCANCEL;
        std::printf("Fichero: %s\nNº Muestras: %s\nTasa Aciertos: %s\nError Total: %s\n",
                    resultados->m_fichero.c_str(), resultados->m_muestras.c_str(),
                    resultados->m_tasaAciertos.c_str(), resultados->m_errorTotal.c_str());
        // Copied out because the matrix is still needed once OnVerificar has returned and the
        // dialog is no longer at hand.
        matriz = resultados->m_matriz;
        verificado = true;
        return IDOK;
    });
    doc.OnVerificar();
    if (!verificado)
        return SALIDA_FALLO;
    return SalidaMatrizEnLotes(linea, matriz, CResultadosVerificacionDlg::LineaDeAciertos());
}

int Pesos(const CLineaOrdenes& linea)
{
    COndalDoc doc;
    // The first callable gives the reason to refuse the export. Weights have no such condition,
    // unlike the history below.
    return ExportarEnLotes(linea, doc, [] { return std::string(); }, [&doc] { return doc.OnGuardarPesos(); });
}

int Historial(const CLineaOrdenes& linea)
{
    COndalDoc doc;
    // El menú no la ofrece sin épocas entrenadas.
    return ExportarEnLotes(
        linea, doc,
        [&doc] { return doc.OnUpdateGuardarHistorial() ? std::string() : "la red no tiene épocas entrenadas"; },
        [&doc] { return doc.OnGuardarHistorial(); });
}

// Gives no row when the document cannot be opened, so the caller must check the optional before
// using it.
std::optional<FilaResumen> FilaResumenPelca(const std::string& ruta)
{
    COndalDoc doc;
    if (!AbrirDocumentoLotes(doc, ruta))
        return std::nullopt;
    const InstantaneaEjecucion publicada = doc.Instantanea();
    FilaResumen fila = FilaDeDocumento(ruta, publicada, doc.LimiteEpocas());
    // Inputs, hidden and outputs in that order: 4 inputs, 40 hidden neurons and 3 outputs give
    // "4-40-3".
    fila.estructura = FormatoC("%u-%u-%u", doc.Entradas(), doc.Ocultas(), doc.Salidas());
    // Same order as the column titles "aprendizaje" and "momento" in the summary entry of the
    // table; change both together.
    fila.factores = {doc.FactorAprendizaje(), doc.FactorMomento()};
    // Una red sin entrenar aún no tiene texto de estado.
    fila.estado = publicada.estado.empty() ? EstadoSinTexto(publicada.epoca, publicada.finalizado, "Terminado entrenamiento")
                                           : publicada.estado;
    CifrasDeLaUltimaEpoca(publicada, fila);
    return fila;
}

// Two pieces, the first ending at the heading for the orders. The usage line of each order lives
// in its table row, not here.
const TextoUso kTextoUso{
    "Uso: pelca --lote ORDEN [ARGUMENTOS] [OPCIONES]\n"
    "\n"
    "Órdenes:\n",
    "\n"
    "Los mensajes salen en la salida de error como \"pelca: TEXTO\". Estado de salida:\n"
    "0 hecho, 1 rechazado o fallo de un fichero, 2 error de uso, 129/130/143 tras\n"
    "SIGHUP/SIGINT/SIGTERM. \"pelca --lote ORDEN --help\" muestra el uso de una orden.\n"};

} // namespace

const ProgramaLotes& ProgramaLotesPelca()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The number after each name is how many positional arguments the order takes: 0 for
    // crear, which uses options alone, and 1 for entrenar, whose handler indexes position 0
    // without checking.
    static const ProgramaLotes programa{"pelca", kTextoUso, {
        {"crear",
         0,
         {"--salida", "--entrenamiento", "--verificacion", "--ocultas", "--error-maximo", "--epocas",
          "--aprendizaje", "--momento"},
         {},
         Crear,
         "crear --salida RED.pelca --entrenamiento FICHERO --verificacion FICHERO\n"
         "        [--ocultas 40] [--error-maximo 0.7] [--epocas 100]\n"
         "        [--aprendizaje 0.1] [--momento 0.9]\n",
         false,
         {.entradas = {"--entrenamiento", "--verificacion"}, .salidas = {"--salida"}}},
        {"entrenar", 1, {"--detener-tras", "--salida", "--autoguardado"}, {}, Entrenar,
         "entrenar RED.pelca [--detener-tras K] [--salida OTRA.pelca] [--autoguardado SEGUNDOS]\n", false,
         kFicherosGuardarDocumento},
        OrdenVerificar("RED.pelca", Verificar),
        {"pesos", 1, {"--fichero-salida"}, {}, Pesos, "pesos RED.pelca --fichero-salida SALIDA\n", false,
         kFicherosExportar},
        {"historial", 1, {"--fichero-salida"}, {}, Historial, "historial RED.pelca --fichero-salida SALIDA\n", false,
         kFicherosExportar},
        OrdenPreparar(),
        OrdenResumen({"RED.pelca", {"aprendizaje", "momento"}, FilaResumenPelca}),
    }};
    return programa;
}

} // namespace redes::pelca

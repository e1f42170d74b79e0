/*
 * Creates a self-organizing map, starts or resumes its training and decides which commands are
 * available. A new map goes from the dialog through CrearMapa, which fills m_mapa directly and may
 * be repeated until the input is accepted. Training goes through OnEntrenar, which reserves the
 * document, asks whether to continue or restart when needed, and then hands over to the base
 * class. Other readers see the content through the snapshot, so code that changes the published
 * fields has to call PublicarContenido afterwards.
 */
#include "CNodraDoc.h"

#include "CContinuarReiniciarDlg.h"
#include "CDatosEntrenamientoDlg.h"
#include "IdentificadoresNodra.h"

#include "common/LimitesRed.h"
#include "plataforma/Aleatorio.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/MostrarInforme.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace redes::nodra {

namespace {

const ReglasControl kReglasNodra{ID_NODRA_DETENER,
                                 PrioridadHilo::BajoNormal,
                                 ReglasControl::Disponibilidad::SinEjecucion,
                                 ReglasControl::HabilitarTrasDetener::Siempre,
                                 false,
                                 true};

} // namespace

std::uint64_t CNodraDoc::PesosDelMapa(std::uint32_t filas, std::uint32_t columnas, std::uint32_t nEntradas)
{
    // The product is done in 64 bits, and the 1 is 64-bit too so that the sum cannot wrap. A map
    // of 5 × 8 with 3 inputs has 5 · 8 · 4 = 160 weights.
    return std::uint64_t{filas} * columnas * (nEntradas + std::uint64_t{1});
}

CNodraDoc::CNodraDoc() : CDocumentoEntrenable(kReglasNodra)
{
    PublicarContenido();
}

InformeLectura LeerDatosMapa(CConjuntoDatos& datos, const std::string& ruta, std::uint32_t nEntradas)
{
    InformeLectura informe = datos.Leer(ruta);
    // A file with another number of inputs is marked invalid and left unnormalized, so callers
    // must check valido before using the data.
    informe.valido = informe.valido && datos.m_nEntradas == nEntradas;
    if (informe.valido)
        datos.Normalizar();
    return informe;
}

void CNodraDoc::PublicarContenido()
{
    Publicar([this](InstantaneaEjecucion& instantanea) {
        instantanea.epoca = m_mapa.m_epoca;
        // Bounded by the size of the history, so that a reader who trusts this length does not
        // index past the array.
        instantanea.longitudHistorial = std::min(m_mapa.m_epoca, m_mapa.m_historialAciertos.m_nValores);
        instantanea.finalizado = m_mapa.m_finalizado;
        instantanea.cifras.radio = m_mapa.m_radio;
        instantanea.cifras.aciertos = m_mapa.m_tasaAciertos;
        instantanea.cifras.clases = m_mapa.m_nClases;
        instantanea.cifras.etiquetado = m_mapa.m_etiquetado;
        // Del mismo tamaño tras cada época: no reserva.
        instantanea.etiquetas.assign(m_mapa.m_etiquetas.begin(), m_mapa.m_etiquetas.end());
        instantanea.ficheroEtiquetas = m_mapa.m_ficheroEtiquetado;
    });
}

CurvasGraficas CNodraDoc::CurvasParaGraficas() const
{
    CurvasGraficas curvas;
    // This is the map's own buffer, not a copy; readers must stay below the published length.
    curvas.aciertos = m_mapa.m_historialAciertos.m_pValores;
    curvas.aciertosEnTantoPorUno = true;
    return curvas;
}

bool CNodraDoc::OnNewDocument()
{
    if (!CDocumento::OnNewDocument())
        return false;
    // The result is kept rather than returned at once, because the content has to be published on
    // failure too: CrearMapa writes into m_mapa before its checks are over.
    const bool creado = PedirMapaNuevo();
    // Lo que dejaron los intentos, también los rechazados.
    PublicarContenido();
    return creado;
}

bool CNodraDoc::PedirMapaNuevo()
{
    // El diálogo vive durante todos los intentos: conserva lo que se escribió.
    CDatosEntrenamientoDlg dlg;
    CConjuntoDatos sonda;
    for (;;) {
        if (dlg.DoModal() != IDOK)
            return false;
        bool abandonar = false;
        // A false result shows the dialog again, unless abandonar was set, which ends the command.
        if (CrearMapa(dlg, sonda, abandonar))
            break;
        if (abandonar)
            return false;
    }
    SetModifiedFlag();
    return true;
}

bool CNodraDoc::CrearMapa(const CDatosEntrenamientoDlg& dlg, CConjuntoDatos& sonda, bool& abandonar)
{
    m_mapa.m_nColumnas = dlg.m_nColumnas;
    m_mapa.m_nFilas = dlg.m_nFilas;
    m_mapa.m_ficheroEntrenamiento = dlg.m_ficheroEntrenamiento;
    // A rejected attempt may have left a name here; it is filled again below only when the files
    // carry outputs.
    m_mapa.m_ficheroEtiquetado.clear();

    const bool conSalidas = dlg.m_conEtiquetado || dlg.m_conVerificacion;
    if (!MostrarInforme(sonda.ComprobarSoloEntradas(m_mapa.m_ficheroEntrenamiento, conSalidas)))
        return false;
    // The probe is shared by all the attempts, so the flag is set each time, also back to false.
    sonda.ConSalidas(conSalidas);
    std::uint32_t nEntradas = 0;
    std::uint32_t nSalidas = 0;
    if (!MostrarInforme(sonda.Dimensiones(m_mapa.m_ficheroEntrenamiento, nEntradas, nSalidas))) {
        MostrarMensaje("Error en apertura del fichero de datos.");
        return false;
    }
    m_mapa.m_nEntradas = nEntradas;
    m_mapa.m_nSalidas = nSalidas;
    m_mapa.m_nClases = nSalidas;
    m_mapa.m_maxEpocas = dlg.m_maxEpocas;
    m_mapa.m_epoca = 0;
    m_mapa.m_conEtiquetado = dlg.m_conEtiquetado;
    m_mapa.m_conVerificacion = dlg.m_conVerificacion;
    m_mapa.m_conSalidas = conSalidas;
    if (conSalidas)
        m_mapa.m_ficheroEtiquetado = m_mapa.m_ficheroEntrenamiento;

    // Antes de reservar: un mapa grande de muchas entradas pediría gigas.
    const std::string exceso = ExcesoPesos(PesosDelMapa(m_mapa.m_nFilas, m_mapa.m_nColumnas, nEntradas));
    if (!exceso.empty()) {
        MostrarMensaje(exceso);
        return false;
    }
    try {
        // One row per neuron and one column more than the inputs, for the augmented input.
        m_mapa.m_pesos.Redimensionar(m_mapa.m_nFilas * m_mapa.m_nColumnas, nEntradas + 1);
    } catch (const std::bad_alloc&) {
        MostrarMensaje("Crear fallado");
        // Running out of memory ends the command, while the other failures let the user correct
        // the dialog.
        abandonar = true;
        return false;
    }
    m_mapa.m_etiquetas.assign(std::size_t{m_mapa.m_nFilas} * m_mapa.m_nColumnas, ETIQUETA_LIBRE);
    InicializarPesos();
    m_mapa.m_finalizado = false;
    m_mapa.m_porNeuronas = dlg.m_porNeuronas;
    m_mapa.m_historialAciertos.Redimensionar(m_mapa.m_maxEpocas);

    if (m_mapa.m_conVerificacion) {
        m_mapa.m_ficheroVerificacion = dlg.m_ficheroVerificacion;
        sonda.ConSalidas(true);
        std::uint32_t nVerificacion = 0;
        std::uint32_t mVerificacion = 0;
        if (!MostrarInforme(sonda.Dimensiones(m_mapa.m_ficheroVerificacion, nVerificacion, mVerificacion))) {
            MostrarMensaje("Error en apertura del fichero de verificación.");
            return false;
        }
        // Verification samples must have the same inputs and outputs as the training ones, since
        // they are compared against the same weights and classes.
        if (nVerificacion != m_mapa.m_nEntradas || mVerificacion != m_mapa.m_nSalidas) {
            MostrarMensaje("Error en dimensiones de ficheros.");
            return false;
        }
    }
    return true;
}

void CNodraDoc::InicializarPesos()
{
    const std::uint32_t n1 = m_mapa.m_pesos.m_nColumnas;
    for (std::uint32_t k = 0; k < m_mapa.m_pesos.m_nFilas; ++k) {
        m_mapa.m_etiquetas[k] = ETIQUETA_LIBRE;
        double* w = m_mapa.m_pesos.m_ppFilas[k];
        for (std::uint32_t j = 0; j < n1; ++j) {
            // Signo positivo con la mitad baja del generador; magnitud en [0, 0.5].
            const double signo = Aleatorio() < kAleatorioMaximo / 2 ? 1.0 : -1.0;
            const double magnitud = Aleatorio();
            // Dividing by twice the maximum maps the largest draw to 0.5 and zero to 0.
            w[j] = signo * magnitud / (2.0 * kAleatorioMaximo);
        }
        double suma = 0.0;
        for (std::uint32_t j = 0; j < n1; ++j)
            suma += w[j] * w[j];
        // Each neuron is scaled to length 1: weights (0.3, −0.4) have norm 0.5 and become (0.6,
        // −0.8).
        const double norma = std::sqrt(suma);
        for (std::uint32_t j = 0; j < n1; ++j)
            w[j] /= norma;
    }
    // Half the shorter side, rounded down: a map of 5 × 8 starts with radius 2.
    m_mapa.m_radio = std::min(m_mapa.m_nFilas, m_mapa.m_nColumnas) / 2;
}

void CNodraDoc::OnEntrenar()
{
    // The worker must be stopped first, because the steps below change content that belongs to it
    // while it runs.
    OnDetener();
    // Antes de preguntar si continuar o reiniciar, que ya cambia el mapa:
    // si otro proceso lo está entrenando, ni se pregunta.
    if (!ReservarParaEntrenar())
        return;
    // The question is asked for a finished map or when retraining. Cancelling it returns true, so
    // a map that is still finished is caught by the last condition; each exit here has to release
    // the reservation.
    if (((m_reentrenar || Finalizado()) && !PreguntarContinuarReiniciar()) || Entrenando() || Finalizado()) {
        SoltarReservaDeEjecucion();
        return;
    }
    // Antes de arrancar: el trabajador puede volver a marcarlo en su primera época.
    m_mapa.m_etiquetado = false;
    // Published before starting, so that readers do not keep seeing the map as labelled.
    PublicarContenido();
    CDocumentoEntrenable::OnEntrenar();
}

bool CNodraDoc::PreguntarContinuarReiniciar()
{
    CContinuarReiniciarDlg dlg;
    if (dlg.DoModal() != IDOK || (!dlg.m_reiniciar && !dlg.m_continuar))
        return true;
    const std::uint32_t limite = dlg.m_nuevoLimite;
    // Un mapa con más épocas no se podría volver a abrir.
    if (limite > kMaximoEpocas) {
        MostrarMensaje("El límite de épocas no puede pasar de " + std::to_string(kMaximoEpocas) + ".");
        return false;
    }
    // El historial nuevo se prepara aparte: sin memoria, el mapa queda como estaba.
    CArrayReales historial;
    try {
        if (dlg.m_reiniciar) {
            if (limite == 0) {
                MostrarMensaje("El número de épocas no es válido.");
                return false;
            }
            // The allocation comes before any change to the map; if it throws, the epoch, weights
            // and old history are intact.
            historial.Redimensionar(limite);
            m_mapa.m_historialAciertos.Intercambiar(historial);
            m_mapa.m_epoca = 0;
            InicializarPesos();
            PublicarContenido();
            FijarEstado("Reiniciando...");
            UpdateAllViews();
        } else {
            // Continuing needs at least one epoch left: at epoch 60, a limit of 60 is rejected and
            // 61 is accepted.
            if (limite <= m_mapa.m_epoca) {
                MostrarMensaje("El número límite de épocas debe ser mayor que la época actual.");
                return false;
            }
            if (limite != m_mapa.m_historialAciertos.m_nValores) {
                historial.Redimensionar(limite);
                // Only the epochs already trained are copied. Going from 60 to 100 at epoch 60
                // keeps the first 60 values, and the check above ensures that they fit.
                std::memcpy(historial.m_pValores, m_mapa.m_historialAciertos.m_pValores,
                            m_mapa.m_epoca * sizeof(double));
                m_mapa.m_historialAciertos.Intercambiar(historial);
            }
        }
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para un historial de " + std::to_string(limite) + " épocas.");
        return false;
    }
    // Reached only with an accepted limit and a history of that size, so m_maxEpocas and the array
    // stay in step.
    m_mapa.m_finalizado = false;
    m_mapa.m_maxEpocas = limite;
    PublicarContenido();
    return true;
}

void CNodraDoc::OnReentrenar()
{
    OnDetener();
    // Makes OnEntrenar ask even if the map is not finished; it is cleared afterwards so that a
    // plain Entrenar does not inherit it.
    m_reentrenar = true;
    OnEntrenar();
    m_reentrenar = false;
}

const DescripcionCerrarTodas& CNodraDoc::DialogoCerrarTodas()
{
    static const DescripcionCerrarTodas descripcion{
        IDD_CERRAR_TODAS, "Cerrar Todas", "Sí", "No", "Cancel", IDC_CERRAR_TODAS_NO, IDC_CERRAR_TODAS_PREGUNTA,
        "nodra"};
    return descripcion;
}

bool CNodraDoc::PreguntarGuardar()
{
    // The qualifier is needed: without it the name would resolve to this member, which takes no
    // arguments.
    return redes::PreguntarGuardar(*this, DialogoCerrarTodas());
}

bool CNodraDoc::ComandoHabilitado(int idComando) const
{
    const bool entrenando = Entrenando();
    switch (idComando) {
    case ID_NODRA_ENTRENAR:
        return !entrenando;
    case ID_NODRA_DETENER:
        return entrenando;
    case ID_NODRA_REENTRENAR:
        // Also enabled during training, because OnReentrenar stops the worker itself.
        return entrenando || Finalizado();
    case ID_NODRA_ETIQUETADO_GLOBAL:
    case ID_NODRA_ETIQUETADO_NEURONAS:
        return !entrenando && (m_mapa.m_conEtiquetado || m_mapa.m_conVerificacion);
    case ID_NODRA_VERIFICAR:
        // Needs a labelled map, and OnEntrenar clears that mark, so the map must be labelled again
        // before verifying.
        return !entrenando && EpocaActual() > 0 && Cifras().etiquetado;
    case ID_NODRA_GUARDAR_SALIDA:
        return m_filtrado.m_haySalidasFiltradas;
    case ID_NODRA_GUARDAR_HISTORIAL:
        return EpocaActual() > 0 && m_mapa.m_conVerificacion;
    default: // Guardar Pesos y los filtros, siempre
        return true;
    }
}

} // namespace redes::nodra

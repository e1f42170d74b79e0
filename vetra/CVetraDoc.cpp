/*
 * Document of an RBF network: it asks for the parameters of a new one, checks them, sizes and
 * initialises its arrays, and offers them to the rest of the program. OnNewDocument runs the base
 * step, then PedirRedNueva, then PublicarContenido, which carries the counters of m_red into the
 * snapshot. Historiales and Red are built from the array pointers of m_red, without copying the
 * values here.
 */
#include "CVetraDoc.h"

#include "CDatosEntrenamientoDlg.h"
#include "RecursosVetra.h"
#include "common/CConjuntoDatos.h"
#include "common/LimitesRed.h"
#include "plataforma/Aleatorio.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/MostrarInforme.h"

#include <algorithm>

namespace redes::vetra {

namespace {

const ReglasControl kReglasVetra{ID_DETENER,
                                 PrioridadHilo::Minima,
                                 ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite,
                                 ReglasControl::HabilitarTrasDetener::BajoLimite,
                                 true,
                                 false};

} // namespace

std::uint64_t CVetraDoc::PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas)
{
    // H centros de N valores, H anchuras y M × (H + 1) pesos de salida.
    const std::uint64_t h = nOcultas;
    // H is widened first so that both products are computed in 64 bits and large counts do not
    // wrap at 32. With N = 4, H = 3 and M = 2 the result is 12 + 3 + 2 × 4 = 23.
    return h * nEntradas + h + nSalidas * (h + 1);
}

CVetraDoc::CVetraDoc() : CDocumentoEntrenable(kReglasVetra)
{
    PublicarContenido();
}

void CVetraDoc::PublicarContenido()
{
    Publicar([this](InstantaneaEjecucion& instantanea) {
        // Bounded by the history size as well as by the epoch, so the published length never
        // exceeds the stored values: epoch 5 with 3 values gives 3, and an empty history gives 0.
        const std::uint32_t longitud = std::min(m_red.m_epoca, m_red.m_historialAciertos.m_nValores);
        instantanea.epoca = m_red.m_epoca;
        instantanea.longitudHistorial = longitud;
        instantanea.finalizado = m_red.m_finalizado;
        instantanea.cifras.iteraciones = m_red.m_iteraciones;
        instantanea.cifras.ocultaEntrenada = m_red.m_ocultaEntrenada;
        CifrasDeLaUltimaEpoca(Historiales(), longitud, instantanea.cifras);
    });
}

HistorialesCurvas CVetraDoc::Historiales() const
{
    return {m_red.m_historialErrorMaximo.m_pValores, m_red.m_historialErrorTotal.m_pValores,
            m_red.m_historialAciertos.m_pValores};
}

CurvasGraficas CVetraDoc::CurvasParaGraficas() const
{
    const HistorialesCurvas historiales = Historiales();
    return {true, historiales.errorMaximo, historiales.errorTotal, historiales.aciertos, false,
            ReferenciaError{kReferenciaErrores, "Referencia"}};
}

RedRBF CVetraDoc::Red() const
{
    return {m_red.m_nEntradas, m_red.m_nOcultas, m_red.m_nSalidas,
            m_red.m_centros.m_ppFilas, m_red.m_anchuras.m_pValores, m_red.m_pesosSalida.m_ppFilas};
}

bool CVetraDoc::OnNewDocument()
{
    if (!CDocumentoEntrenable::OnNewDocument())
        return false;
    const bool creada = PedirRedNueva();
    // Lo que dejó el intento, también uno rechazado.
    PublicarContenido();
    return creada;
}

// A false return after the dialog is accepted does not roll back: a rejected verification file
// still leaves the new names, sizes and epoch 0 in m_red. The arrays are resized only once all the
// checks have passed.
bool CVetraDoc::PedirRedNueva()
{
    CDatosEntrenamientoDlg dialogo;
    if (dialogo.DoModal() != IDOK)
        return false;
    m_red.m_ficheroEntrenamiento = dialogo.m_ficheroEntrenamiento;
    m_red.m_ficheroVerificacion = dialogo.m_ficheroVerificacion;
    m_red.m_nOcultas = dialogo.m_nOcultas;

    CConjuntoDatos sonda(true, CConjuntoDatos::Variante::Supervisada);
    if (!MostrarInforme(sonda.Dimensiones(m_red.m_ficheroEntrenamiento, m_red.m_nEntradas, m_red.m_nSalidas))) {
        MostrarMensaje("Error en fichero de entrenamiento.");
        return false;
    }
    m_red.m_maxEpocas = dialogo.m_maxEpocas;
    m_red.m_epoca = 0;
    // Local counts, because only the success of this probe matters here; the sizes of the network
    // come from the training file.
    std::uint32_t nEntradasVerificacion = 0;
    std::uint32_t nSalidasVerificacion = 0;
    CConjuntoDatos sondaVerificacion(true, CConjuntoDatos::Variante::Supervisada);
    if (!MostrarInforme(sondaVerificacion.Dimensiones(m_red.m_ficheroVerificacion, nEntradasVerificacion, nSalidasVerificacion))) {
        MostrarMensaje("Error en fichero de verificacion.");
        return false;
    }

    // Antes de reservar.
    const std::string exceso = ExcesoPesos(PesosDeLaRed(m_red.m_nEntradas, m_red.m_nOcultas, m_red.m_nSalidas));
    if (!exceso.empty()) {
        MostrarMensaje(exceso);
        return false;
    }
    m_red.m_centros.Redimensionar(m_red.m_nOcultas, m_red.m_nEntradas);
    // One extra column per output for the bias: 120 hidden units give 121 columns.
    m_red.m_pesosSalida.Redimensionar(m_red.m_nSalidas, m_red.m_nOcultas + 1);
    m_red.m_anchuras.Redimensionar(m_red.m_nOcultas);
    m_red.m_factorAprendizaje = dialogo.m_factorAprendizaje;
    // The three histories get the same length; PublicarContenido relies on this when it bounds
    // them all by the size of m_historialAciertos.
    m_red.m_historialAciertos.Redimensionar(m_red.m_maxEpocas);
    m_red.m_historialErrorTotal.Redimensionar(m_red.m_maxEpocas);
    m_red.m_historialErrorMaximo.Redimensionar(m_red.m_maxEpocas);

    // Fila a fila, el sesgo al final de cada una: el orden de las extracciones
    // fija los pesos de la primera red de cada ejecución del programa.
    for (std::uint32_t i = 0; i < m_red.m_pesosSalida.m_nFilas; ++i)
        for (std::uint32_t j = 0; j < m_red.m_pesosSalida.m_nColumnas; ++j)
            m_red.m_pesosSalida.m_ppFilas[i][j] = Aleatorio() / static_cast<double>(kAleatorioMaximo) - 0.5;
    // Centros y anchuras ya están a 0 al redimensionar.
    m_red.m_iteraciones = 0;
    return true;
}

const DescripcionCerrarTodas& CVetraDoc::DialogoCerrarTodas()
{
    static const DescripcionCerrarTodas descripcion{
        IDD_CERRAR_TODAS, "Cerrar Todas", "Sí", "No", "Cancelar", IDC_CERRAR_TODAS_NO, IDC_CERRAR_TODAS_PREGUNTA,
        "vetra"};
    return descripcion;
}

bool CVetraDoc::PreguntarGuardar()
{
    // The qualifier is required: inside the class, the member of the same name hides the free
    // function.
    return redes::PreguntarGuardar(*this, DialogoCerrarTodas());
}

} // namespace redes::vetra

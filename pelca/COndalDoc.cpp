/*
 * Creates a network from the dialog, gives it random weights and publishes the figures that
 * readers outside the training thread use. OnNewDocument runs the base, PedirRedNueva repeats the
 * dialog until both files agree in dimensions or the user cancels, and PublicarContenido then
 * copies counters and last-epoch figures from m_red into the snapshot. The dimension and weight
 * counts also serve the loading of a saved document, so changing them alters which documents are
 * accepted.
 */
#include "COndalDoc.h"

#include "CDatosEntrenamientoDlg.h"
#include "common/CConjuntoDatos.h"
#include "common/LimitesRed.h"
#include "plataforma/Aleatorio.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/MostrarInforme.h"

#include <algorithm>
#include <new>

namespace redes::pelca {

namespace {

const ReglasControl kReglasPelca{ID_DETENER_PELCA, PrioridadHilo::Minima,
                                 ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite,
                                 ReglasControl::HabilitarTrasDetener::NoFinalizadoYBajoLimite,
                                 /*botonesSinArrancar=*/true, /*textosAlDetener=*/false};

// Peso inicial en [-0.3, 0.3], en el orden de operaciones escrito.
double PesoAleatorio()
{
    // A draw of 0 gives -0.3, half the maximum gives 0 and the maximum about 0.3; regrouping the
    // factors could change the last bits of the weights.
    return static_cast<double>(Aleatorio()) * (1.0 / kAleatorioMaximo) * 0.6 - 0.3;
}

bool Sondear(const std::string& fichero, std::uint32_t& nEntradas, std::uint32_t& nSalidas)
{
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    return MostrarInforme(datos.Dimensiones(fichero, nEntradas, nSalidas));
}

} // namespace

COndalDoc::COndalDoc() : CDocumentoEntrenable(kReglasPelca)
{
    PublicarContenido();
}

void COndalDoc::PublicarContenido()
{
    Publicar([this](InstantaneaEjecucion& instantanea) {
        // Readers index the histories below this length, so it is capped by the reserved entries:
        // 30 registered epochs with 100 entries give 30, and with an empty history give 0.
        const std::uint32_t longitud = std::min(m_red.m_epocasRegistradas, m_red.m_historialAciertos.m_nValores);
        instantanea.epoca = m_red.m_epocasRegistradas;
        instantanea.longitudHistorial = longitud;
        instantanea.finalizado = m_red.m_objetivoAlcanzado;
        instantanea.cifras.epocasEntrenadas = m_red.m_epocasEntrenadas;
        CifrasDeLaUltimaEpoca(Historiales(), longitud, instantanea.cifras);
    });
}

HistorialesCurvas COndalDoc::Historiales() const
{
    // The pointers lead into m_red, so they must be taken again after the histories are resized or
    // swapped on loading.
    return {m_red.m_historialErrorMaximo.m_pValores, m_red.m_historialErrorTotal.m_pValores,
            m_red.m_historialAciertos.m_pValores};
}

CurvasGraficas COndalDoc::CurvasParaGraficas() const
{
    const HistorialesCurvas historiales = Historiales();
    return {true, historiales.errorMaximo, historiales.errorTotal, historiales.aciertos, false,
            ReferenciaError{m_red.m_errorMaximo, "Objetivo"}};
}

bool COndalDoc::DimensionesDeLaRed(const CConjuntoDatos& datos) const
{
    return datos.m_nEntradas == m_red.m_nEntradas && datos.m_nSalidas == m_red.m_nSalidas;
}

bool COndalDoc::DimensionesValidas(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas)
{
    constexpr std::uint32_t kMaximo = UINT32_MAX - 1; // deja sitio a la columna del sesgo
    // The matrices have nEntradas + 1 and nOcultas + 1 columns, and UINT32_MAX + 1 would wrap to
    // 0. nSalidas only counts rows, so it has no upper bound here.
    return nEntradas != 0 && nOcultas != 0 && nSalidas != 0 && nEntradas <= kMaximo && nOcultas <= kMaximo;
}

std::uint64_t COndalDoc::PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas)
{
    const std::uint64_t h = nOcultas;
    // With 10 inputs, 40 hidden neurons and 3 outputs: 40 * 11 + 3 * 41 = 563. Widening h first
    // makes both products 64-bit.
    return h * (nEntradas + std::uint64_t{1}) + nSalidas * (h + 1);
}

bool COndalDoc::OnNewDocument()
{
    if (!CDocumentoEntrenable::OnNewDocument())
        return false;
    const bool creada = PedirRedNueva();
    // Lo que dejaron los intentos, también los rechazados.
    PublicarContenido();
    return creada;
}

bool COndalDoc::PedirRedNueva()
{
    // El mismo diálogo se vuelve a mostrar tras un error, con lo que el usuario escribió.
    CDatosEntrenamientoDlg dialogo;
    for (;;) {
        if (dialogo.DoModal() != IDOK) {
            // With no registered epochs the next publication has a history length of 0, whatever
            // earlier attempts left in m_red.
            m_red.m_epocasRegistradas = 0;
            return false;
        }
        m_red.m_ficheroEntrenamiento = dialogo.m_ficheroEntrenamiento;
        m_red.m_ficheroVerificacion = dialogo.m_ficheroVerificacion;
        m_red.m_nOcultas = dialogo.m_nOcultas;
        if (!Sondear(m_red.m_ficheroEntrenamiento, m_red.m_nEntradas, m_red.m_nSalidas)) {
            MostrarMensaje("Error en apertura de fichero");
            continue;
        }
        // Sin entradas o sin salidas deseadas no hay nada que aprender.
        if (!DimensionesValidas(m_red.m_nEntradas, m_red.m_nOcultas, m_red.m_nSalidas)) {
            MostrarMensaje("El fichero de entrenamiento no tiene entradas y salidas deseadas.");
            continue;
        }
        // Como en los otros programas, antes de reservar; con los límites de
        // hoy (128 neuronas ocultas) ningún fichero aceptado llega al máximo.
        const std::string exceso = ExcesoPesos(PesosDeLaRed(m_red.m_nEntradas, m_red.m_nOcultas, m_red.m_nSalidas));
        if (!exceso.empty()) {
            MostrarMensaje(exceso);
            continue;
        }
        // Kept apart from m_red so that the training counts survive for the comparison below.
        std::uint32_t nEntradasVerificacion = 0;
        std::uint32_t nSalidasVerificacion = 0;
        if (!Sondear(m_red.m_ficheroVerificacion, nEntradasVerificacion, nSalidasVerificacion)) {
            MostrarMensaje("Error en apertura de fichero");
            continue;
        }
        if (nEntradasVerificacion != m_red.m_nEntradas || nSalidasVerificacion != m_red.m_nSalidas) {
            MostrarMensaje("Dimensiones Erroneas");
            continue;
        }
        break;
    }
    m_red.m_factorMomento = dialogo.m_factorMomento;
    m_red.m_factorAprendizaje = dialogo.m_factorAprendizaje;
    m_red.m_errorMaximo = dialogo.m_errorMaximo;
    m_red.m_maxEpocas = dialogo.m_maxEpocas;
    m_red.m_epocasEntrenadas = 0;
    m_red.m_objetivoAlcanzado = false;
    m_red.m_epocasRegistradas = 0;
    // The counters are already 0, so a failure halfway still publishes an empty history. Each
    // history gets one entry per epoch of the limit, the exact count that Serialize demands on
    // loading.
    try {
        m_red.m_historialErrorMaximo.Redimensionar(m_red.m_maxEpocas);
        m_red.m_historialErrorTotal.Redimensionar(m_red.m_maxEpocas);
        m_red.m_historialAciertos.Redimensionar(m_red.m_maxEpocas);
        m_red.m_pesosOculta.Redimensionar(m_red.m_nOcultas, m_red.m_nEntradas + 1);
        m_red.m_incrementosOculta.Redimensionar(m_red.m_nOcultas, m_red.m_nEntradas + 1);
        m_red.m_pesosSalida.Redimensionar(m_red.m_nSalidas, m_red.m_nOcultas + 1);
        m_red.m_incrementosSalida.Redimensionar(m_red.m_nSalidas, m_red.m_nOcultas + 1);
    } catch (const std::bad_alloc&) {
        MostrarMensaje("No hay memoria suficiente para crear la red.");
        return false;
    }
    InicializarPesos();
    MarcarSinEjecucion();
    return true;
}

// Needs the matrices already sized. It takes one draw per weight, hidden layer first, so
// reordering the loops would give a different network from the same random sequence. The <= bounds
// cover the extra bias column.
void COndalDoc::InicializarPesos()
{
    for (std::uint32_t j = 0; j < m_red.m_nOcultas; ++j) {
        for (std::uint32_t i = 0; i <= m_red.m_nEntradas; ++i) {
            m_red.m_pesosOculta.m_ppFilas[j][i] = PesoAleatorio();
            m_red.m_incrementosOculta.m_ppFilas[j][i] = 0.0;
        }
    }
    for (std::uint32_t k = 0; k < m_red.m_nSalidas; ++k) {
        for (std::uint32_t j = 0; j <= m_red.m_nOcultas; ++j) {
            m_red.m_incrementosSalida.m_ppFilas[k][j] = 0.0;
            m_red.m_pesosSalida.m_ppFilas[k][j] = PesoAleatorio();
        }
    }
}

} // namespace redes::pelca

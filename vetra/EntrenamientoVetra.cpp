// Trabajador de vetra: fase oculta (agrupamiento y anchuras) y fase de
// salida (LMS por muestra, evaluación tras cada época y registro en
// "HVETRA.txt").

#include "Agrupamiento.h"
#include "CVetraDoc.h"
#include "CapaOcultaFija.h"
#include "CapaSalida.h"
#include "PhiConjunto.h"
#include "RecursosVetra.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "plataforma/ValoresFinitos.h"
#include "shell/Divergencia.h"
#include "shell/HistorialEntrenamiento.h"
#include "shell/MostrarInforme.h"

#include <algorithm>
#include <cmath>

namespace redes::vetra {

namespace {

constexpr const char* kFicheroHistorial = "HVETRA.txt";

// Carga un fichero y comprueba que casa con la red; el primer fallo muestra su mensaje.
bool CargarConjunto(CConjuntoDatos& datos, const std::string& fichero, const char* errorApertura,
                    std::uint32_t nEntradas, std::uint32_t nSalidas)
{
    if (!MostrarInforme(datos.Leer(fichero))) {
        MostrarMensaje(errorApertura);
        return false;
    }
    if (datos.m_nEntradas != nEntradas) {
        MostrarMensaje("Dimensiones del espacio de entrada incorrectas.");
        return false;
    }
    if (datos.m_nSalidas != nSalidas) {
        MostrarMensaje("Dimensiones del espacio de salida incorrectas.");
        return false;
    }
    return true;
}

std::string Guiones(int n)
{
    return std::string(static_cast<std::size_t>(n), '-');
}

} // namespace

void CVetraDoc::HiloEntrenamiento()
{
    CHistorialEntrenamiento registro(kFicheroHistorial, *this);
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    if (!PrepararEjecucion(registro, entrenamiento, verificacion))
        return; // queda en ejecución hasta que Detener lo recoja

    // Los hilos de cálculo viven lo que esta ejecución.
    CEquipoCalculo equipo;
    EmpezarEpocas();
    if (!m_red.m_ocultaEntrenada && !EntrenarCapaOculta(entrenamiento, equipo)) {
        TerminarEjecucion(false, {});
        return;
    }
    // Una parada entre las fases deja el texto de estado como estaba.
    if (PararSolicitado()) {
        CopiarAlAcabar(); // con la capa oculta ya entrenada
        MarcarSinEjecucion();
        return;
    }
    EntrenarCapaSalida(registro, entrenamiento, verificacion, equipo);
}

bool CVetraDoc::PrepararEjecucion(CHistorialEntrenamiento& registro, CConjuntoDatos& entrenamiento,
                                  CConjuntoDatos& verificacion)
{
    registro.Abrir();
    if (!CargarConjunto(entrenamiento, m_red.m_ficheroEntrenamiento, "Error en apertura de fichero de entrenamiento.",
                        m_red.m_nEntradas, m_red.m_nSalidas))
        return false;
    if (!CargarConjunto(verificacion, m_red.m_ficheroVerificacion, "Error en apertura de fichero de verificacion.",
                        m_red.m_nEntradas, m_red.m_nSalidas))
        return false;
    // El diálogo ya lo comprobó, pero el fichero pudo cambiar desde entonces.
    const std::string pocas = CAgrupamiento::MuestrasInsuficientes(entrenamiento.m_nMuestras, m_red.m_nOcultas);
    if (!m_red.m_ocultaEntrenada && !pocas.empty()) {
        MostrarMensaje(pocas);
        return false;
    }
    return true;
}

bool CVetraDoc::EntrenarCapaOculta(const CConjuntoDatos& entrenamiento, CEquipoCalculo& equipo)
{
    FijarEstado("Entrenando Capa Oculta");
    Postar(WM_TRAINING_REFRESH);
    CAgrupamiento agrupamiento(entrenamiento, m_red.m_nOcultas);
    agrupamiento.ColocarIniciales(m_red.m_centros);
    for (;;) {
        equipo.AjustarALaCarga();
        const bool convergido = agrupamiento.Iterar(m_red.m_centros, equipo);
        if (!CapaOcultaFinita())
            return false;
        ++m_red.m_iteraciones;
        PublicarContenido();
        if (PararSolicitado())
            return false; // la siguiente ejecución vuelve a empezar el agrupamiento
        if (convergido)
            break;
    }
    CAgrupamiento::CalcularAnchuras(m_red.m_centros, m_red.m_nOcultas, m_red.m_nEntradas, m_red.m_anchuras.m_pValores);
    if (!CapaOcultaFinita())
        return false;
    m_red.m_ocultaEntrenada = true;
    PublicarContenido();
    return true;
}

bool CVetraDoc::CapaOcultaFinita()
{
    bool finita = ValoresFinitos(m_red.m_anchuras.m_pValores, m_red.m_nOcultas);
    for (std::uint32_t j = 0; j < m_red.m_nOcultas; ++j)
        finita = finita && ValoresFinitos(m_red.m_centros.m_ppFilas[j], m_red.m_nEntradas);
    if (finita)
        return true;
    // Con entradas cerca del mayor double, las sumas de las medias o las
    // distancias entre centros desbordan. La capa vuelve a la de una red
    // nueva, que es desde donde empezará la próxima ejecución.
    for (std::uint32_t j = 0; j < m_red.m_nOcultas; ++j)
        std::fill_n(m_red.m_centros.m_ppFilas[j], m_red.m_nEntradas, 0.0);
    std::fill_n(m_red.m_anchuras.m_pValores, m_red.m_nOcultas, 0.0);
    PublicarContenido();
    AvisarDivergencia("El agrupamiento de la capa oculta diverge: los centros o las anchuras dejan de ser números "
                      "finitos. Los datos de entrenamiento tienen valores demasiado grandes; escálelos (Preparar datos) "
                      "y vuelva a entrenar.");
    return false;
}

void CVetraDoc::EntrenarCapaSalida(CHistorialEntrenamiento& registro, const CConjuntoDatos& entrenamiento,
                                   const CConjuntoDatos& verificacion, CEquipoCalculo& equipo)
{
    FijarEstado("Entrenando Capa Salida...");
    Postar(WM_TRAINING_REFRESH);
    // La cabecera se añade de una vez: ninguna otra ejecución se mete en medio.
    registro.Escribir(FormatoC("FICHERO ENTRENADO: %s\n", m_red.m_ficheroEntrenamiento.c_str()) +
                      FormatoC("FICHERO TEST:      %s\n", m_red.m_ficheroVerificacion.c_str()) +
                      FormatoC("  Nº de Épocas Inicial: %u,\n", m_red.m_epoca) +
                      FormatoC("  Factor de Aprendizaje: %7.6f \n", m_red.m_factorAprendizaje) + "\n" + Guiones(63) +
                      "\n" + "   Epoca \t Error Máximo \t   Error Total \t     Aciertos " + "\n" + Guiones(63) + "\n");

    // La capa oculta ya no cambia: φ de cada muestra se calcula una vez si
    // cabe, primero la del entrenamiento, que se recorre más.
    const RedRBF red = Red();
    CCapaOcultaFija oculta(red, equipo);
    const std::size_t memoria = MemoriaParaPhi();
    CPhiConjunto phiEntrenamiento(oculta, entrenamiento, memoria, equipo);
    CPhiConjunto phiVerificacion(oculta, verificacion, memoria - std::min(memoria, phiEntrenamiento.Bytes()),
                                 equipo);
    CCapaSalida salida(red, phiVerificacion.Tramo(), equipo);
    std::uint32_t e = m_red.m_epoca;
    bool diverge = false;
    while (m_red.m_epoca < m_red.m_maxEpocas) {
        e = m_red.m_epoca + 1;
        equipo.AjustarALaCarga();
        salida.EpocaLMS(phiEntrenamiento, entrenamiento, m_red.m_factorAprendizaje, equipo);

        const MedidasRed medidas = salida.Medir(phiVerificacion, verificacion, equipo);
        // Con un factor de aprendizaje grande el LMS diverge hasta que los
        // pesos dejan de ser números: la red de la época anterior se queda
        // y la ejecución acaba como si se hubiera detenido.
        if (!std::isfinite(medidas.errorMaximo) || !std::isfinite(medidas.sumaErrores)) {
            salida.DeshacerEpoca();
            AvisarDivergencia(MensajeDivergencia(e, {"los errores", "La red", true}));
            diverge = true;
            break;
        }
        m_red.m_historialErrorMaximo.m_pValores[e - 1] = medidas.errorMaximo;
        m_red.m_historialErrorTotal.m_pValores[e - 1] = std::sqrt(medidas.sumaErrores);
        m_red.m_historialAciertos.m_pValores[e - 1] =
            medidas.aciertos / static_cast<double>(verificacion.m_nMuestras) * 100.0;
        registro.Escribir(FormatoC("%u\t%f\t%f\t%f\n", e, m_red.m_historialErrorMaximo.m_pValores[e - 1],
                                   m_red.m_historialErrorTotal.m_pValores[e - 1],
                                   m_red.m_historialAciertos.m_pValores[e - 1]));
        // La época cuenta también si la parada llegó durante ella; publicarla
        // antes del sondeo deja ver la parada programada en esa época.
        m_red.m_epoca = e;
        PublicarContenido();
        Postar(WM_TRAINING_REFRESH);
        if (PararSolicitado())
            break;
        CopiarSiToca();
    }
    registro.Escribir(Guiones(72) + "\n");
    registro.Cerrar();

    if (e == m_red.m_maxEpocas && !diverge)
        FinalizarEntrenamiento();
    else
        TerminarEjecucion(false, {});
}

void CVetraDoc::FinalizarEntrenamiento()
{
    FijarEstado(" Entrenamiento finalizado");
    Postar(WM_TRAINING_REFRESH);
    // La caja es del trabajador: hasta que se cierre, Detener espera.
    BucleMensajes::Instancia().Enviar([] { MostrarMensaje("Entrenamiento finalizado"); });
    HabilitarBotonVista(ID_DETENER, false);
    Postar(WM_TRAINING_FINISHED);
    m_red.m_finalizado = true;
    PublicarContenido();
    CopiarAlAcabar();
    MarcarSinEjecucion();
}

} // namespace redes::vetra

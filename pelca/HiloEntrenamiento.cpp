// Trabajador de pelca: retropropagación en línea con momento, muestra a
// muestra en el orden del fichero, y tras cada época la medida sobre el
// fichero de verificación hasta alcanzar el objetivo o el límite de épocas.

#include "COndalDoc.h"
#include "RedPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/Divergencia.h"
#include "shell/HistorialEntrenamiento.h"
#include "shell/MostrarInforme.h"

#include <cmath>

namespace redes::pelca {

namespace {

constexpr const char* kFicheroHistorial = "HPELCA.TXT";
constexpr const char* kLineaGuiones = "\n--------------------------------------------\n";

std::string CabeceraEjecucion(const ContenidoPerceptron& red, std::uint32_t epocaInicial)
{
    std::string texto = FormatoC("FICHERO ENTRENADO: %s\n", red.m_ficheroEntrenamiento.c_str());
    texto += FormatoC("FICHERO TEST:      %s\n", red.m_ficheroVerificacion.c_str());
    texto += FormatoC("  Nº de Época Inicial: %u,\n", epocaInicial);
    texto += FormatoC("  Factor de Aprendizaje: %7.6f,  Factor de Momento: %7.6f\n", red.m_factorAprendizaje,
                      red.m_factorMomento);
    texto += kLineaGuiones;
    texto += "Epoca  Error Máximo  Error Total  Aciertos ";
    texto += kLineaGuiones;
    return texto;
}

std::string LineasEpocas(const ContenidoPerceptron& red, std::uint32_t desde, std::uint32_t hasta)
{
    std::string texto;
    for (std::uint32_t e = desde; e < hasta; ++e)
        texto += FormatoC("   %2i \t %7.6f \t %7.5f \t %7.4f%%\n", static_cast<int>(e),
                          red.m_historialErrorMaximo.m_pValores[e], red.m_historialErrorTotal.m_pValores[e],
                          red.m_historialAciertos.m_pValores[e]);
    return texto + "\n";
}

// Carga un fichero de la red; false tras su mensaje. Un fichero cambiado
// desde que se creó la red no se lee con otras dimensiones.
bool CargarDatos(const COndalDoc& doc, const std::string& fichero, CConjuntoDatos& datos)
{
    if (!MostrarInforme(datos.Leer(fichero))) {
        MostrarMensaje("Error en apertura de fichero.");
        return false;
    }
    if (!doc.DimensionesDeLaRed(datos)) {
        MostrarMensaje(FormatoC("Las dimensiones del fichero \"%s\" ya no son las de la red (%u entradas y %u "
                                "salidas).",
                                fichero.c_str(), doc.Entradas(), doc.Salidas()));
        return false;
    }
    return true;
}

} // namespace

void COndalDoc::HiloEntrenamiento()
{
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    if (!CargarDatos(*this, m_red.m_ficheroEntrenamiento, entrenamiento) ||
        !CargarDatos(*this, m_red.m_ficheroVerificacion, verificacion))
        return;
    // La red se entrena en su copia vectorial y vuelve al documento tras cada
    // época: una parada lo deja con los pesos de su última época.
    CPerceptronVectorial red(m_red);
    CTrabajoRed trabajo(red);
    CEquipoCalculo equipo;
    CEvaluacion evaluacion(red, verificacion, equipo);

    const std::uint32_t epocaInicial = m_red.m_epocasEntrenadas;
    CHistorialEntrenamiento historial(kFicheroHistorial, *this);
    historial.Abrir();
    historial.Escribir(CabeceraEjecucion(m_red, epocaInicial));
    EmpezarEpocas();

    std::uint32_t epoca = epocaInicial;
    bool objetivo = false;
    while (epoca < m_red.m_maxEpocas) {
        equipo.AjustarALaCarga();
        EntrenarEpoca(red, entrenamiento, trabajo);
        const ResultadoEvaluacion resultado = evaluacion.Evaluar();
        // Con factores grandes la retropropagación diverge: los pesos de esa
        // época no llegan a la red, que acaba como detenida tras la anterior.
        // La sigmoide satura, así que unos pesos infinitos pueden dar errores
        // finitos: se miran los dos.
        if (!std::isfinite(resultado.errorMaximo) || !std::isfinite(resultado.sumaErrores) || !red.Finita()) {
            AvisarDivergencia(MensajeDivergencia(epoca + 1, {"los pesos o los errores", "La red", true}));
            break;
        }
        red.Devolver(m_red);
        objetivo = resultado.errorMaximo < m_red.m_errorMaximo;
        m_red.m_historialErrorMaximo.m_pValores[epoca] = resultado.errorMaximo;
        m_red.m_historialErrorTotal.m_pValores[epoca] = resultado.ErrorTotal();
        m_red.m_historialAciertos.m_pValores[epoca] = resultado.TasaAciertos(verificacion.m_nMuestras);
        // Se publica con sus tres entradas de la historia ya escritas.
        ++epoca;
        m_red.m_epocasRegistradas = epoca;
        PublicarContenido();
        Postar(WM_TRAINING_REFRESH);
        if (PararSolicitado() || objetivo)
            break;
        CopiarSiToca();
    }

    // Las líneas de la ejecución se escriben sólo al acabarla.
    historial.Escribir(LineasEpocas(m_red, epocaInicial, epoca));
    historial.Cerrar();

    m_red.m_epocasEntrenadas = epoca;
    m_red.m_objetivoAlcanzado = objetivo;
    PublicarContenido();
    TerminarEjecucion(objetivo || epoca == m_red.m_maxEpocas,
                      objetivo ? "Entrenamiento Finalizado" : "Entrenamiento Detenido");
}

} // namespace redes::pelca

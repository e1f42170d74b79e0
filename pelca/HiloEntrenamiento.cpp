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
#include "shell/HistorialEntrenamiento.h"
#include "shell/MostrarInforme.h"

namespace redes::pelca {

namespace {

constexpr const char* kFicheroHistorial = "HPELCA.TXT";
constexpr const char* kLineaGuiones = "\n--------------------------------------------\n";

std::string CabeceraEjecucion(const COndalDoc& doc, std::uint32_t epocaInicial)
{
    std::string texto = FormatoC("FICHERO ENTRENADO: %s\n", doc.m_ficheroEntrenamiento.c_str());
    texto += FormatoC("FICHERO TEST:      %s\n", doc.m_ficheroVerificacion.c_str());
    texto += FormatoC("  Nº de Época Inicial: %u,\n", epocaInicial);
    texto += FormatoC("  Factor de Aprendizaje: %7.6f,  Factor de Momento: %7.6f\n", doc.m_factorAprendizaje,
                      doc.m_factorMomento);
    texto += kLineaGuiones;
    texto += "Epoca  Error Máximo  Error Total  Aciertos ";
    texto += kLineaGuiones;
    return texto;
}

std::string LineasEpocas(const COndalDoc& doc, std::uint32_t desde, std::uint32_t hasta)
{
    std::string texto;
    for (std::uint32_t e = desde; e < hasta; ++e)
        texto += FormatoC("   %2i \t %7.6f \t %7.5f \t %7.4f%%\n", static_cast<int>(e),
                          doc.m_historialErrorMaximo.m_pValores[e], doc.m_historialErrorTotal.m_pValores[e],
                          doc.m_historialAciertos.m_pValores[e]);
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
                                fichero.c_str(), doc.m_nEntradas, doc.m_nSalidas));
        return false;
    }
    return true;
}

} // namespace

void COndalDoc::HiloEntrenamiento()
{
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    if (!CargarDatos(*this, m_ficheroEntrenamiento, entrenamiento) ||
        !CargarDatos(*this, m_ficheroVerificacion, verificacion))
        return;
    // La red se entrena en su copia vectorial y vuelve al documento tras cada
    // época, antes de que la vista o una parada puedan mirarlo.
    CPerceptronVectorial red(*this);
    CTrabajoRed trabajo(red);
    CEquipoCalculo equipo;
    CEvaluacion evaluacion(red, verificacion, equipo);

    const std::uint32_t epocaInicial = EpocasEntrenadas();
    CHistorialEntrenamiento historial(kFicheroHistorial);
    historial.Abrir();
    historial.Escribir(CabeceraEjecucion(*this, epocaInicial));
    EmpezarEpocas();

    std::uint32_t epoca = epocaInicial;
    bool objetivo = false;
    while (epoca < m_maxEpocas) {
        EntrenarEpoca(red, entrenamiento, trabajo);
        red.Devolver(*this);
        const ResultadoEvaluacion resultado = evaluacion.Evaluar();
        objetivo = resultado.errorMaximo < m_errorMaximo;
        m_historialErrorMaximo.m_pValores[epoca] = resultado.errorMaximo;
        m_historialErrorTotal.m_pValores[epoca] = resultado.ErrorTotal();
        m_historialAciertos.m_pValores[epoca] = resultado.TasaAciertos(verificacion.m_nMuestras);
        // Sólo tras escribir las tres entradas: la vista lee por debajo del contador.
        m_epocasRegistradas.fetch_add(1, std::memory_order_release);
        ++epoca;
        Postar(WM_TRAINING_REFRESH);
        if (PararSolicitado() || objetivo)
            break;
    }

    // Las líneas de la ejecución se escriben sólo al acabarla.
    historial.Escribir(LineasEpocas(*this, epocaInicial, epoca));
    historial.Cerrar();

    m_epocasEntrenadas.store(epoca, std::memory_order_release);
    m_objetivoAlcanzado.store(objetivo, std::memory_order_release);
    TerminarEjecucion(objetivo || epoca == m_maxEpocas,
                      objetivo ? "Entrenamiento Finalizado" : "Entrenamiento Detenido");
}

} // namespace redes::pelca

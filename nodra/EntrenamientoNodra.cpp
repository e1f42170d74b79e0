// Trabajador de nodra: épocas de aprendizaje en línea sobre el fichero de
// entrenamiento, reetiquetado y verificación tras cada época si se pidió,
// bloque de la ejecución en "HNODRA.txt" y etiquetado final.

#include "CNodraDoc.h"
#include "EspacioMapa.h"
#include "MapaKohonen.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/HistorialEntrenamiento.h"
#include "shell/MostrarInforme.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace redes::nodra {

namespace {

const char* const kFicheroHistorial = "HNODRA.txt";

std::string CabeceraHistorial(const CNodraDoc& doc, std::uint32_t epocaInicial)
{
    const std::string raya = "\n" + std::string(63, '-') + "\n";
    return FormatoC("FICHERO ENTRENADO: %s\n", doc.m_ficheroEntrenamiento.c_str()) +
           FormatoC("FICHERO VERIFICACIÓN:      %s\n", doc.m_ficheroVerificacion.c_str()) +
           FormatoC("  Nº de Época Inicial: %u,\n", epocaInicial) + "  Parámetros del NODRA: " +
           FormatoC("  \tNº de Filas: %u,  Nº de Columnas: %u\n", doc.m_nFilas, doc.m_nColumnas) + raya +
           "   Epoca \t  Aciertos \t  Radio" + raya;
}

} // namespace

void CNodraDoc::HiloEntrenamiento()
{
    CConjuntoDatos entrenamiento(m_conSalidas);
    if (!MostrarInforme(entrenamiento.Leer(m_ficheroEntrenamiento))) {
        MostrarMensaje("Error al intentar abrir el fichero de datos.");
        return;
    }
    // El fichero pudo cambiar desde que se creó el mapa: con otras entradas
    // las muestras no caben en los pesos.
    if (entrenamiento.m_nEntradas != m_nEntradas) {
        MostrarMensaje("El fichero de datos no tiene las entradas del mapa.");
        return;
    }
    entrenamiento.Normalizar();
    const std::uint32_t nClases = entrenamiento.m_nSalidas;
    if (m_conVerificacion || m_conEtiquetado)
        m_nClases = nClases;

    // Se crea si falta, como en cada ejecución; sólo con verificación se
    // escribe en él.
    CHistorialEntrenamiento historial(kFicheroHistorial);
    historial.Abrir();
    CConjuntoDatos verificacion(true);
    if (m_conVerificacion) {
        historial.Escribir(CabeceraHistorial(*this, m_epoca));
        if (!MostrarInforme(verificacion.Leer(m_ficheroVerificacion))) {
            MostrarMensaje("Error al intentar abrir el fichero con datos para verificación.");
            return;
        }
        if (verificacion.m_nEntradas != m_nEntradas || verificacion.m_nSalidas != nClases) {
            MostrarMensaje("El fichero con datos para verificación no tiene las dimensiones del mapa.");
            return;
        }
        verificacion.Normalizar();
    }

    // Pesos en bloques, hilos de cálculo y anotaciones por muestra: se
    // reservan aquí, antes de la primera época.
    CEspacioMapa espacio({m_nFilas, m_nColumnas}, m_pesos);
    espacio.ReservarMuestras(std::max(entrenamiento.m_nMuestras, verificacion.m_nMuestras));

    EmpezarEpocas();
    const std::uint32_t muestras = entrenamiento.m_nMuestras;
    std::uint32_t epoca = m_epoca;
    std::uint32_t radio = m_radio;
    bool alLimite = false;
    for (;;) {
        const std::uint32_t t = epoca + 1;
        AprenderEpoca(m_pesos, entrenamiento, radio, TasaAprendizaje(t, muestras), espacio);
        epoca = t;
        alLimite = t >= m_maxEpocas;
        if (radio >= 1)
            --radio;
        m_radio.store(radio);

        if (m_conVerificacion) {
            m_etiquetado = true;
            EtiquetarDesde(espacio, entrenamiento, nClases, m_porNeuronas);
            const double tasa =
                TasaAciertos(ContarAciertos(espacio, m_etiquetas.data(), verificacion, nClases), verificacion.m_nMuestras);
            if (t <= m_historialAciertos.m_nValores)
                FijarHistorial(t - 1, tasa);
            m_tasaAciertos = tasa;
            historial.Escribir(FormatoC("\t%2u \t %7.5f%% \t %u \n", t, tasa * 100, radio));
        }
        // La época se cuenta con sus cifras ya escritas: quien la lee
        // encuentra su entrada del historial.
        m_epoca.store(t);
        Postar(WM_TRAINING_REFRESH);
        if (PararSolicitado() || alLimite)
            break;
    }
    if (m_conVerificacion)
        historial.Escribir("\n");
    historial.Cerrar();

    if (m_conEtiquetado && !m_conVerificacion) {
        m_etiquetado = true;
        EtiquetarDesde(espacio, entrenamiento, nClases, m_porNeuronas);
    }
    if (m_conVerificacion || m_conEtiquetado) {
        // Las cadenas sólo cambian en el hilo de interfaz, que es quien las lee.
        BucleMensajes::Instancia().Enviar([this] { m_ficheroEtiquetado = m_ficheroEntrenamiento; });
    }
    m_finalizado = alLimite;
    TerminarEjecucion(alLimite, "Entrenamiento Finalizado");
}

void CNodraDoc::EtiquetarDesde(CEspacioMapa& espacio, const CConjuntoDatos& datos, std::uint32_t nClases,
                               bool porNeuronas)
{
    for (std::int32_t& etiqueta : m_etiquetas)
        std::atomic_ref<std::int32_t>(etiqueta).store(ETIQUETA_LIBRE, std::memory_order_relaxed);
    if (porNeuronas)
        EtiquetarPorNeuronas(espacio, m_etiquetas.data(), datos, nClases);
    else
        EtiquetarGlobal(espacio, m_etiquetas.data(), datos, nClases);
}

} // namespace redes::nodra

// Trabajador de nodra: épocas de aprendizaje en línea sobre el fichero de
// entrenamiento, reetiquetado y verificación tras cada época si se pidió,
// bloque de la ejecución en "HNODRA.txt" y etiquetado final.

#include "CNodraDoc.h"
#include "EspacioMapa.h"
#include "MapaKohonen.h"

#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/Divergencia.h"
#include "shell/HistorialEntrenamiento.h"
#include "shell/MostrarInforme.h"

#include <algorithm>
#include <vector>

namespace redes::nodra {

namespace {

const char* const kFicheroHistorial = "HNODRA.txt";

std::string CabeceraHistorial(const ContenidoMapa& mapa)
{
    const std::string raya = "\n" + std::string(63, '-') + "\n";
    return FormatoC("FICHERO ENTRENADO: %s\n", mapa.m_ficheroEntrenamiento.c_str()) +
           FormatoC("FICHERO VERIFICACIÓN:      %s\n", mapa.m_ficheroVerificacion.c_str()) +
           FormatoC("  Nº de Época Inicial: %u,\n", mapa.m_epoca) + "  Parámetros del NODRA: " +
           FormatoC("  \tNº de Filas: %u,  Nº de Columnas: %u\n", mapa.m_nFilas, mapa.m_nColumnas) + raya +
           "   Epoca \t  Aciertos \t  Radio" + raya;
}

} // namespace

void CNodraDoc::HiloEntrenamiento()
{
    CConjuntoDatos entrenamiento(m_mapa.m_conSalidas);
    if (!MostrarInforme(entrenamiento.Leer(m_mapa.m_ficheroEntrenamiento))) {
        MostrarMensaje("Error al intentar abrir el fichero de datos.");
        return;
    }
    // El fichero pudo cambiar desde que se creó el mapa: con otras entradas
    // las muestras no caben en los pesos.
    if (entrenamiento.m_nEntradas != m_mapa.m_nEntradas) {
        MostrarMensaje("El fichero de datos no tiene las entradas del mapa.");
        return;
    }
    entrenamiento.Normalizar();
    const std::uint32_t nClases = entrenamiento.m_nSalidas;
    if (m_mapa.m_conVerificacion || m_mapa.m_conEtiquetado) {
        m_mapa.m_nClases = nClases;
        PublicarContenido();
    }

    // Se crea si falta, como en cada ejecución; sólo con verificación se
    // escribe en él.
    CHistorialEntrenamiento historial(kFicheroHistorial, *this);
    historial.Abrir();
    CConjuntoDatos verificacion(true);
    if (m_mapa.m_conVerificacion) {
        historial.Escribir(CabeceraHistorial(m_mapa));
        if (!MostrarInforme(verificacion.Leer(m_mapa.m_ficheroVerificacion))) {
            MostrarMensaje("Error al intentar abrir el fichero con datos para verificación.");
            return;
        }
        if (verificacion.m_nEntradas != m_mapa.m_nEntradas || verificacion.m_nSalidas != nClases) {
            MostrarMensaje("El fichero con datos para verificación no tiene las dimensiones del mapa.");
            return;
        }
        verificacion.Normalizar();
    }

    // Pesos en bloques, hilos de cálculo y anotaciones por muestra: se
    // reservan aquí, antes de la primera época.
    CEspacioMapa espacio({m_mapa.m_nFilas, m_mapa.m_nColumnas}, m_mapa.m_pesos);
    espacio.ReservarMuestras(std::max(entrenamiento.m_nMuestras, verificacion.m_nMuestras));

    EmpezarEpocas();
    const std::uint32_t muestras = entrenamiento.m_nMuestras;
    std::uint32_t epoca = m_mapa.m_epoca;
    std::uint32_t radio = m_mapa.m_radio;
    bool alLimite = false;
    for (;;) {
        const std::uint32_t t = epoca + 1;
        // Unos pesos guardados enormes desbordan al normalizar: el mapa se
        // queda como tras la época anterior y la ejecución acaba como detenida.
        if (!AprenderEpoca(m_mapa.m_pesos, entrenamiento, radio, TasaAprendizaje(t, muestras), espacio)) {
            AvisarDivergencia(MensajeDivergencia(t, {"los pesos", "El mapa", false}));
            break;
        }
        epoca = t;
        alLimite = t >= m_mapa.m_maxEpocas;
        if (radio >= 1)
            --radio;
        m_mapa.m_radio = radio;

        if (m_mapa.m_conVerificacion) {
            m_mapa.m_etiquetado = true;
            EtiquetarDesde(espacio, entrenamiento, nClases, m_mapa.m_porNeuronas);
            // Ya en la época, como al acabar: una copia del trabajador lo lleva.
            m_mapa.m_ficheroEtiquetado = m_mapa.m_ficheroEntrenamiento;
            const double tasa = TasaAciertos(ContarAciertos(espacio, m_mapa.m_etiquetas.data(), verificacion, nClases),
                                             verificacion.m_nMuestras);
            if (t <= m_mapa.m_historialAciertos.m_nValores)
                m_mapa.m_historialAciertos.m_pValores[t - 1] = tasa;
            m_mapa.m_tasaAciertos = tasa;
            historial.Escribir(FormatoC("\t%2u \t %7.5f%% \t %u \n", t, tasa * 100, radio));
        }
        // La época se publica con sus cifras, sus etiquetas y su entrada del historial.
        m_mapa.m_epoca = t;
        PublicarContenido();
        Postar(WM_TRAINING_REFRESH);
        if (PararSolicitado() || alLimite)
            break;
        CopiarSiToca();
    }
    if (m_mapa.m_conVerificacion)
        historial.Escribir("\n");
    historial.Cerrar();

    if (m_mapa.m_conEtiquetado && !m_mapa.m_conVerificacion) {
        m_mapa.m_etiquetado = true;
        EtiquetarDesde(espacio, entrenamiento, nClases, m_mapa.m_porNeuronas);
    }
    if (m_mapa.m_conVerificacion || m_mapa.m_conEtiquetado)
        m_mapa.m_ficheroEtiquetado = m_mapa.m_ficheroEntrenamiento;
    m_mapa.m_finalizado = alLimite;
    PublicarContenido();
    TerminarEjecucion(alLimite, "Entrenamiento Finalizado");
}

void CNodraDoc::EtiquetarDesde(CEspacioMapa& espacio, const CConjuntoDatos& datos, std::uint32_t nClases,
                               bool porNeuronas)
{
    std::fill(m_mapa.m_etiquetas.begin(), m_mapa.m_etiquetas.end(), ETIQUETA_LIBRE);
    if (porNeuronas)
        EtiquetarPorNeuronas(espacio, m_mapa.m_etiquetas.data(), datos, nClases);
    else
        EtiquetarGlobal(espacio, m_mapa.m_etiquetas.data(), datos, nClases);
}

} // namespace redes::nodra

// Filtros del mapa (potencia e identidad): la respuesta de cada neurona a
// cada muestra de un fichero, y su exportación como fichero de datos.

#include "CExponenteDlg.h"
#include "CNodraDoc.h"
#include "CPeticionFicheroDlg.h"
#include "ExportacionesNodra.h"
#include "EspacioMapa.h"
#include "IdentificadoresNodra.h"

#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"
#include "shell/MostrarInforme.h"

#include <cmath>
#include <new>

namespace redes::nodra {

namespace {

// Entradas del fichero según su sonda; 0 si no se pudo sondear. Sin
// mensajes: el fichero elegido ya dijo por qué se rechazó en su sonda.
std::uint32_t EntradasDe(const std::string& ruta, bool conSalidas)
{
    CConjuntoDatos sonda(conSalidas);
    DimensionesDatos dimensiones;
    std::string motivo;
    if (!sonda.Sondear(ruta, dimensiones, motivo))
        return 0;
    return dimensiones.nEntradas;
}

// Textos de cada filtro cuando el fichero elegido no sirve.
struct MensajesFiltro {
    const char* apertura;
    const char* dimensiones;
};

} // namespace

bool CNodraDoc::Filtrar(int idComando)
{
    // Goes before anything of the map is read.
    OnDetener();
    // The chosen file is measured against the training file as it is on disk now. If that can't be
    // probed this is 0, and the loop turns away files with one input or more.
    const std::uint32_t nEntradas = EntradasDe(m_mapa.m_ficheroEntrenamiento, m_mapa.m_conSalidas);
    const bool potencia = idComando == ID_NODRA_FILTRO_POTENCIA;
    // Zero means power and anything else identity; AplicarFiltro and the exports test only against
    // 0.
    m_filtrado.m_tipoFiltro = potencia ? 0 : -1;

    // Cada diálogo se conserva entre reintentos con lo que se escribió.
    CExponenteDlg dlgExponente;
    CPeticionFicheroDlg dlgFichero;
    dlgFichero.m_rotulo = "Datos para Filtrado:";
    // The cast gives both branches the same base type, so the result is a reference to the real
    // dialog and DoModal runs on it, not on a copy.
    CDialogo& dlg = potencia ? static_cast<CDialogo&>(dlgExponente) : dlgFichero;
    // A reference to the dialog's own field: after each DoModal it already shows the new path, and
    // it is valid only while the dialogs live.
    const std::string& ruta = potencia ? dlgExponente.m_fichero : dlgFichero.m_fichero;
    const MensajesFiltro mensajes = potencia
                                        ? MensajesFiltro{"Error en apertura del fichero o fichero inexistente",
                                                         "Fichero con dimensiones incorrectas."}
                                        : MensajesFiltro{"Error en apertura del fichero", "Dimensiones incorrectas."};
    for (;;) {
        if (dlg.DoModal() != IDOK)
            return false;
        // A fresh set for each attempt, so nothing from a rejected file carries over.
        CConjuntoDatos sonda(true);
        std::uint32_t n = 0;
        std::uint32_t m = 0;
        if (!MostrarInforme(sonda.Dimensiones(ruta, n, m))) {
            MostrarMensaje(mensajes.apertura);
            continue;
        }
        if (n != nEntradas) {
            MostrarMensaje(mensajes.dimensiones);
            continue;
        }
        break;
    }
    // Kept only after a file has been accepted; cancelling leaves the previous exponent.
    if (potencia)
        m_filtrado.m_exponente = dlgExponente.m_exponente;
    return AplicarFiltro(ruta);
}

bool CNodraDoc::AplicarFiltro(const std::string& ruta)
{
    if (EntradasDe(m_mapa.m_ficheroEntrenamiento, m_mapa.m_conSalidas) != EntradasDe(ruta, m_mapa.m_conSalidas)) {
        MostrarMensaje("Dimensiones incorrectas");
        return false;
    }
    CConjuntoDatos datos(m_mapa.m_conSalidas);
    const InformeLectura informe = LeerDatosMapa(datos, ruta, m_mapa.m_nEntradas);
    if (!MostrarInforme(informe))
        return false;

    // Se calcula aparte y se queda sólo entero: sin memoria, las salidas
    // anteriores siguen como estaban.
    const std::string sinMemoria = "No hay memoria suficiente para filtrar \"" + ruta + "\".";
    CConjuntoDatos filtradas(m_mapa.m_conSalidas);
    try {
        // One row per sample and one input per neuron: a 20 × 20 map gives rows of 400 responses,
        // whatever the number of inputs in the file.
        filtradas.Reservar(datos.m_nMuestras, m_mapa.m_nFilas * m_mapa.m_nColumnas, datos.m_nSalidas);
    } catch (const std::bad_alloc&) {
        MostrarMensaje(sinMemoria);
        return false;
    }
    const std::unique_ptr<CEspacioMapa> espacio = EspacioDelMapa(sinMemoria);
    if (!espacio)
        return false;
    // No later path returns false, so the file name changes together with the outputs it
    // describes.
    m_filtrado.m_ficheroFiltrado = ruta;
    // Writes the responses straight into the new input matrix, row s for the sample and column k
    // for the neuron; the identity filter leaves them like that.
    espacio->Respuestas(datos, filtradas.m_Entradas);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        double* y = filtradas.m_Entradas.m_ppFilas[s];
        // The power is applied in place: with exponent 2, a response of -0.5 becomes 0.25. A
        // negative response with a non-integer exponent gives NaN.
        if (m_filtrado.m_tipoFiltro == 0)
            for (std::uint32_t i = 0; i < m_mapa.m_pesos.m_nFilas; ++i)
                y[i] = std::pow(y[i], m_filtrado.m_exponente);
        // The desired outputs pass unchanged, so each row of responses keeps its own pair. Without
        // outputs the loop doesn't run.
        for (std::uint32_t j = 0; j < filtradas.m_nSalidas; ++j)
            filtradas.m_Salidas.m_ppFilas[s][j] = datos.m_Salidas.m_ppFilas[s][j];
    }
    m_filtrado.m_salidasFiltradas.ConSalidas(m_mapa.m_conSalidas);
    // Swapping hands over the matrices without copying them, and the previous ones go away with
    // filtradas on return. The counts aren't part of the matrices, so they are carried over one by
    // one below.
    m_filtrado.m_salidasFiltradas.m_Entradas.Intercambiar(filtradas.m_Entradas);
    m_filtrado.m_salidasFiltradas.m_Salidas.Intercambiar(filtradas.m_Salidas);
    m_filtrado.m_salidasFiltradas.m_nMuestras = filtradas.m_nMuestras;
    m_filtrado.m_salidasFiltradas.m_nEntradas = filtradas.m_nEntradas;
    m_filtrado.m_salidasFiltradas.m_nSalidas = filtradas.m_nSalidas;
    m_filtrado.m_salidasFiltradas.m_bCargado = true;
    m_filtrado.m_haySalidasFiltradas = true;
    return true;
}

bool CNodraDoc::OnGuardarSalida()
{
    OnDetener();
    // Both contents are passed as functions, so this method composes neither. They read m_mapa and
    // m_filtrado when called, hence the OnDetener before them.
    return ExportarConDialogo(GuardarTxt(FiltroDatos(), "Guardar Salida"),
                              [this] { return BytesSalidasFiltradas(m_mapa, m_filtrado); },
                              [this] { return TextoSalidasFiltradas(m_mapa, m_filtrado); });
}

} // namespace redes::nodra

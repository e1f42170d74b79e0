#pragma once
// Documento de nodra: un mapa autoorganizado (ContenidoMapa.h) y las salidas
// de su último filtrado. Cada orden del programa es una operación de este
// documento que habla con el usuario a través de Interfaz.
//
// Mientras entrena, el contenido es del trabajador: tras cada época publica
// la época, el radio, la tasa de aciertos, las etiquetas y la longitud del
// historial, y las vistas, la exportación del historial y el modo por lotes
// leen esa instantánea (y el historial por debajo de su longitud). Lo que
// sólo cambia sin trabajador se lee con sus accesores.

#include "ContenidoMapa.h"
#include "Etiquetado.h"

#include "common/CConjuntoDatos.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CerrarTodas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace redes::nodra {

class CDatosEntrenamientoDlg;
class CEspacioMapa;

// Filas y columnas de un mapa: de 1 a 200.
constexpr std::uint32_t kMaximoLadoMapa = 200;

class CNodraDoc : public CDocumentoEntrenable {
public:
    CNodraDoc();

    // Archivo > Nuevo: diálogo de parámetros, comprobaciones y pesos al azar.
    bool OnNewDocument() override;
    // Documento .nodra, byte a byte; detiene antes al trabajador.
    void Serialize(CArchivo& ar) override;

    // Pesos de un mapa: N + 1 por neurona (las entradas aumentadas).
    static std::uint64_t PesosDelMapa(std::uint32_t filas, std::uint32_t columnas, std::uint32_t nEntradas);

    // Entrenar: detiene, pregunta continuar o reiniciar si hace falta y arranca.
    void OnEntrenar() override;
    // Reentrenar: la misma pregunta siempre.
    void OnReentrenar();
    // Pregunta de continuar o reiniciar de Entrenar, sola (el modo por lotes
    // la resuelve antes de arrancar); false si la orden acaba ahí.
    bool PreguntarContinuarReiniciar();
    // Etiquetado global (32782) o por neuronas (32783) desde un fichero elegido.
    void Etiquetar(int idComando);
    // Verificar: tasa de aciertos sobre un fichero elegido, en el diálogo de resultados.
    void OnVerificar();
    // Filtro potencia (32777) o identidad (32779): diálogo y filtrado; lo llama
    // la vista. true si filtró. Un fichero que no se pudo leer (o que cambió
    // tras la sonda) no tiene mensaje propio: quien filtra sin ventanas lo dice.
    bool Filtrar(int idComando);
    // Respuesta de cada neurona a cada muestra del fichero.
    bool AplicarFiltro(const std::string& ruta);
    // Exportaciones: true si se escribió el fichero.
    bool OnGuardarSalida();
    bool OnGuardarHistorial();
    bool OnGuardarPesos();

    // Cerrar todas: "¿ Guardar cambios en ... ?"; true si el mapa debe quedar abierto.
    bool PreguntarGuardar();
    static const DescripcionCerrarTodas& DialogoCerrarTodas();

    // Si la orden del menú está disponible en el estado actual.
    bool ComandoHabilitado(int idComando) const;

    // Lo que sólo cambia sin trabajador, legible desde cualquier hilo.
    std::uint32_t LimiteEpocas() const override { return m_mapa.m_maxEpocas; }
    std::uint32_t Filas() const { return m_mapa.m_nFilas; }
    std::uint32_t Columnas() const { return m_mapa.m_nColumnas; }
    std::uint32_t Entradas() const { return m_mapa.m_nEntradas; }
    bool ConEtiquetado() const { return m_mapa.m_conEtiquetado; }
    bool ConVerificacion() const { return m_mapa.m_conVerificacion; }
    // Sus ficheros de datos se leen con salidas deseadas.
    bool ConSalidas() const { return m_mapa.m_conSalidas; }
    const std::string& FicheroEntrenamiento() const override { return m_mapa.m_ficheroEntrenamiento; }
    const std::string& FicheroVerificacion() const override { return m_mapa.m_ficheroVerificacion; }
    const FiltradoMapa& Filtrado() const { return m_filtrado; }
    // Los pesos (una fila de N+1 por neurona) cuando no hay trabajador
    // activo; mientras corre son suyos y esto da nullptr.
    const CMatrizReales* PesosSinTrabajador() const { return TrabajadorActivo() ? nullptr : &m_mapa.m_pesos; }

    // Entrada t−1 del historial (época t); por debajo de la longitud
    // publicada ya no cambia y se lee mientras el trabajador sigue.
    double HistorialAciertos(std::uint32_t indice) const { return m_mapa.m_historialAciertos.m_pValores[indice]; }
    // Sólo la tasa de aciertos, en tanto por uno.
    CurvasGraficas CurvasParaGraficas() const override;

protected:
    void HiloEntrenamiento() override;
    // El documento como quedaría guardado si la ejecución se detuviera tras
    // la época publicada, para las copias del trabajador.
    void GuardarComoDetenido(CArchivo& ar) override;

private:
    // Las pruebas (tests/nodra) leen y preparan el contenido sin trabajador.
    friend class CAccesoMapa;

    // Pesos unitarios al azar, etiquetas libres y radio inicial.
    void InicializarPesos();
    // Pasos de OnNewDocument tras un OK; false vuelve a mostrar el diálogo
    // (o, si falta memoria, abandona con *abandonar).
    bool CrearMapa(const CDatosEntrenamientoDlg& dlg, CConjuntoDatos& sonda, bool& abandonar);
    // El diálogo de mapa nuevo hasta un mapa creado o la cancelación.
    bool PedirMapaNuevo();
    void EtiquetarConFichero(int idComando);
    // Motor del mapa con una copia de los pesos para una orden; sin memoria
    // para ella, muestra el mensaje y devuelve nullptr.
    std::unique_ptr<CEspacioMapa> EspacioDelMapa(const std::string& sinMemoria) const;
    // Etiqueta el mapa entero desde un conjunto normalizado; el espacio
    // tiene los pesos del mapa.
    void EtiquetarDesde(CEspacioMapa& espacio, const CConjuntoDatos& datos, std::uint32_t nClases, bool porNeuronas);
    void CargarDocumento(CArchivo& ar);
    void GuardarDocumento(CArchivo& ar) const;
    // Publica lo que ven los demás del contenido: lo llama el trabajador
    // tras cada época y las órdenes que lo cambian sin trabajador.
    void PublicarContenido();

    ContenidoMapa m_mapa;
    FiltradoMapa m_filtrado;
    bool m_reentrenar = false;
    REDES_CONTROL_EJECUCION_AL_FINAL(CNodraDoc)
};

// Lee un fichero de datos para el mapa y lo normaliza. No vale si no se pudo
// leer o si sus entradas no son las N del mapa (esto último sin motivo: nunca
// se lee fuera de los pesos).
[[nodiscard]] InformeLectura LeerDatosMapa(CConjuntoDatos& datos, const std::string& ruta, std::uint32_t nEntradas);

} // namespace redes::nodra

#pragma once
// Documento de nodra: un mapa autoorganizado de m_nFilas × m_nColumnas
// neuronas con sus pesos y etiquetas, el progreso del entrenamiento, la
// tasa de aciertos y su historial, los ficheros de datos usados y las
// salidas del último filtrado. Cada orden del programa es una operación de
// este documento que habla con el usuario a través de Interfaz.
//
// Mientras entrena, el trabajador escribe los pesos, las etiquetas, los
// contadores y el historial sin cerrojo; las vistas los leen al refrescarse.
// Los contadores son atómicos, y cada etiqueta y cada entrada del historial
// se escriben y se leen como atómicas (Etiqueta, HistorialAciertos): las
// vistas y la exportación del historial no detienen al trabajador.

#include "Etiquetado.h"

#include "common/CArrayReales.h"
#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CerrarTodas.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace redes::nodra {

class CDatosEntrenamientoDlg;
class CEspacioMapa;

// Filas y columnas de un mapa: de 1 a 200.
constexpr std::uint32_t kMaximoLadoMapa = 200;

class CNodraDoc : public CDocumentoEntrenable {
public:
    CNodraDoc();
    ~CNodraDoc() override;

    // Archivo > Nuevo: diálogo de parámetros, comprobaciones y pesos al azar.
    bool OnNewDocument() override;
    // Documento .nodra, byte a byte; detiene antes al trabajador.
    void Serialize(CArchivo& ar) override;

    // Pesos de un mapa: N + 1 por neurona (las entradas aumentadas).
    static std::uint64_t PesosDelMapa(std::uint32_t filas, std::uint32_t columnas, std::uint32_t nEntradas);
    // Pesos unitarios al azar, etiquetas libres y radio inicial.
    void InicializarPesos();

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
    // Cómo acabó un filtrado. Un fichero que no se pudo leer (o que cambió
    // tras la sonda) no tiene mensaje propio: quien filtra sin ventanas lo dice.
    enum class ResultadoFiltrado { Hecho, Cancelado, Rechazado, SinLeer };
    // Filtro potencia (32777) o identidad (32779): diálogo y filtrado; lo llama
    // la vista. Cancelado tras un fichero rechazado es Rechazado.
    ResultadoFiltrado Filtrar(int idComando);
    // Respuesta de cada neurona a cada muestra del fichero.
    ResultadoFiltrado AplicarFiltro(const std::string& ruta);
    // Exportaciones: true si se escribió el fichero.
    bool OnGuardarSalida();
    bool OnGuardarHistorial();
    bool OnGuardarPesos();

    // Cerrar todas: "¿ Guardar cambios en ... ?"; true si el mapa debe quedar abierto.
    bool PreguntarGuardar();
    static const DescripcionCerrarTodas& DialogoCerrarTodas();

    // Si la orden del menú está disponible en el estado actual.
    bool ComandoHabilitado(int idComando) const;

    bool Finalizado() const override { return m_finalizado.load(); }
    std::uint32_t EpocaActual() const override { return m_epoca.load(); }
    std::uint32_t LimiteEpocas() const override { return m_maxEpocas; }

    // Entrada t−1 del historial (época t), legible mientras el trabajador escribe.
    double HistorialAciertos(std::uint32_t indice) const;
    // Etiqueta de la neurona k, legible mientras el trabajador etiqueta.
    std::int32_t Etiqueta(std::uint32_t k) const;

    std::uint32_t m_nFilas = 0;
    std::uint32_t m_nColumnas = 0;
    std::uint32_t m_nEntradas = 0;
    std::uint32_t m_nSalidas = 0;
    std::atomic<std::uint32_t> m_nClases{0};
    CMatrizReales m_pesos;
    std::vector<std::int32_t> m_etiquetas;
    std::atomic<std::uint32_t> m_radio{0};
    std::atomic<std::uint32_t> m_epoca{0};
    std::uint32_t m_maxEpocas = 0;
    std::atomic<bool> m_finalizado{true};
    std::atomic<bool> m_etiquetado{false};
    bool m_conSalidas = false;
    bool m_conEtiquetado = false;
    bool m_conVerificacion = false;
    bool m_porNeuronas = false;
    bool m_reentrenar = false;
    std::atomic<double> m_tasaAciertos{0.0};
    CArrayReales m_historialAciertos;
    std::string m_ficheroEntrenamiento;
    std::string m_ficheroEtiquetado;
    std::string m_ficheroVerificacion;
    std::string m_ficheroFiltrado;
    CConjuntoDatos m_salidasFiltradas{false};
    bool m_haySalidasFiltradas = false;
    std::int32_t m_tipoFiltro = 0; // 0 = potencia, −1 = identidad
    double m_exponente = 0.0;

protected:
    void HiloEntrenamiento() override;

private:
    // Pasos de OnNewDocument tras un OK; false vuelve a mostrar el diálogo
    // (o, si falta memoria, abandona con *abandonar).
    bool CrearMapa(const CDatosEntrenamientoDlg& dlg, CConjuntoDatos& sonda, bool& abandonar);
    // Motor del mapa con una copia de los pesos para una orden; sin memoria
    // para ella, muestra el mensaje y devuelve nullptr.
    std::unique_ptr<CEspacioMapa> EspacioDelMapa(const std::string& sinMemoria) const;
    // Etiqueta el mapa entero desde un conjunto normalizado; el espacio
    // tiene los pesos del mapa.
    void EtiquetarDesde(CEspacioMapa& espacio, const CConjuntoDatos& datos, std::uint32_t nClases, bool porNeuronas);
    void FijarHistorial(std::uint32_t indice, double valor);
    void CargarDocumento(CArchivo& ar);
};

// Lee un fichero de datos para el mapa y lo normaliza. No vale si no se pudo
// leer o si sus entradas no son las N del mapa (esto último sin motivo: nunca
// se lee fuera de los pesos).
[[nodiscard]] InformeLectura LeerDatosMapa(CConjuntoDatos& datos, const std::string& ruta, std::uint32_t nEntradas);

} // namespace redes::nodra

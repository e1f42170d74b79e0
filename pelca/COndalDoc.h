#pragma once
// Documento de pelca: un perceptrón con una capa oculta, los parámetros de su
// entrenamiento, la historia de las épocas entrenadas y su ejecución.
//
// Cada fila de pesos lleva un peso por entrada de la capa y, en la última
// columna, el peso del sesgo (que actúa sobre una entrada constante 1).
// Los campos son públicos: el trabajador, la verificación, los ficheros y la
// vista los leen y escriben directamente.

#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"
#include "shell/CDocumentoEntrenable.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace redes {
class CConjuntoDatos;
} // namespace redes

namespace redes::pelca {

constexpr int ID_DETENER_PELCA = 32773;

class COndalDoc : public CDocumentoEntrenable {
public:
    COndalDoc();

    // Crea la red con el diálogo de datos de entrenamiento; false si se cancela.
    bool OnNewDocument() override;
    // Fichero del documento, campo a campo; al cargar rechaza un fichero
    // cuyas cuentas no concuerdan entre sí.
    void Serialize(CArchivo& ar) override;

    // Verificar...: la red actual sobre un fichero elegido.
    void OnVerificar();
    // Guardar historial...: disponible con alguna época entrenada.
    // Las exportaciones devuelven false si el fichero no se escribió (tras su
    // mensaje) o el usuario canceló.
    bool OnGuardarHistorial();
    bool OnUpdateGuardarHistorial() const { return EpocasEntrenadas() > 0; }
    // Guardar pesos...: texto, o binario con la extensión "ie3" o "bin".
    bool OnGuardarPesos();

    bool Finalizado() const override { return m_objetivoAlcanzado.load(std::memory_order_acquire); }
    // Fuera de una ejecución los dos contadores coinciden; durante ella el
    // marco sólo lo usa para la parada programada, que cuenta épocas registradas.
    std::uint32_t EpocaActual() const override { return EpocasRegistradas(); }
    std::uint32_t LimiteEpocas() const override { return m_maxEpocas; }

    // Contadores publicados a la vista: las entradas de la historia por
    // debajo de EpocasRegistradas() ya están escritas.
    std::uint32_t EpocasEntrenadas() const { return m_epocasEntrenadas.load(std::memory_order_acquire); }
    std::uint32_t EpocasRegistradas() const { return m_epocasRegistradas.load(std::memory_order_acquire); }

    // Una red con esas cuentas se puede crear: ninguna es 0 y caben las
    // columnas de los sesgos.
    static bool DimensionesValidas(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);
    // Pesos de la capa oculta y de la de salida, cada uno con su sesgo.
    static std::uint64_t PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);
    // El conjunto tiene las entradas y salidas de la red.
    bool DimensionesDeLaRed(const CConjuntoDatos& datos) const;

    CMatrizReales m_pesosOculta;        // N_ocultas x (N_entradas + 1)
    CMatrizReales m_pesosSalida;        // N_salidas x (N_ocultas + 1)
    CMatrizReales m_incrementosOculta;  // último cambio de cada peso oculto (momento)
    CMatrizReales m_incrementosSalida;  // último cambio de cada peso de salida (momento)
    std::string m_ficheroEntrenamiento;
    std::string m_ficheroVerificacion;
    std::uint32_t m_nOcultas = 0;
    std::uint32_t m_nEntradas = 0;
    std::uint32_t m_nSalidas = 0;
    double m_factorMomento = 0.0;
    double m_factorAprendizaje = 0.0;
    std::uint32_t m_maxEpocas = 0;      // límite de todas las ejecuciones juntas
    std::atomic<std::uint32_t> m_epocasEntrenadas{0}; // al acabar la última ejecución
    double m_errorMaximo = 0.0;         // objetivo: error máximo por muestra
    std::atomic<bool> m_objetivoAlcanzado{false};
    CArrayReales m_historialErrorMaximo; // m_maxEpocas entradas cada una
    CArrayReales m_historialErrorTotal;
    CArrayReales m_historialAciertos;   // en tanto por ciento
    std::atomic<std::uint32_t> m_epocasRegistradas{0}; // el trabajador lo avanza en cada época

protected:
    void HiloEntrenamiento() override;

private:
    void InicializarPesos();

    // Último miembro: se destruye el primero, deteniendo al trabajador.
    CControlEjecucion m_ejecucion{*this};
};

} // namespace redes::pelca

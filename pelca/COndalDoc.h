#pragma once
// Documento de pelca: un perceptrón con una capa oculta (ContenidoPerceptron.h)
// y su ejecución.
//
// Mientras entrena, el contenido es del trabajador: tras cada época publica
// las épocas registradas, sus errores y sus aciertos, y al acabar las épocas
// entrenadas y si alcanzó el objetivo. La vista, la exportación del
// historial y el modo por lotes leen esa instantánea (y la historia por
// debajo de su longitud). Lo que sólo cambia sin trabajador se lee con sus
// accesores.

#include "ContenidoPerceptron.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CurvasHistorial.h"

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

    std::uint32_t LimiteEpocas() const override { return m_red.m_maxEpocas; }

    // Los dos contadores publicados: las épocas al acabar la última
    // ejecución, y las registradas (EpocaActual), que el trabajador avanza en
    // cada época; las entradas de la historia por debajo de éstas ya están
    // escritas. Fuera de una ejecución coinciden.
    std::uint32_t EpocasEntrenadas() const { return Cifras().epocasEntrenadas; }
    std::uint32_t EpocasRegistradas() const { return EpocaActual(); }

    // Una red con esas cuentas se puede crear: ninguna es 0 y caben las
    // columnas de los sesgos.
    static bool DimensionesValidas(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);
    // Pesos de la capa oculta y de la de salida, cada uno con su sesgo.
    static std::uint64_t PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);
    // El conjunto tiene las entradas y salidas de la red.
    bool DimensionesDeLaRed(const CConjuntoDatos& datos) const;

    // Lo que sólo cambia sin trabajador, legible desde cualquier hilo.
    std::uint32_t Entradas() const { return m_red.m_nEntradas; }
    std::uint32_t Ocultas() const { return m_red.m_nOcultas; }
    std::uint32_t Salidas() const { return m_red.m_nSalidas; }
    double FactorAprendizaje() const { return m_red.m_factorAprendizaje; }
    double FactorMomento() const { return m_red.m_factorMomento; }
    double ErrorMaximoObjetivo() const { return m_red.m_errorMaximo; }
    const std::string& FicheroEntrenamiento() const override { return m_red.m_ficheroEntrenamiento; }
    const std::string& FicheroVerificacion() const override { return m_red.m_ficheroVerificacion; }

    // Las tres curvas de la historia, una entrada por época; por debajo de
    // las épocas registradas ya no cambian y se leen mientras el trabajador sigue.
    HistorialesCurvas Historiales() const;
    // Las tres curvas con el objetivo del error máximo.
    CurvasGraficas CurvasParaGraficas() const override;

protected:
    void HiloEntrenamiento() override;
    // El documento como quedaría guardado si la ejecución se detuviera tras
    // la época publicada, para las copias del trabajador.
    void GuardarComoDetenido(CArchivo& ar) override;

private:
    // Las pruebas (tests/pelca) leen y preparan el contenido sin trabajador.
    friend class CAccesoPerceptron;

    // El diálogo de red nueva hasta una red creada o la cancelación.
    bool PedirRedNueva();
    void InicializarPesos();
    // Los campos del documento, con el contador de épocas y el texto de
    // estado dados (en una copia durante la ejecución no son los de ahora).
    void GuardarDocumento(CArchivo& ar, std::uint32_t epocasEntrenadas, const std::string& estado) const;
    // Publica lo que ven los demás del contenido: lo llama el trabajador
    // tras cada época y al acabar, y las órdenes que lo cambian sin trabajador.
    void PublicarContenido();

    ContenidoPerceptron m_red;

    REDES_CONTROL_EJECUCION_AL_FINAL(COndalDoc)
};

} // namespace redes::pelca

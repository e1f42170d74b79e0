#pragma once
// Documento de vetra: una red de funciones de base radial (ContenidoRed.h).
//
// Mientras entrena, el contenido es del trabajador: publica las iteraciones
// del agrupamiento, el fin de la capa oculta y, tras cada época, la época,
// sus errores y sus aciertos y la longitud del historial. La vista, la
// exportación del historial y el modo por lotes leen esa instantánea (y el
// historial por debajo de su longitud). Lo que sólo cambia sin trabajador se
// lee con sus accesores.

#include "CalculoRed.h"
#include "ContenidoRed.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CerrarTodas.h"
#include "shell/CurvasHistorial.h"

#include <cstdint>
#include <string>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
class CHistorialEntrenamiento;
} // namespace redes

namespace redes::vetra {

// Los gráficos de los errores llevan su línea de referencia en 0,7.
constexpr double kReferenciaErrores = 0.7;

class CVetraDoc : public CDocumentoEntrenable {
public:
    CVetraDoc();

    bool OnNewDocument() override;
    void Serialize(CArchivo& ar) override;

    std::uint32_t LimiteEpocas() const override { return m_red.m_maxEpocas; }

    // Órdenes; true si hicieron su trabajo (false tras cancelar o tras su mensaje).
    bool OnVerificar();
    bool OnSalidaOculta();
    bool OnGuardarHistorial();
    bool OnGuardarPesos();
    // Pregunta de Cerrar todas; true si el documento debe quedar abierto.
    bool PreguntarGuardar();
    static const DescripcionCerrarTodas& DialogoCerrarTodas();

    bool OnUpdateSalidaOculta() const { return Cifras().ocultaEntrenada; }
    bool OnUpdateVerificar() const { return Cifras().ocultaEntrenada; }
    bool OnUpdateGuardarHistorial() const { return EpocaActual() != 0; }
    bool OnUpdateGuardarPesos() const { return true; }

    // La red tal como la recorren los cálculos.
    RedRBF Red() const;
    // Pesos de una red: centros, anchuras y la capa de salida con su sesgo.
    static std::uint64_t PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);

    // Lo que sólo cambia sin trabajador, legible desde cualquier hilo.
    std::uint32_t Entradas() const { return m_red.m_nEntradas; }
    std::uint32_t Ocultas() const { return m_red.m_nOcultas; }
    std::uint32_t Salidas() const { return m_red.m_nSalidas; }
    double FactorAprendizaje() const { return m_red.m_factorAprendizaje; }
    const std::string& FicheroEntrenamiento() const override { return m_red.m_ficheroEntrenamiento; }
    const std::string& FicheroVerificacion() const override { return m_red.m_ficheroVerificacion; }

    // Las tres curvas del historial, una entrada por época; por debajo de la
    // longitud publicada ya no cambian y se leen mientras el trabajador sigue.
    HistorialesCurvas Historiales() const;
    // Los tres historiales con la referencia de los errores.
    CurvasGraficas CurvasParaGraficas() const override;

protected:
    void HiloEntrenamiento() override;
    // El documento como quedaría guardado si la ejecución se detuviera tras
    // la época publicada, para las copias del trabajador.
    void GuardarComoDetenido(CArchivo& ar) override;

private:
    // Las pruebas (tests/vetra) leen y preparan el contenido sin trabajador.
    friend class CAccesoRed;

    // El diálogo de red nueva y la creación de la red.
    bool PedirRedNueva();
    void CargarDocumento(CArchivo& ar);
    void GuardarDocumento(CArchivo& ar) const;

    // Partes del trabajador.
    bool PrepararEjecucion(CHistorialEntrenamiento& registro, CConjuntoDatos& entrenamiento,
                           CConjuntoDatos& verificacion);
    bool EntrenarCapaOculta(const CConjuntoDatos& entrenamiento, CEquipoCalculo& equipo);
    // Centros y anchuras son números finitos; si no, vuelven a 0 tras un aviso.
    bool CapaOcultaFinita();
    void EntrenarCapaSalida(CHistorialEntrenamiento& registro, const CConjuntoDatos& entrenamiento,
                            const CConjuntoDatos& verificacion, CEquipoCalculo& equipo);
    void FinalizarEntrenamiento();
    // Publica lo que ven los demás del contenido: lo llama el trabajador
    // cuando cambia y las órdenes que lo cambian sin trabajador.
    void PublicarContenido();

    ContenidoRed m_red;
    REDES_CONTROL_EJECUCION_AL_FINAL(CVetraDoc)
};

} // namespace redes::vetra

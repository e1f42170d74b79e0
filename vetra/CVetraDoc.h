#pragma once
// Documento de vetra: una red de funciones de base radial (centros y
// anchuras de las unidades ocultas, pesos de la capa lineal de salida), los
// ficheros de los que se creó, sus parámetros, el historial por época y
// hasta dónde llegó su entrenamiento.
//
// La vista lee los campos directamente mientras el trabajador los escribe:
// los contadores y banderas son atómicos, y las entradas de historial de una
// época están completas antes de que m_epoca la cuente.

#include "CalculoRed.h"
#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"
#include "shell/CDocumentoEntrenable.h"
#include "shell/CerrarTodas.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
class CHistorialEntrenamiento;
} // namespace redes

namespace redes::vetra {

class CVetraDoc : public CDocumentoEntrenable {
public:
    CVetraDoc();

    bool OnNewDocument() override;
    void Serialize(CArchivo& ar) override;

    bool Finalizado() const override { return m_finalizado.load(std::memory_order_acquire); }
    std::uint32_t EpocaActual() const override { return m_epoca.load(std::memory_order_acquire); }
    std::uint32_t LimiteEpocas() const override { return m_maxEpocas; }

    // Órdenes; true si hicieron su trabajo (false tras cancelar o tras su mensaje).
    bool OnVerificar();
    bool OnSalidaOculta();
    bool OnGuardarHistorial();
    bool OnGuardarPesos();
    // Pregunta de Cerrar todas; true si el documento debe quedar abierto.
    bool PreguntarGuardar();
    static const DescripcionCerrarTodas& DialogoCerrarTodas();

    bool OnUpdateSalidaOculta() const { return m_ocultaEntrenada.load(std::memory_order_acquire); }
    bool OnUpdateVerificar() const { return m_ocultaEntrenada.load(std::memory_order_acquire); }
    bool OnUpdateGuardarHistorial() const { return EpocaActual() != 0; }
    bool OnUpdateGuardarPesos() const { return true; }

    // La red tal como la recorren los cálculos.
    RedRBF Red() const;
    // Pesos de una red: centros, anchuras y la capa de salida con su sesgo.
    static std::uint64_t PesosDeLaRed(std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas);

    std::atomic<std::uint32_t> m_iteraciones{0};
    std::atomic<bool> m_ocultaEntrenada{false};
    std::atomic<bool> m_finalizado{false};
    std::uint32_t m_maxEpocas = 0;
    CArrayReales m_historialAciertos;
    CArrayReales m_historialErrorTotal;
    CArrayReales m_historialErrorMaximo;
    std::atomic<std::uint32_t> m_epoca{0};
    double m_factorAprendizaje = 0.0;
    std::uint32_t m_nSalidas = 0;
    std::uint32_t m_nOcultas = 0;
    std::uint32_t m_nEntradas = 0;
    std::string m_ficheroVerificacion;
    std::string m_ficheroEntrenamiento;
    CArrayReales m_anchuras;
    CMatrizReales m_pesosSalida;
    CMatrizReales m_centros;

protected:
    void HiloEntrenamiento() override;

private:
    void CargarDocumento(CArchivo& ar);
    void GuardarDocumento(CArchivo& ar);

    // Partes del trabajador.
    bool PrepararEjecucion(CHistorialEntrenamiento& registro, CConjuntoDatos& entrenamiento,
                           CConjuntoDatos& verificacion);
    bool EntrenarCapaOculta(const CConjuntoDatos& entrenamiento, CEquipoCalculo& equipo);
    void EntrenarCapaSalida(CHistorialEntrenamiento& registro, const CConjuntoDatos& entrenamiento,
                            const CConjuntoDatos& verificacion, CEquipoCalculo& equipo);
    void FinalizarEntrenamiento();

    // Último miembro: se destruye el primero, deteniendo al trabajador.
    CControlEjecucion m_ejecucion{*this};
};

} // namespace redes::vetra

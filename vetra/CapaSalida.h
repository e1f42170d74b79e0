#pragma once
// Fase de salida: la capa lineal con sus pesos traspuestos (una fila por
// unidad oculta y el sesgo al final, las salidas en carriles) para los
// núcleos vectoriales. Los pesos del documento se copian al crearla y se
// devuelven tras cada época.

#include "CalculoRed.h"
#include "NucleoVetra.h"

#include <cstdint>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
} // namespace redes

namespace redes::vetra {

class CPhiConjunto;

class CCapaSalida {
public:
    // Reserva todo lo que usan sus épocas y medidas, para tramos de hasta
    // muestrasPorTramo muestras.
    CCapaSalida(const RedRBF& red, std::uint32_t muestrasPorTramo, const CEquipoCalculo& equipo);

    // Para cada muestra en orden: φ e y con los pesos de ese momento y luego
    // w_ij += λ·δ_i·φ_j, w_iH += λ·δ_i, con δ_i = d_i − y_i. Al acabar, los
    // pesos del documento son los nuevos.
    void EpocaLMS(CPhiConjunto& phi, const CConjuntoDatos& datos, double factorAprendizaje, CEquipoCalculo& equipo);
    // Vuelve a los pesos de antes de la última época, también en el documento
    // (una época que hizo diverger la red no debe quedar en él).
    void DeshacerEpoca();

    // Pasa cada muestra por la red; los errores se suman en el orden de las
    // muestras aunque las muestras se repartan entre los hilos. Con
    // `predichas` (una por muestra) deja en ella la clase obtenida de cada
    // muestra, el índice de su mayor salida; al entrenar es nula.
    MedidasRed Medir(CPhiConjunto& phi, const CConjuntoDatos& datos, CEquipoCalculo& equipo,
                     std::uint32_t* predichas = nullptr);

private:
    void DevolverPesos() const;

    // Muestras de verificación que pasan juntas por la capa.
    static constexpr std::uint32_t kFilasPorPaso = 8;

    RedRBF m_red;
    FuncionesVetra m_funciones;
    std::uint32_t m_columnas;          // salidas redondeadas a bloques de 8
    std::vector<double> m_pesos;       // (nOcultas + 1) × m_columnas
    std::vector<double> m_pesosAntes;  // los de antes de la última época
    std::vector<double> m_y;           // kFilasPorPaso × m_columnas por hilo
    std::vector<double> m_factorDelta; // m_columnas; los huecos quedan a 0
    std::vector<double> m_errores;     // uno por muestra del tramo
    std::vector<std::uint32_t> m_aciertos; // uno por hilo
};

} // namespace redes::vetra

#pragma once
// Cálculo del perceptrón: el entrenamiento de una época y la evaluación de
// un conjunto. Se hace sobre una copia de los pesos en la disposición de los
// núcleos vectoriales (NucleoPerceptron.h), que se devuelve al documento
// cuando alguien puede mirarlo. Cada neurona suma desde el índice 0 y en el
// orden escrito, así que los resultados se repiten bit a bit.

#include "NucleoPerceptron.h"
#include "RealesAlineados.h"

#include <cstdint>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CEquipoCalculo;
class CMatrizConfusion;
} // namespace redes

namespace redes::pelca {

struct ContenidoPerceptron;

struct ResultadoEvaluacion {
    double errorMaximo = 0.0;   // la mayor longitud del vector de error de una muestra
    double sumaErrores = 0.0;   // la suma de esas longitudes
    std::uint32_t aciertos = 0; // muestras cuya mayor salida es la mayor deseada

    // Raíz de la suma de las longitudes (no de la suma de cuadrados).
    double ErrorTotal() const;
    // aciertos × 100 / muestras.
    double TasaAciertos(std::uint32_t muestras) const;
};

// Pesos e incrementos de la red por entradas, con las capas rellenas.
class CPerceptronVectorial {
public:
    explicit CPerceptronVectorial(const ContenidoPerceptron& red);
    CPerceptronVectorial(const CPerceptronVectorial&) = delete;
    CPerceptronVectorial& operator=(const CPerceptronVectorial&) = delete;

    // Deja en la red los pesos y los incrementos de la copia.
    void Devolver(ContenidoPerceptron& red) const;
    // Todos sus pesos e incrementos son números finitos. Los de relleno
    // siguen a 0 mientras los demás lo son, así que se miran todos.
    bool Finita() const;

    const DisposicionPerceptron& Disposicion() const { return m_disposicion; }

private:
    CRealesAlineados m_pesosOculta;
    CRealesAlineados m_incrementosOculta;
    CRealesAlineados m_pesosSalida;
    CRealesAlineados m_incrementosSalida;
    CRealesAlineados m_filasSalida;
    CRealesAlineados m_filasIncrementosSalida;
    DisposicionPerceptron m_disposicion;
};

// Salidas y términos de error de cada capa para la muestra en curso, con la
// anchura rellena; se reservan una vez por ejecución.
struct CTrabajoRed {
    explicit CTrabajoRed(const CPerceptronVectorial& red);

    EspacioMuestra Espacio();

    CRealesAlineados salidasOcultas;
    CRealesAlineados deltasOcultas;
    CRealesAlineados salidas;
    CRealesAlineados deltasSalida;
};

// Una época de aprendizaje en línea: el paso de retropropagación con
// momento de cada muestra, en el orden del conjunto.
void EntrenarEpoca(CPerceptronVectorial& red, const CConjuntoDatos& datos, CTrabajoRed& trabajo);

// Evaluación de un conjunto (con las dimensiones de la red) repartida por
// muestras entre los hilos de un equipo: cada parte deja el error y el
// acierto de sus muestras, que luego se suman en su orden.
class CEvaluacion {
public:
    CEvaluacion(const CPerceptronVectorial& red, const CConjuntoDatos& datos, CEquipoCalculo& equipo);

    // Recorre el conjunto con los pesos actuales de la red, sin cambiar nada.
    // Con `ganadoras` (una por muestra) deja en ella el índice de la mayor
    // salida de cada muestra; al entrenar es nula.
    ResultadoEvaluacion Evaluar(std::uint32_t* ganadoras = nullptr);

private:
    const CPerceptronVectorial& m_red;
    const CConjuntoDatos& m_datos;
    CEquipoCalculo& m_equipo;
    std::vector<CTrabajoRed> m_trabajos; // uno por hilo
    std::vector<double> m_errores;
    std::vector<std::uint8_t> m_aciertos;
};

// La red sobre un conjunto con sus dimensiones.
ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos);
// Y, de la misma pasada, la matriz de confusión: la mayor salida deseada
// frente a la mayor salida de la red, la regla de los aciertos.
ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos,
                                    CMatrizConfusion& matriz);

} // namespace redes::pelca

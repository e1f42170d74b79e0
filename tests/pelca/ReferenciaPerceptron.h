#pragma once
// Cálculo del perceptrón en su forma llana, neurona a neurona y en el orden
// escrito, sobre los pesos de la red: la referencia con la que se
// comparan, bit a bit, los núcleos vectoriales del programa.

#include "common/CArrayReales.h"
#include "pelca/RedPerceptron.h"

#include <functional>

namespace redes {
class CConjuntoDatos;
} // namespace redes

namespace redes::pelca {

class COndalDoc;
struct ContenidoPerceptron;

namespace referencia {

struct CTrabajo {
    CTrabajo(std::uint32_t nOcultas, std::uint32_t nSalidas);

    CArrayReales salidasOcultas;
    CArrayReales deltasOcultas;
    CArrayReales salidas;
    CArrayReales deltasSalida;
};

void PasoRetropropagacion(ContenidoPerceptron& red, const double* x, const double* d, CTrabajo& trabajo);
ResultadoEvaluacion EvaluarConjunto(const ContenidoPerceptron& red, const CConjuntoDatos& datos, CTrabajo& trabajo);

// Red sin documento detrás: dimensiones, momento 0.9, el factor de
// aprendizaje dado y cada peso tomado de valor(); los incrementos también
// si se pide, si no a 0.
void LlenarRed(ContenidoPerceptron& red, std::uint32_t nEntradas, std::uint32_t nOcultas, std::uint32_t nSalidas,
               double eta, const std::function<double()>& valor, bool conIncrementos);

// Las épocas de una ejecución como las hace el trabajador, con su historia
// y sus contadores, sin el fichero HPELCA.TXT ni los mensajes.
void Entrenar(COndalDoc& red, const CConjuntoDatos& entrenamiento, const CConjuntoDatos& verificacion);

} // namespace referencia

} // namespace redes::pelca

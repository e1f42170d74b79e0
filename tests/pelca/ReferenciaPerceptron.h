#pragma once
// Cálculo del perceptrón en su forma llana, neurona a neurona y en el orden
// escrito, sobre los pesos del documento: la referencia con la que se
// comparan, bit a bit, los núcleos vectoriales del programa.

#include "common/CArrayReales.h"
#include "pelca/RedPerceptron.h"

class COndalDoc;
class CConjuntoDatos;

namespace referencia {

struct CTrabajo {
    CTrabajo(std::uint32_t nOcultas, std::uint32_t nSalidas);

    CArrayReales salidasOcultas;
    CArrayReales deltasOcultas;
    CArrayReales salidas;
    CArrayReales deltasSalida;
};

void PasoRetropropagacion(COndalDoc& red, const double* x, const double* d, CTrabajo& trabajo);
ResultadoEvaluacion EvaluarConjunto(const COndalDoc& red, const CConjuntoDatos& datos, CTrabajo& trabajo);

// Las épocas de una ejecución como las hace el trabajador, con su historia
// y sus contadores, sin el fichero HPELCA.TXT ni los mensajes.
void Entrenar(COndalDoc& red, const CConjuntoDatos& entrenamiento, const CConjuntoDatos& verificacion);

} // namespace referencia

#pragma once
// Cálculo del perceptrón sobre los pesos del documento: la propagación de
// una muestra, el paso de retropropagación con momento y la evaluación de
// un conjunto de datos. Sumas desde el índice 0 y en el orden escrito, para
// que los resultados se repitan bit a bit.

#include "common/CArrayReales.h"

#include <cstdint>

class COndalDoc;
class CConjuntoDatos;

// Salidas y términos de error de cada capa para la muestra en curso; se
// reservan una vez por ejecución.
struct CTrabajoRed {
    CTrabajoRed(std::uint32_t nOcultas, std::uint32_t nSalidas);

    CArrayReales salidasOcultas;
    CArrayReales deltasOcultas;
    CArrayReales salidas;
    CArrayReales deltasSalida;
};

struct ResultadoEvaluacion {
    double errorMaximo = 0.0;   // la mayor longitud del vector de error de una muestra
    double sumaErrores = 0.0;   // la suma de esas longitudes
    std::uint32_t aciertos = 0; // muestras cuya mayor salida es la mayor deseada

    // Raíz de la suma de las longitudes (no de la suma de cuadrados).
    double ErrorTotal() const;
    // aciertos × 100 / muestras.
    double TasaAciertos(std::uint32_t muestras) const;
};

// Deja en trabajo.salidasOcultas y trabajo.salidas la respuesta a x.
void Propagar(const COndalDoc& red, const double* x, CTrabajoRed& trabajo);

// Un paso de aprendizaje en línea con la entrada x y la salida deseada d.
void PasoRetropropagacion(COndalDoc& red, const double* x, const double* d, CTrabajoRed& trabajo);

// Recorre el conjunto sin cambiar nada; sus dimensiones deben ser las de la red.
ResultadoEvaluacion EvaluarConjunto(const COndalDoc& red, const CConjuntoDatos& datos, CTrabajoRed& trabajo);


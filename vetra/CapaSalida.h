#pragma once
// Fase de salida: una pasada de LMS muestra a muestra sobre la capa lineal.

#include "CalculoRed.h"

class CConjuntoDatos;

// Para cada muestra en orden: φ e y con los pesos de ese momento y luego
// w_ij += λ·δ_i·φ_j, w_iH += λ·δ_i, con δ_i = d_i − y_i.
void EpocaLMS(const RedRBF& red, const CConjuntoDatos& datos, double factorAprendizaje, double* phi, double* y);

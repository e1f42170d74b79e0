#pragma once
// Contenido de un perceptrón de pelca: lo que guarda su documento (.pelca) y
// con lo que trabaja su entrenamiento: los pesos de las dos capas con sus
// incrementos, los ficheros de los que se creó, los parámetros, la historia
// de las épocas y hasta dónde llegó. Es privado del documento: durante una
// ejecución sólo lo toca el trabajador, y los demás ven lo que éste publica.
//
// Cada fila de pesos lleva un peso por entrada de la capa y, en la última
// columna, el peso del sesgo (que actúa sobre una entrada constante 1).

#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"

#include <cstdint>
#include <string>

namespace redes::pelca {

struct ContenidoPerceptron {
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
    // Épocas al acabar la última ejecución, y épocas con su historia escrita,
    // que el trabajador avanza en cada una: fuera de una ejecución coinciden.
    std::uint32_t m_epocasEntrenadas = 0;
    std::uint32_t m_epocasRegistradas = 0;
    double m_errorMaximo = 0.0;         // objetivo: error máximo por muestra
    bool m_objetivoAlcanzado = false;
    CArrayReales m_historialErrorMaximo; // m_maxEpocas entradas cada una
    CArrayReales m_historialErrorTotal;
    CArrayReales m_historialAciertos;   // en tanto por ciento
};

} // namespace redes::pelca

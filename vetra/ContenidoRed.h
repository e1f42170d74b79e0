#pragma once
// Contenido de una red de vetra: lo que guarda su documento (.vetra) y con
// lo que trabaja su entrenamiento: los centros y anchuras de las unidades
// ocultas, los pesos de la capa lineal de salida, los ficheros de los que se
// creó, sus parámetros, el historial por época y hasta dónde llegó. Es
// privado del documento: durante una ejecución sólo lo toca el trabajador, y
// los demás ven lo que éste publica.

#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"

#include <cstdint>
#include <string>

namespace redes::vetra {

struct ContenidoRed {
    std::uint32_t m_iteraciones = 0;
    bool m_ocultaEntrenada = false;
    bool m_finalizado = false;
    std::uint32_t m_maxEpocas = 0;
    CArrayReales m_historialAciertos;
    CArrayReales m_historialErrorTotal;
    CArrayReales m_historialErrorMaximo;
    std::uint32_t m_epoca = 0;
    double m_factorAprendizaje = 0.0;
    std::uint32_t m_nSalidas = 0;
    std::uint32_t m_nOcultas = 0;
    std::uint32_t m_nEntradas = 0;
    std::string m_ficheroVerificacion;
    std::string m_ficheroEntrenamiento;
    CArrayReales m_anchuras;
    CMatrizReales m_pesosSalida;
    CMatrizReales m_centros;
};

} // namespace redes::vetra

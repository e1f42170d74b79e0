#pragma once
// Contenido de un mapa de nodra: lo que guarda su documento (.nodra) y con
// lo que trabaja su entrenamiento: m_nFilas × m_nColumnas neuronas con sus
// pesos y etiquetas, el progreso, la tasa de aciertos y su historial, y los
// ficheros de datos usados. Es privado del documento: durante una ejecución
// sólo lo toca el trabajador, y los demás ven lo que éste publica.

#include "common/CArrayReales.h"
#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"

#include <cstdint>
#include <string>
#include <vector>

namespace redes::nodra {

struct ContenidoMapa {
    std::uint32_t m_nFilas = 0;
    std::uint32_t m_nColumnas = 0;
    std::uint32_t m_nEntradas = 0;
    std::uint32_t m_nSalidas = 0;
    std::uint32_t m_nClases = 0;
    CMatrizReales m_pesos;
    std::vector<std::int32_t> m_etiquetas;
    std::uint32_t m_radio = 0;
    std::uint32_t m_epoca = 0;
    std::uint32_t m_maxEpocas = 0;
    // Sin mapa todavía no hay nada que entrenar.
    bool m_finalizado = true;
    bool m_etiquetado = false;
    bool m_conSalidas = false;
    bool m_conEtiquetado = false;
    bool m_conVerificacion = false;
    bool m_porNeuronas = false;
    double m_tasaAciertos = 0.0;
    CArrayReales m_historialAciertos;
    std::string m_ficheroEntrenamiento;
    std::string m_ficheroEtiquetado;
    std::string m_ficheroVerificacion;
};

// Salidas del último filtrado, que no se guardan con el mapa. Sólo las
// cambian las órdenes de filtrado, que detienen antes al trabajador.
struct FiltradoMapa {
    std::string m_ficheroFiltrado;
    CConjuntoDatos m_salidasFiltradas{false};
    bool m_haySalidasFiltradas = false;
    std::int32_t m_tipoFiltro = 0; // 0 = potencia, −1 = identidad
    double m_exponente = 0.0;
};

} // namespace redes::nodra

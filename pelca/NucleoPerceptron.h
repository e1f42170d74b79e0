#pragma once
// Núcleos del perceptrón compilados en cada nivel vectorial. Trabajan sobre
// una disposición propia de los pesos: cada capa por entradas (la fila i
// lleva los pesos de la entrada i hacia todas las neuronas de la capa, la
// última fila los sesgos), con la anchura rellena a múltiplo de
// kBloquePerceptron. Así las neuronas de una capa, independientes entre sí,
// van en carriles, y cada una suma sus entradas desde la 0 en orden.
// La capa de salida está además por salidas, como en el documento, para
// que los errores ocultos (una suma sobre las salidas por cada oculta)
// lleven las ocultas en carriles; las dos copias reciben los mismos Δ.

#include <cstdint>

namespace redes::pelca {

inline constexpr std::uint32_t kBloquePerceptron = 8; // los carriles más anchos

struct DisposicionPerceptron {
    std::uint32_t nEntradas = 0;
    std::uint32_t nOcultas = 0;
    std::uint32_t nSalidas = 0;
    std::uint32_t anchoOcultas = 0; // nOcultas rellenado
    std::uint32_t anchoSalidas = 0; // nSalidas rellenado
    std::uint32_t anchoFilasSalida = 0; // nOcultas + 1 rellenado
    double alfa = 0.0;              // factor de momento
    double eta = 0.0;               // factor de aprendizaje
    double* pesosOculta = nullptr;  // (nEntradas + 1) × anchoOcultas
    double* incrementosOculta = nullptr;
    double* pesosSalida = nullptr;  // (nOcultas + 1) × anchoSalidas
    double* incrementosSalida = nullptr;
    double* filasSalida = nullptr;  // nSalidas × anchoFilasSalida, el sesgo en la columna nOcultas
    double* filasIncrementosSalida = nullptr;
};

// Valores de una muestra en curso, con la anchura rellena de su capa (las
// salidas y los deltas ocultos, con la de las filas de salida); el relleno
// de los deltas vale 0 y así los pesos de relleno no cambian.
struct EspacioMuestra {
    double* salidasOcultas = nullptr;
    double* deltasOcultas = nullptr;
    double* salidas = nullptr;
    double* deltasSalida = nullptr;
};

#define DECLARAR_NUCLEO_PERCEPTRON(nivel)                                                                              \
    namespace nivel {                                                                                                  \
    /* Paso de retropropagación de cada muestra, en su orden. */                                                      \
    void EntrenarMuestras(const DisposicionPerceptron& red, const double* const* entradas,                            \
                          const double* const* deseadas, std::uint32_t muestras, const EspacioMuestra& espacio);       \
    /* Error (longitud del vector de error) y acierto de cada muestra de [desde, hasta) y, si ganadoras */             \
    /* no es nula, el índice de su mayor salida. */                                                                    \
    void MedirMuestras(const DisposicionPerceptron& red, const double* const* entradas, const double* const* deseadas, \
                       std::uint32_t desde, std::uint32_t hasta, const EspacioMuestra& espacio, double* errores,      \
                       std::uint8_t* aciertos, std::uint32_t* ganadoras);                                              \
    /* Sigmoide de cada valor; n múltiplo de kBloquePerceptron. */                                                    \
    void Sigmoides(double* valores, std::uint32_t n);                                                                  \
    }
DECLARAR_NUCLEO_PERCEPTRON(Basico)
DECLARAR_NUCLEO_PERCEPTRON(Avx2)
DECLARAR_NUCLEO_PERCEPTRON(Avx512)
#undef DECLARAR_NUCLEO_PERCEPTRON

} // namespace redes::pelca

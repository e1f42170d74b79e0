#pragma once
// Aritmética de los tres gráficos de la vista de pelca, sin Qt: el mapeo de
// cada control, la altura de cada valor, las líneas de referencia, la
// posición de sus etiquetas y los segmentos de las curvas.

#include "plataforma/qt/MapeoLogico.h"

#include <cstdint>
#include <vector>

namespace redes::pelca {

// Ventana (ceil(1,1·M)·100, 110), vista (ancho, −alto) y origen al 5 % del
// borde izquierdo y del inferior.
MapeoLogico MapeoGraficoPelca(int ancho, int alto, std::uint32_t maxEpocas);

std::int64_t AlturaErrorMaximo(double error);  // ceil(50·e): 2,0 arriba del todo
std::int64_t AlturaAciertos(double aciertos);  // el tanto por ciento truncado
std::int64_t AlturaErrorTotal(double error);   // ceil(12,5·t): 8,0 arriba del todo

// Referencias al objetivo, truncadas.
std::int64_t ReferenciaErrorMaximo(double objetivo);
std::int64_t ReferenciaErrorTotal(double objetivo);
constexpr std::int64_t kReferenciaAciertos = 50;

// Abscisa de las etiquetas de referencia; dependen del alto en píxeles.
std::int64_t XEtiquetaError(int alto, std::uint32_t maxEpocas);
std::int64_t XEtiquetaAciertos(int alto, std::uint32_t maxEpocas);

struct Segmento {
    std::int64_t x1, y1, x2, y2;
    friend bool operator==(const Segmento&, const Segmento&) = default;
};

struct CurvasPelca {
    std::vector<Segmento> errorMaximo;
    std::vector<Segmento> aciertos;
    std::vector<Segmento> errorTotal;
};

// Al redibujar, la curva de aciertos sigue los datos; en la actualización
// en vivo, tras una caída desde más de 75 a menos de 75 el siguiente tramo
// sale de 75.
enum class VarianteAciertos { Repintado, EnVivo };

// Segmentos de las n primeras épocas de la historia (no se modifica).
CurvasPelca CalcularCurvas(const double* errorMaximo, const double* aciertos, const double* errorTotal,
                           std::uint32_t n, VarianteAciertos variante);

} // namespace redes::pelca

#pragma once
// Etiquetas de las neuronas: la clase de las muestras que representan. La
// clase de una muestra es la posición de su mayor salida deseada.

#include "common/CConjuntoDatos.h"
#include "shell/MatrizConfusion.h"

#include <cstdint>

namespace redes::nodra {

class CEspacioMapa;

constexpr std::int32_t ETIQUETA_ERRONEA = -1; // la reclamaron muestras de varias clases
constexpr std::int32_t ETIQUETA_LIBRE = -2;   // ninguna muestra la reclamó

// Con K < 2 la clase es 0; si no, el índice del mayor de d_0..d_(K−1)
// (en empate, el primero).
std::int32_t ClaseDeMuestra(const double* salidas, std::uint32_t nClases);

// Regla de conflicto al ofrecer una clase a una neurona.
void OfrecerClase(std::int32_t& etiqueta, std::int32_t clase);

// Los dos etiquetados parten de todas las etiquetas libres (lo pone quien
// llama). El conjunto está normalizado y tiene al menos nClases salidas; el
// espacio tiene los pesos del mapa.
void EtiquetarGlobal(CEspacioMapa& espacio, std::int32_t* etiquetas, const CConjuntoDatos& datos,
                     std::uint32_t nClases);
// Cada neurona toma la clase de la muestra más parecida; sin muestras,
// todas siguen libres.
void EtiquetarPorNeuronas(CEspacioMapa& espacio, std::int32_t* etiquetas, const CConjuntoDatos& datos,
                          std::uint32_t nClases);

// Muestras cuya clase es la etiqueta de su neurona ganadora.
std::uint32_t ContarAciertos(CEspacioMapa& espacio, const std::int32_t* etiquetas,
                             const CConjuntoDatos& datos, std::uint32_t nClases);
// Lo mismo con la ganadora de cada muestra ya buscada (CEspacioMapa::Ganadoras).
std::uint32_t ContarAciertos(const std::uint32_t* ganadoras, const std::int32_t* etiquetas,
                             const CConjuntoDatos& datos, std::uint32_t nClases);

// La clase de cada muestra frente a la etiqueta de su ganadora. Una etiqueta
// que no es una de las K clases (errónea, libre o cualquier otra fuera de
// 0..K−1) va a la columna «sin etiqueta»: esas muestras son los fallos que
// ContarAciertos cuenta sin que la neurona diga otra clase. La diagonal son
// los aciertos de ContarAciertos.
CMatrizConfusion MatrizConfusion(const std::uint32_t* ganadoras, const std::int32_t* etiquetas,
                                 const CConjuntoDatos& datos, std::uint32_t nClases);

// Aciertos / muestras; un conjunto sin muestras no tiene aciertos: 0.
double TasaAciertos(std::uint32_t aciertos, std::uint32_t muestras);

} // namespace redes::nodra

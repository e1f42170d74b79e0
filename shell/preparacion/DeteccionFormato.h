#pragma once
// Cómo está escrita una tabla de texto, deducido de sus primeras líneas: el
// separador, si la primera fila es una cabecera y la marca decimal.
//
// Separador: de la coma, el punto y coma y el tabulador (fuera de comillas)
// gana el que aparece el mismo número de veces en más líneas de la muestra;
// a igualdad, el tabulador, luego el punto y coma y luego la coma (un punto
// y coma con comas decimales también repite sus comas). Si ninguno aparece,
// separan rachas de espacios.
// Coma decimal: con un separador que no es la coma, si alguna celda es un
// número con coma ("1,5") y ninguna lo es con punto.
// Cabecera: la primera fila lo es si en alguna columna tiene un texto que
// no es número mientras la segunda fila tiene allí un número (una columna
// de clase con texto en todas las filas no cuenta); si es la única fila, lo
// es cuando no tiene ningún número.

#include "Tabla.h"

#include <string>
#include <string_view>
#include <vector>

namespace redes {

// Filas del comienzo del texto que se miran para deducir el formato.
constexpr std::size_t kFilasDeteccion = 50;

// Separador y marca decimal a partir del texto del fichero.
FormatoTabla DetectarSeparador(std::string_view texto);

// Si la primera fila es una cabecera, con las celdas ya separadas (segunda
// vacía si no hay más filas).
bool EsCabecera(const std::vector<std::string>& primera, const std::vector<std::string>& segunda,
                bool comaDecimal);

// Un número decimal entero en la celda (espacios alrededor permitidos), con
// punto o, si se pide, con coma decimal. false si la celda no es un número
// finito o está vacía.
bool LeerNumero(std::string_view celda, bool comaDecimal, double& valor);

// Una celda sin nada más que espacios.
bool CeldaVacia(std::string_view celda);

} // namespace redes

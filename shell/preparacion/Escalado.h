#pragma once
// Escalado de las entradas, ajustado sólo con las muestras de entrenamiento
// y aplicado igual a todas. Cada columna guarda su tipo y dos números:
//   ninguno     0 y 1              x
//   0-1         mínimo y máximo    (x − a) / (b − a)
//   menos1-1    mínimo y máximo    2 (x − a) / (b − a) − 1
//   tipificado  media y desviación (x − a) / b  (desviación de población, /n)
// Una columna constante (b = a, o desviación 0) pasa a 0 en todos los tipos.
//
// Fichero de escalado (texto de los programas): un comentario, una línea
// "TIPO A B NOMBRE" por columna de entrada (números "%.17g", con punto, para
// leerlos después exactamente; el nombre hasta el final de la línea) y una
// línea "clase ETIQUETA" por clase, en su orden.

#include "Muestras.h"

#include <optional>
#include <string>
#include <vector>

namespace redes {

enum class TipoEscalado { Ninguno, CeroUno, MenosUnoUno, Tipificado };

std::optional<TipoEscalado> TipoEscaladoDeNombre(const std::string& nombre);
const char* NombreTipoEscalado(TipoEscalado tipo);

struct EscaladoColumna {
    std::string nombre;
    TipoEscalado tipo = TipoEscalado::Ninguno;
    double a = 0;
    double b = 1;
};

struct Escalado {
    std::vector<EscaladoColumna> columnas;
    std::vector<std::string> clases;
};

Escalado AjustarEscalado(const Muestras& muestras, const std::vector<std::size_t>& entrenamiento, TipoEscalado tipo);
double Escalar(const EscaladoColumna& columna, double x);
// Escala las entradas de todas las muestras.
void AplicarEscalado(const Escalado& escalado, Muestras& muestras);

// El texto del fichero de escalado (UTF-8 con '\n').
std::string TextoEscalado(const Escalado& escalado);
// Lee un fichero de escalado; vacío si fue bien, si no el mensaje.
std::string LeerEscalado(const std::string& fichero, Escalado& escalado);

} // namespace redes

#pragma once
// Escalado de las entradas, ajustado sólo con las muestras de entrenamiento
// y aplicado igual a todas. Cada columna guarda su tipo y dos números:
//   ninguno     0 y 1              x
//   0-1         mínimo y máximo    (x − a) / (b − a)
//   menos1-1    mínimo y máximo    2 (x − a) / (b − a) − 1
//   tipificado  media y desviación (x − a) / b  (desviación de población, /n)
// Una columna constante (b = a, o desviación 0) pasa a 0 en todos los tipos.
// Las cuentas no desbordan por el camino con valores cerca del mayor double;
// un valor que escalado no es un número finito se rechaza con su columna.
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
// Escala las entradas de todas las muestras. Vacío si fue bien; si algún
// valor escalado no es finito, el mensaje con su columna (las muestras
// quedan a medias).
std::string AplicarEscalado(const Escalado& escalado, Muestras& muestras);

// El texto del fichero de escalado (UTF-8 con '\n').
std::string TextoEscalado(const Escalado& escalado);
// Lee un fichero de escalado; vacío si fue bien, si no el mensaje. Se
// rechaza también el que no se puede aplicar: mínimo mayor que el máximo o
// desviación negativa.
std::string LeerEscalado(const std::string& fichero, Escalado& escalado);
// Lee los bytes que se van a escribir en un fichero de escalado como los
// leería LeerEscalado y comprueba que devuelven los mismos tipos, números y
// clases. Vacío si es así; si no, el mensaje.
std::string ComprobarReleido(const std::string& fichero, const std::string& bytes, const Escalado& escalado);

} // namespace redes

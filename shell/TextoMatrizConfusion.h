#pragma once
// La matriz de confusión como texto (la salida de «verificar --matriz») y
// como CSV de sus cuentas. Las dos formas son fijas: el manual y el README
// las describen y las pruebas las comparan byte a byte.
//
// Texto, con una tabla (columnas alineadas a la derecha y separadas por
// dos espacios; «—» donde una cifra no está definida):
//
//   Matriz de confusión: 7 muestras, 3 clases (filas: clase deseada; columnas: clase obtenida)
//   clase  0  1  2  sin etiqueta
//       0  1  1  0             1
//       1  1  2  0             1
//       2  0  0  0             0
//   clase  exhaustividad  precisión
//       0         33.33%     50.00%
//       1         50.00%     66.67%
//       2              —          —
//   Aciertos: 42.857143%
//
// La última línea es la de aciertos de la verificación del programa. Sin
// tabla, el texto es la frase de MotivoSinTabla() y un salto de línea.
//
// CSV: "clase", las clases obtenidas desde 0 y "sin etiqueta" si la hay;
// después una fila por clase deseada que empieza por su número. Comas,
// '\n' al final de cada fila, sólo enteros (nada depende de la
// configuración regional).

#include "MatrizConfusion.h"

#include <cstdint>
#include <optional>
#include <string>

namespace redes {

// La línea de aciertos de la verificación de un programa: su rótulo y su
// porcentaje, calculado y formateado como en su diálogo de resultados.
struct LineaAciertos {
    std::string rotulo;
    std::string (*porcentaje)(std::uint64_t aciertos, std::uint64_t muestras);

    std::string Texto(const CMatrizConfusion& matriz) const
    {
        return rotulo + porcentaje(matriz.Aciertos(), matriz.Total());
    }
};

// Exhaustividad o precisión: "%.2f%%" del porcentaje, o "—" sin definir.
std::string TextoFraccion(std::optional<double> fraccion);

std::string TextoMatrizConfusion(const CMatrizConfusion& matriz, const LineaAciertos& aciertos);

// Vacío sin tabla.
std::string CsvMatrizConfusion(const CMatrizConfusion& matriz);

// El CSV, con la escritura segura: si falla, el fichero anterior sigue
// entero y `error` dice por qué. Sin tabla no escribe nada y el error es
// MotivoSinTabla().
bool EscribirCsvMatrizConfusion(const std::string& ruta, const CMatrizConfusion& matriz, std::string& error);

} // namespace redes

#pragma once
// Las muestras de una tabla según el papel de cada columna: entradas (las
// que no tienen otro papel), una columna de clase, columnas objetivo (se
// copian como salidas deseadas) y columnas ignoradas. Las columnas se nombran
// por su nombre en la cabecera o por su número desde 1.

#include "Tabla.h"

#include <cstddef>
#include <string>
#include <vector>

namespace redes {

struct PeticionColumnas {
    std::string clase; // vacío: sin columna de clase
    std::vector<std::string> objetivos;
    std::vector<std::string> ignoradas;
    // Quitar las filas con alguna celda vacía en una columna usada en vez
    // de rechazar la tabla.
    bool quitarIncompletas = false;
};

struct Muestras {
    std::vector<std::string> nombresEntradas;
    std::vector<std::string> nombresObjetivos;
    std::string nombreClase;
    // Etiquetas de clase en orden: numérico si todas son números, si no por
    // sus bytes. La salida deseada de la clase k es 1 en la posición k.
    std::vector<std::string> clases;
    std::vector<std::vector<double>> entradas;
    std::vector<std::vector<double>> objetivos;
    std::vector<std::size_t> claseDe; // vacío sin columna de clase
    std::size_t quitadas = 0;

    std::size_t Cantidad() const { return entradas.size(); }
    std::size_t SalidasDeseadas() const { return clases.size() + nombresObjetivos.size(); }
};

// Las muestras de la tabla; vacío si fue bien, si no el mensaje. Sin clase
// ni objetivos pedidos, las columnas que en un fichero de datos eran salidas
// deseadas (las salidasDeseadas últimas) son objetivos. Con clasesFijas
// (las de un escalado anterior), ésas son las clases y una etiqueta que no
// está entre ellas se rechaza.
std::string ExtraerMuestras(const std::string& fichero, const Tabla& tabla, std::size_t salidasDeseadas,
                            const PeticionColumnas& peticion, Muestras& muestras,
                            const std::vector<std::string>* clasesFijas = nullptr);

} // namespace redes

#pragma once
// Una capa del mapa: un número por neurona, en el orden de los pesos (fila a
// fila), con lo que hace falta para pintarla y leerla: de qué es y entre qué
// valores va.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace redes::nodra {

enum class TipoCapa {
    Etiquetas,  // la etiqueta de cada neurona (clase, errónea o libre)
    UMatriz,    // distancia media a sus cuatro vecinas en el toro
    Aciertos,   // muestras de un fichero que gana cada neurona
    Componente, // el peso k de cada neurona
};

struct CapaMapa {
    TipoCapa tipo = TipoCapa::Etiquetas;
    std::uint32_t filas = 0;
    std::uint32_t columnas = 0;
    // La neurona de la fila f y la columna c en valores[f · columnas + c].
    std::vector<double> valores;
    // Etiquetas: K, el número de clases de sus colores.
    std::uint32_t clases = 0;
    // Componente: k, desde 1.
    std::uint32_t componente = 0;
    // Recorrido de la barra de escala, sin los NaN. En aciertos, el de las
    // neuronas que ganan alguna muestra: las que no, se pintan aparte.
    double minimo = 0.0;
    double maximo = 0.0;

    double Valor(std::uint32_t fila, std::uint32_t columna) const
    {
        return valores[std::size_t{fila} * columnas + columna];
    }
};

// Pone el recorrido de la capa a partir de sus valores.
void FijarRecorrido(CapaMapa& capa);

// Posición de un valor en el recorrido, de 0 a 1; con un recorrido de un
// solo valor, el centro.
double FraccionEnRecorrido(const CapaMapa& capa, double valor);

// Nombres de las capas en el modo por lotes ("etiquetas", "umatriz",
// "aciertos", "componente").
std::optional<TipoCapa> TipoCapaDeNombre(std::string_view nombre);

// Cómo se llama la capa en la ventana y en los mensajes: "Etiquetas",
// "U-matriz", "Aciertos", "Componente 3".
std::string TituloCapa(const CapaMapa& capa);

} // namespace redes::nodra

#pragma once
// Lo que una gráfica del historial necesita de un documento, leído en el
// hilo de interfaz: la longitud publicada (las entradas por debajo ya no
// cambian y se leen sin cerrojo mientras el trabajador entrena), el
// historial de cada curva que tiene el programa, la línea de referencia de
// los errores, el límite de épocas y el estado de la ejecución.
//
// Los punteros valen hasta la siguiente orden del hilo de interfaz: nodra y
// pelca cambian de historial al reiniciar, al crear o al cargar, así que se
// vuelven a pedir en cada lectura.

#include "CurvasHistorial.h"

#include <cstdint>
#include <optional>
#include <string>

namespace redes {

// Línea horizontal de los errores con su nombre ("Objetivo" en pelca,
// "Referencia" en vetra).
struct ReferenciaError {
    double valor = 0.0;
    std::string nombre;
};

// Las curvas de un programa: nodra sólo tiene aciertos; vetra y pelca,
// además, los dos errores. Un historial vacío puede no tener memoria.
struct CurvasGraficas {
    bool conErrores = false;
    const double* errorMaximo = nullptr;
    const double* errorTotal = nullptr;
    const double* aciertos = nullptr;
    // nodra guarda los aciertos en tanto por uno; vetra y pelca, en tanto por ciento.
    bool aciertosEnTantoPorUno = false;
    std::optional<ReferenciaError> referencia;
};

struct HistorialGraficas {
    std::uint32_t longitud = 0;
    CurvasGraficas curvas;
    std::uint32_t limiteEpocas = 0;
    bool enEjecucion = false;
    bool finalizado = false;

    bool Tiene(CurvaHistorial curva) const { return curva == CurvaHistorial::Aciertos || curvas.conErrores; }
    // El historial de la curva; nullptr si el programa no la tiene.
    const double* Valores(CurvaHistorial curva) const;
    // Factor por el que se multiplica lo guardado: 100 en los aciertos en tanto por uno.
    double Factor(CurvaHistorial curva) const;
    // Entrada i (la época i + 1) de la curva, con los aciertos en tanto por ciento.
    double Valor(CurvaHistorial curva, std::uint32_t indice) const;
};

} // namespace redes

#pragma once
// Generador aleatorio compartido: congruencial lineal de 32 bits, un estado
// por hilo que empieza en 1 y nunca se vuelve a sembrar, así que la primera
// red creada en un proceso recibe siempre los mismos pesos iniciales.

namespace redes {

// Siguiente número, de 0 a 32767.
int Aleatorio();

} // namespace redes

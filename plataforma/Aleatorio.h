#pragma once
// Generador aleatorio compartido: congruencial lineal de 32 bits, un estado
// por hilo que empieza en 1 y nunca se vuelve a sembrar, así que la primera
// red creada en un proceso recibe siempre los mismos pesos iniciales.

namespace redes {

// Mayor número que da Aleatorio(): 15 bits.
constexpr int kAleatorioMaximo = 32767;

// Siguiente número, de 0 a kAleatorioMaximo.
int Aleatorio();

} // namespace redes

#pragma once
// Cuántos hilos de cálculo convienen con la carga que ponen los demás
// procesos. Los hilos de un reparto se citan a menudo (un mapa, en cada
// muestra): si otro programa ocupa el núcleo de uno de ellos, cada cita
// espera a que el sistema le dé la vez, y dos hilos van más despacio que
// uno. Como los resultados no dependen del número de hilos, los motores
// pueden cambiarlo entre épocas: con un núcleo ocupado por otros, uno; al
// quedar libre, otra vez todos.
//
// La carga ajena es lo que los procesadores permitidos estuvieron ocupados
// (según /proc/stat) menos lo que gastó este proceso, entre dos lecturas,
// en procesadores: 1,0 es un núcleo entero ocupado por otros.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace redes {

// Una parte de un reparto que tuvo su núcleo menos de esta fracción de su
// tiempo de reloj lo compartía con otro proceso.
inline constexpr double kFraccionConNucleo = 0.75;

// Con todos los hilos: si alguna de las partes (tiempo de procesador y de
// reloj de cada una) no tuvo su núcleo.
bool AlgunaParteSinNucleo(const double* procesador, const double* reloj, unsigned partes);

// Con un hilo: si los procesadores permitidos, menos la carga ajena, dejan
// sitio para `hilos` salvo un cuarto de núcleo.
bool HaySitioPara(unsigned hilos, unsigned permitidos, double cargaAjena);

// Ticks de reloj ocupados (todo menos idle e iowait) de los procesadores
// dados, sumando sus líneas «cpuN» del texto de /proc/stat; nada si falta
// alguno o el texto no se entiende.
std::optional<std::uint64_t> TicksOcupados(std::string_view procStat, const std::vector<int>& procesadores);

// Tareas ejecutables ahora en todo el sistema: el cuarto campo de
// /proc/loadavg («0.52 0.40 0.31 3/412 12345»: 3); nada si no se entiende.
std::optional<unsigned> EjecutablesEnLoadavg(std::string_view loadavg);

// Tareas ejecutables ahora además de la que pregunta, la menor de unas
// pocas lecturas seguidas (una tarea de paso no cuenta); nada si no se puede
// leer. Sirve para empezar una ejecución con los hilos que caben: la
// medida de las partes necesita unas cuantas épocas, y una ejecución corta
// pasaría con todos los hilos buena parte de su tiempo en una máquina ocupada.
std::optional<unsigned> EjecutablesAjenosAhora();

class CMedidorCarga {
public:
    // Reserva aquí todo lo que usa: Medir no reserva memoria (se llama
    // entre épocas, y las épocas no reservan).
    CMedidorCarga();

    // Carga ajena desde la medida anterior, si pasó al menos `intervalo`
    // segundos; nada en la primera medida, antes de tiempo o si el sistema
    // no deja leerla.
    std::optional<double> Medir(double intervalo);
    // Procesadores permitidos en la última medida.
    unsigned Permitidos() const { return static_cast<unsigned>(m_procesadores.size()); }

private:
    struct Lectura {
        double instante = 0.0; // segundos, reloj monotónico
        double propio = 0.0;   // segundos de procesador de este proceso
        std::uint64_t ocupados = 0;
    };
    bool Leer(Lectura& lectura);

    std::vector<int> m_procesadores;
    std::vector<char> m_texto;
    Lectura m_anterior;
    bool m_hayAnterior = false;
    long m_ticksPorSegundo;
};

} // namespace redes

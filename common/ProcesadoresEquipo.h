#pragma once
// Un procesador para cada hilo de un reparto. Los hilos de un mapa se citan
// en cada muestra: si el planificador junta dos en el mismo procesador (al
// despertar otra tarea, por ejemplo), cada cita espera a que el otro entre,
// cientos de microsegundos, hasta que el sistema vuelve a separarlos.
// Mientras dura un reparto cada hilo queda en un procesador distinto; al
// acabar, el que llama recupera los que tenía. Nada reserva memoria si los
// vectores ya tienen sitio: se llama dentro de una época.

#include <vector>

namespace redes {

// Procesador para un hilo de un reparto: `actual`, donde lo puso el sistema
// (que reparte los hilos entre núcleos desocupados), si está permitido y
// nadie lo ha tomado; si no, `anterior`, el que tuvo la vez anterior, en las
// mismas condiciones; si no, el primero permitido libre; -1 si no queda.
int ElegirProcesador(const std::vector<int>& permitidos, int actual, int anterior, const std::vector<int>& tomados);

// Procesadores en que puede correr el hilo que llama (vacío si no se sabe).
void ProcesadoresPermitidos(std::vector<int>& procesadores);
// Procesador en que corre ahora el hilo que llama, o -1.
int ProcesadorActual();
// Deja correr al hilo que llama sólo en esos procesadores; false si el
// sistema no lo acepta (el hilo sigue como estaba).
bool FijarEnProcesadores(const std::vector<int>& procesadores);
bool FijarEnProcesador(int procesador);

// Fija el hilo que llama a un procesador y, al destruirse, le devuelve los
// procesadores `previos` (que deben seguir vivos).
class CFijacionTemporal {
public:
    CFijacionTemporal(int procesador, const std::vector<int>& previos);
    CFijacionTemporal(const CFijacionTemporal&) = delete;
    CFijacionTemporal& operator=(const CFijacionTemporal&) = delete;
    ~CFijacionTemporal();

private:
    const std::vector<int>& m_previos;
    bool m_fijado;
};

} // namespace redes

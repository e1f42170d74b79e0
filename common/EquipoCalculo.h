#pragma once
// Equipo de hilos para repartir un cálculo entre los núcleos del procesador.
// El hilo que llama hace la parte 0 y los ayudantes las demás; los ayudantes
// viven lo que el equipo (una ejecución de entrenamiento), esperan girando
// un momento antes de dormirse, porque un mapa reparte trabajo muestra a
// muestra, y nada se reserva por reparto. Mientras dura un reparto, cada
// hilo corre en un procesador distinto (ProcesadoresEquipo.h).

#include "CargaSistema.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace redes {

// Hilos con que calculan los motores: 2 por omisión (o 1 con un solo núcleo);
// la variable de entorno REDES_HILOS_CALCULO fija el valor inicial.
unsigned HilosCalculo();
// Si los equipos siguen la carga de la máquina (CargaSistema.h): sí, salvo
// que el número de hilos lo fije REDES_HILOS_CALCULO o un
// CHilosCalculoFijados, que piden exactamente ese número.
bool HilosSegunLaCarga();

// Mientras vive, los motores calculan con `hilos` hilos (al menos 1); al
// acabar vuelven los de antes, aunque una prueba que falle salga a medias.
// Para las pruebas y las medidas; se anidan como ámbitos.
class CHilosCalculoFijados {
public:
    explicit CHilosCalculoFijados(unsigned hilos);
    CHilosCalculoFijados(const CHilosCalculoFijados&) = delete;
    CHilosCalculoFijados& operator=(const CHilosCalculoFijados&) = delete;
    ~CHilosCalculoFijados();

private:
    unsigned m_anteriores;
};

// Nombre de los ayudantes en el sistema (top -H, el depurador, /proc).
constexpr const char* kNombreHiloCalculo = "calculo";

class CEquipoCalculo {
public:
    // Los hilos por omisión, que siguen la carga si nadie los fijó.
    CEquipoCalculo() : CEquipoCalculo(HilosCalculo(), HilosSegunLaCarga()) {}
    // Los hilos dados (las pruebas y las medidas): siempre todos, salvo que
    // se pida seguir la carga.
    explicit CEquipoCalculo(unsigned hilos, bool seguirCarga = false);
    CEquipoCalculo(const CEquipoCalculo&) = delete;
    CEquipoCalculo& operator=(const CEquipoCalculo&) = delete;
    // Despierta a los ayudantes para que acaben y los recoge.
    ~CEquipoCalculo();

    unsigned Hilos() const { return static_cast<unsigned>(m_ayudantes.size()) + 1; }
    // Hilos que toman parte en los repartos: todos, o uno (el que llama)
    // mientras otros procesos ocupan el núcleo de alguno.
    unsigned Activos() const { return m_activos; }

    // Entre épocas (nunca durante un reparto): si los hilos no tuvieron su
    // núcleo (tiempo de procesador de cada parte frente a su tiempo de
    // reloj), sigue con uno; con uno, vuelve a todos cuando la máquina deja
    // sitio (CMedidorCarga). Los resultados no cambian: no dependen del
    // número de hilos. No reserva memoria.
    void AjustarALaCarga();

    // Ejecuta tarea(parte, partes) para cada parte en su hilo (partes =
    // Activos()) y vuelve cuando
    // todas han acabado; lo escrito por cada parte se ve después.
    template <class Tarea>
    void Repartir(Tarea& tarea)
    {
        Ejecutar(&Llamar<Tarea>, &tarea);
    }

    // Intervalo [inicio, fin) de la parte de n elementos, en bloques de
    // `bloque` para que cada hilo tome carriles enteros.
    static void Tramo(std::uint32_t n, std::uint32_t bloque, unsigned parte, unsigned partes, std::uint32_t& inicio,
                      std::uint32_t& fin);

private:
    using Funcion = void (*)(void*, unsigned, unsigned);

    template <class Tarea>
    static void Llamar(void* tarea, unsigned parte, unsigned partes)
    {
        (*static_cast<Tarea*>(tarea))(parte, partes);
    }

    void Ejecutar(Funcion funcion, void* contexto);
    // La parte en su hilo, anotando su tiempo de procesador y de reloj.
    void EjecutarParte(unsigned parte, unsigned partes);
    // Toma la parte para el reparto de esa generación; false si ya la tomó otro.
    bool Tomar(unsigned parte, std::uint64_t generacion);
    void Ayudante(unsigned parte);
    // Fija al ayudante en su procesador para el reparto en curso.
    void Fijarse(unsigned parte, const std::vector<int>& propios, std::vector<int>& tomados, int& fijadoEn);

    Funcion m_funcion = nullptr;
    void* m_contexto = nullptr;
    std::atomic<std::uint64_t> m_generacion{0};
    std::atomic<unsigned> m_pendientes{0};
    std::atomic<bool> m_terminar{false};
    std::atomic<unsigned> m_arrancados{0}; // ayudantes que ya reservaron lo suyo
    // Los procesadores del hilo que llama; si el reparto en curso fija cada
    // hilo en uno (hay uno permitido para cada hilo) y el elegido por cada
    // parte (-1 si ninguno), kPorElegir mientras no ha elegido.
    static constexpr int kPorElegir = -2;
    std::vector<int> m_permitidos;
    bool m_fijar = false;
    std::unique_ptr<std::atomic<int>[]> m_elegidos;
    // La generación del último reparto en que se tomó cada parte: la toma su
    // ayudante o, si aún no despertó cuando el que llama acabó la suya, éste.
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_tomadas;
    bool m_seguirCarga;
    unsigned m_activos;
    // Otros procesos ocupaban un núcleo al crearlo (cuenta en el primer ajuste).
    bool m_ocupadaAlEmpezar = false;
    bool m_primerAjuste = true;
    // Segundos de procesador y de reloj de cada parte desde el último ajuste.
    std::unique_ptr<double[]> m_procesador;
    std::unique_ptr<double[]> m_reloj;
    CMedidorCarga m_medidor;
    std::vector<std::thread> m_ayudantes;
};

} // namespace redes

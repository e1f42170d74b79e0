#pragma once
// Motor del mapa para una ejecución o una orden: los pesos copiados en
// bloques de kNeuronasBloque neuronas para los núcleos vectoriales
// (NucleoMapa.h), el equipo de hilos y lo que cada hilo usa por muestra,
// todo reservado al crearlo: ninguna época reserva nada.
//
// Los bloques se reparten de uno en uno entre tantas regiones como hilos
// (el bloque b va a la región b mod regiones), para que la vecindad de una
// ganadora caiga en todas; cada región ocupa sus propias páginas, porque
// bloques de dos hilos en la misma página hacen que los núcleos se quiten
// las líneas uno a otro (la búsqueda de uno trae las vecinas que el otro
// escribe).
//
// Al entrenar, cada hilo tiene sus regiones: busca la ganadora entre sus
// neuronas, la cambia por las de los demás y mueve sólo sus neuronas de la
// vecindad. Nadie lee los bloques de otro, así que basta un encuentro por
// muestra.

#include "MapaKohonen.h"
#include "NucleoMapa.h"

#include "common/CConjuntoDatos.h"
#include "common/CMatrizReales.h"
#include "common/EquipoCalculo.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <memory>
#include <vector>

namespace redes::nodra {

class CEspacioMapa {
public:
    // Multiplicaciones por reparto por debajo de las cuales otro hilo cuesta
    // más de lo que ahorra: al entrenar, los hilos se citan en cada muestra,
    // y la cita cuesta lo que unas decenas de miles de multiplicaciones (en
    // dos núcleos, un mapa de 16 × 16 con 65 componentes va igual o más lento
    // con dos hilos y uno de 20 × 20, un 20 % más rápido).
    static constexpr std::uint64_t kTrabajoParaRepartir = 20000;

    // Para un mapa con esa geometría y esos pesos (una fila de N+1 valores
    // por neurona), que quedan copiados.
    // Sin hilos dados, los de omisión, que siguen la carga de la máquina.
    CEspacioMapa(GeometriaMapa mapa, const CMatrizReales& pesos, std::optional<unsigned> hilos = std::nullopt);
    CEspacioMapa(const CEspacioMapa&) = delete;
    CEspacioMapa& operator=(const CEspacioMapa&) = delete;

    std::uint32_t Neuronas() const { return m_neuronas; }

    void CargarPesos(const CMatrizReales& pesos);
    void DevolverPesos(CMatrizReales& pesos) const;
    // Sitio para lo que se anota por muestra en conjuntos de hasta n muestras.
    void ReservarMuestras(std::uint32_t muestras);

    // Neurona de mayor producto escalar con x; en empate, la de menor índice.
    std::uint32_t Ganadora(const double* x) const;
    // Acerca a x la ganadora y su vecindad de radio r; devuelve la ganadora.
    std::uint32_t AprenderMuestra(const double* x, std::uint32_t radio, double alfa);
    // Cada muestra del conjunto, en orden, con todos los hilos, partiendo de
    // `pesos`, donde quedan al acabar. Cada hilo copia sus regiones, mira si
    // siguen siendo números finitos y las devuelve: las copias van a la vez y
    // cada región queda en la caché del hilo que la recorre. Si algún peso
    // deja de ser finito, devuelve false y `pesos` y el espacio quedan como
    // antes de la época.
    bool AprenderEpoca(CMatrizReales& pesos, const CConjuntoDatos& datos, std::uint32_t radio, double alfa);
    // Ganadora de cada muestra del conjunto.
    const std::uint32_t* Ganadoras(const CConjuntoDatos& datos);
    // Respuesta de cada neurona a cada muestra: fila s, columna k de
    // respuestas (muestras × neuronas).
    void Respuestas(const CConjuntoDatos& datos, CMatrizReales& respuestas);
    // Para cada neurona, la primera muestra de mayor producto escalar (el
    // conjunto tiene al menos una muestra).
    const std::uint32_t* Cercanas(const CConjuntoDatos& datos);

private:
    // Lo que cada hilo usa en una muestra: αx y las veces que la vecindad
    // alcanza cada fila y cada columna.
    struct Parte {
        bool finita = true; // sus regiones, tras la última época
        std::vector<double> alfaX;
        std::vector<std::uint32_t> vecesFila;
        std::vector<std::uint32_t> vecesColumna;
        std::vector<std::uint32_t> filasAlcanzadas;
    };
    // Candidata de un hilo en las dos últimas muestras (la de la ronda par y
    // la de la impar): un hilo no puede ir dos rondas por delante de otro.
    struct alignas(64) Buzon {
        CandidataGanadora candidata[2];
        std::atomic<std::uint32_t> ronda{0};
    };
    struct Nucleo {
        decltype(&Basico::GanadoraEnBloques) ganadora;
        decltype(&Basico::RespuestasEnBloques) respuestas;
        decltype(&Basico::MoverBloque) mover;
        decltype(&Basico::CercanasEnBloques) cercanas;
    };

    unsigned PartesPara(std::uint64_t trabajo, std::uint32_t unidades) const;
    std::uint32_t BloquesRegion(unsigned region) const
    {
        return region < m_nBloques ? (m_nBloques - region + m_regiones - 1) / m_regiones : 0;
    }
    const double* Region(unsigned region) const { return m_bloques + region * m_doblesRegion; }
    // f(carril, k) para cada neurona k de la región, con el carril de sus
    // pesos (el componente j en carril[j·kNeuronasBloque]).
    template <class F>
    void PorNeuronasDeRegion(unsigned region, F f) const
    {
        for (std::uint64_t b = region; b < m_nBloques; b += m_regiones) {
            const std::uint64_t fin = std::min<std::uint64_t>((b + 1) * kNeuronasBloque, m_neuronas);
            for (std::uint64_t k = b * kNeuronasBloque; k < fin; ++k)
                f(Bloque(b) + k % kNeuronasBloque, k);
        }
    }
    void CargarRegion(const CMatrizReales& pesos, unsigned region);
    bool RegionFinita(unsigned region) const;
    void DevolverRegion(CMatrizReales& pesos, unsigned region) const;
    // La ganadora entre las neuronas de las regiones parte, parte + partes, ...
    CandidataGanadora GanadoraEnRegiones(unsigned parte, unsigned partes, const double* x) const;
    // Tarea(s) para cada muestra, repartidas en tramos entre los hilos.
    template <class Tarea>
    void PorMuestras(std::uint32_t muestras, Tarea tarea);
    double* Bloque(std::uint64_t b) const
    {
        return m_bloques + b % m_regiones * m_doblesRegion + b / m_regiones * m_componentes * kNeuronasBloque;
    }
    std::uint32_t Paso(unsigned parte, unsigned partes, const double* x, std::uint32_t radio, double alfa,
                       std::uint32_t ronda);
    CandidataGanadora Intercambiar(unsigned parte, unsigned partes, CandidataGanadora propia, std::uint32_t ronda);
    void Mover(Parte& p, unsigned parte, unsigned partes, std::uint32_t ganadora, const double* x,
               std::uint32_t radio, double alfa);
    void MoverFila(Parte& p, unsigned parte, unsigned partes, std::uint32_t fila);

    GeometriaMapa m_mapa;
    std::uint32_t m_neuronas;
    std::uint32_t m_componentes;
    std::uint32_t m_nBloques;
    unsigned m_regiones; // una por hilo del equipo
    std::size_t m_doblesRegion; // múltiplo de una página
    Nucleo m_nucleo;
    std::vector<double> m_memoria;
    double* m_bloques; // dentro de m_memoria, alineado a una página
    std::vector<Parte> m_partes;
    std::unique_ptr<Buzon[]> m_buzones;
    std::uint32_t m_ronda = 0;
    std::vector<std::uint32_t> m_porMuestra;
    std::vector<std::uint32_t> m_cercanas;
    CEquipoCalculo m_equipo;
};

} // namespace redes::nodra

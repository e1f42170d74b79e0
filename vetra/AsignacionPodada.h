#pragma once
// Asignación de cada muestra a su centro más cercano que se salta las
// distancias que no pueden cambiarla, con cotas de la desigualdad triangular
// al modo de las aceleraciones de k-medias de Elkan y de Hamerly:
//   · por muestra, una cota superior U de la distancia a su centro y una
//     inferior común g de la distancia a todos los demás;
//   · si caben, una inferior por muestra y bloque de 8 centros (en el bloque
//     del centro asignado, la de los otros 7). Los bloques juntan centros
//     vecinos (CVecinosEnBloques), así que una cota descarta los 8.
// Cuando los centros se mueven, U crece lo que se movió su centro y las
// inferiores bajan lo que se movió el que más del bloque o el que más de
// todos. Una muestra que sus cotas no descartan calcula el bloque de su
// centro, lo que afina U, y después los bloques que sigan en juego (todos,
// sin cotas por bloque). Su centro es el de menor distancia calculada entre
// los calculados y, a igual distancia, el de menor índice: el mismo que el
// del recorrido en orden, porque cada centro sin calcular tiene una
// distancia calculada estrictamente mayor (CotasAgrupamiento.h). Las
// distancias calculadas son las del recorrido en orden, con la misma
// aritmética.
//
// Las cotas se guardan desplazadas para no tocar las de una muestra que se
// descarta: por centro, por bloque y en total se acumula (redondeando hacia
// arriba) lo que se han movido; una cota superior se guarda como U − C del
// centro y una inferior como λ + A del bloque (o del total), y su valor en
// cada iteración es el guardado más o menos lo acumulado hasta entonces.
//
// Memoria, reservada al crearla: 2 dobles por muestra (U y g) y, si no
// ocupan más que las entradas de entrenamiento o que kMemoriaCotasBloque,
// las cotas por bloque (un doble por muestra y bloque); además unos pocos
// valores por centro. Con datos o centros no finitos o de magnitud mayor que
// kMagnitudMaxima no hay cotas: se recorren todos los centros.

#include "CotasAgrupamiento.h"
#include "NucleoVetra.h"
#include "VecinosEnBloques.h"

#include "common/MemoriaGrande.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace redes {
class CConjuntoDatos;
class CMatrizReales;
} // namespace redes

namespace redes::vetra {

struct BloquesCentros;

class CAsignacionPodada {
public:
    // Las cotas por bloque caben siempre en esto, aunque las entradas ocupen menos.
    static constexpr std::size_t kMemoriaCotasBloque = std::size_t{16} << 20;
    // Muestras que toma un hilo cada vez: las de un trozo pasan juntas por
    // cada paso, y las que necesitan un mismo bloque se calculan juntas.
    static constexpr std::uint32_t kMuestrasPorTrozo = 512;

    // Sobre un conjunto que no cambia mientras viva; reserva todo. Las cotas
    // por bloque se guardan si no ocupan más que las entradas o que
    // memoriaCotas bytes.
    CAsignacionPodada(const CConjuntoDatos& datos, std::uint32_t nOcultas,
                      std::size_t memoriaCotas = kMemoriaCotasBloque);

    // Antes de asignar con los centros `nuevos`; `anteriores` son los de la
    // asignación anterior. true si se asigna con cotas: `bloques` queda con
    // los nuevos en el orden de Asignar. false si hay que recorrer todos los
    // centros (datos o centros sin cotas posibles).
    bool Preparar(const CMatrizReales& anteriores, const CMatrizReales& nuevos, BloquesCentros& bloques);
    // La parte de un reparto del equipo: toma trozos de muestras hasta
    // acabarlas. asignacion trae la de la iteración anterior.
    void Asignar(const BloquesCentros& bloques, std::uint32_t* asignacion);

    // Pares de muestra y bloque de 8 centros calculados en la última asignación.
    std::uint64_t ParesCalculados() const { return m_paresCalculados.load(std::memory_order_relaxed); }

private:
    struct EstadoMuestra;
    class CTeselaBloque;

    void CalcularTodos(const BloquesCentros& bloques, std::uint32_t inicio, std::uint32_t fin,
                       std::uint32_t* asignacion);
    void AsignarTrozo(const BloquesCentros& bloques, std::uint32_t inicio, std::uint32_t fin,
                      std::uint32_t* asignacion);
    void Recibir(EstadoMuestra& estado, std::uint32_t muestra, std::uint32_t bloque, const double* distancias);
    // Asignación y cotas de las muestras inicio + i, i = lista[p], del trozo,
    // con su estado completo. menorFila[i]: la menor de sus cotas por bloque
    // sin calcular, leída antes (nullptr si se calcularon todas).
    void Cerrar(const EstadoMuestra* estados, const std::uint32_t* lista, std::uint32_t nLista,
                std::uint32_t inicio, const double* menorFila, std::uint32_t* asignacion);
    // menor[i] ← la menor cota por bloque de la muestra inicio + i, i =
    // lista[p], restada como se calcula, y menorOtros[i] la menor sin la de
    // su bloque propio (quizá también las de las demás de las `cuantas` del
    // trozo).
    void MenoresDeFilas(std::uint32_t inicio, std::uint32_t cuantas, const std::uint32_t* lista,
                        std::uint32_t nLista, const std::uint32_t* propio, double* menor,
                        double* menorOtros) const;
    // Los bloques de cada candidata que sus cotas no descartan frente a su
    // límite, menos el propio, a la tesela, bloque a bloque.
    void ElegirPorCotas(CTeselaBloque& tesela, std::uint32_t inicio, std::uint32_t cuantas,
                        const std::uint32_t* candidatas, std::uint32_t nCandidatas, const std::uint32_t* propio,
                        const double* limite);
    // Deja en +∞ la cota del bloque propio de las muestras de la lista,
    // guardándola en apartada[i], y la devuelve.
    void ApartarPropias(std::uint32_t inicio, const std::uint32_t* lista, std::uint32_t nLista,
                        const std::uint32_t* propio, double* apartada);
    void DevolverPropias(std::uint32_t inicio, const std::uint32_t* lista, std::uint32_t nLista,
                         const std::uint32_t* propio, const double* apartada);
    // La lista de muestras del trozo en el orden de su bloque propio (y
    // dentro de él, en el de la lista).
    void OrdenarPorBloque(std::uint32_t* lista, std::uint32_t nLista, const std::uint32_t* propio) const;
    void AcumularDesplazamientos(const CMatrizReales& anteriores, const CMatrizReales& nuevos);
    bool Acotada(const double* const* filas, std::uint32_t nFilas) const;

    // Las cotas por bloque van por trozos: en cada uno, bloque a bloque, las
    // de sus kMuestrasPorTrozo muestras seguidas.
    double* CotasDelBloque(std::uint32_t inicioTrozo, std::uint32_t bloque)
    {
        return static_cast<double*>(m_cotasBloque.Datos()) +
               (static_cast<std::size_t>(inicioTrozo / kMuestrasPorTrozo) * m_nBloques + bloque) * kMuestrasPorTrozo;
    }
    const double* CotasDelBloque(std::uint32_t inicioTrozo, std::uint32_t bloque) const
    {
        return const_cast<CAsignacionPodada*>(this)->CotasDelBloque(inicioTrozo, bloque);
    }

    const double* const* m_muestras;
    std::uint32_t m_nMuestras;
    std::uint32_t m_nEntradas;
    std::uint32_t m_nOcultas;
    std::uint32_t m_nBloques;
    FuncionesVetra m_funciones;
    CMargenDistancias m_margen;
    bool m_posible = false;
    bool m_porBloque = false;
    bool m_cotasValidas = false;
    bool m_pasadaCompleta = false;

    std::vector<std::uint32_t> m_orden;    // posición → centro
    std::vector<std::uint32_t> m_posicion; // centro → posición
    CVecinosEnBloques m_vecinos;
    std::vector<double> m_superior;        // U − C del centro asignado
    std::vector<double> m_inferior;        // g + Amax
    CMemoriaGrande m_cotasBloque;          // λ + A del bloque; la primera asignación las escribe todas
    std::vector<double> m_movidoCentro;    // C: lo que se ha movido cada centro
    std::vector<double> m_movidoBloque;    // A: lo que más se ha movido en cada bloque, sumado
    double m_movidoMaximo = 0.0;           // Amax: lo que más se ha movido de todos, sumado
    std::atomic<std::uint64_t> m_siguiente{0}; // de 64 bits: los hilos lo pasan del final
    std::atomic<std::uint64_t> m_paresCalculados{0};
};

} // namespace redes::vetra

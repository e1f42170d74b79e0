/*
 * Keeps a copy of the map's weights in blocks of neurons, dealt in turn to page-aligned regions,
 * and runs winner searches and moves on it with kernels chosen for the vector level. AprenderEpoca
 * loads the copy, has each part run Paso over the samples on its own regions, and returns the
 * weights only if all are finite. In Paso the parts agree on one winner through their mailboxes
 * before moving anything. AprenderMuestra changes only the copy, so DevolverPesos must follow if
 * the matrix is to match. Ganadoras, Respuestas and Cercanas read the copy as it stands.
 */
#include "EspacioMapa.h"

#include "common/EsperaActiva.h"
#include "common/NivelVectorial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redes::nodra {

namespace {

// Páginas de 4 KiB: las regiones empiezan en una y no comparten ninguna.
constexpr std::size_t kDoblesPagina = 4096 / sizeof(double);

std::size_t RedondearAPaginas(std::size_t dobles)
{
    // Rounds up to whole pages of 512 doubles: 513 becomes (513 + 511) / 512 * 512 = 1024.
    return (dobles + kDoblesPagina - 1) / kDoblesPagina * kDoblesPagina;
}

} // namespace

// Blocks are dealt to the regions in turn, so region 0 is never smaller than another and its size
// serves for all of them. The memory has one page to spare for the alignment done in the body.
CEspacioMapa::CEspacioMapa(GeometriaMapa mapa, const CMatrizReales& pesos, std::optional<unsigned> hilos)
    : m_mapa(mapa),
      m_neuronas(pesos.m_nFilas),
      m_componentes(pesos.m_nColumnas),
      m_nBloques(static_cast<std::uint32_t>((std::uint64_t{pesos.m_nFilas} + kNeuronasBloque - 1) / kNeuronasBloque)),
      m_regiones(std::max(hilos.value_or(HilosCalculo()), 1u)),
      m_doblesRegion(RedondearAPaginas(std::size_t{BloquesRegion(0)} * kNeuronasBloque * m_componentes)),
      m_nucleo{SegunNivel(&Basico::GanadoraEnBloques, &Avx2::GanadoraEnBloques, &Avx512::GanadoraEnBloques),
               SegunNivel(&Basico::RespuestasEnBloques, &Avx2::RespuestasEnBloques, &Avx512::RespuestasEnBloques),
               SegunNivel(&Basico::MoverBloque, &Avx2::MoverBloque, &Avx512::MoverBloque),
               SegunNivel(&Basico::CercanasEnBloques, &Avx2::CercanasEnBloques, &Avx512::CercanasEnBloques)},
      // Las neuronas que completan el último bloque tienen pesos NaN: su
      // respuesta nunca gana y nadie las mueve.
      m_memoria(m_regiones * m_doblesRegion + kDoblesPagina, std::numeric_limits<double>::quiet_NaN()),
      m_bloques(nullptr),
      m_partes(m_regiones),
      m_buzones(new Buzon[m_regiones]),
      m_cercanas(std::size_t{m_nBloques} * kNeuronasBloque),
      m_equipo(hilos ? CEquipoCalculo(*hilos) : CEquipoCalculo())
{
    void* inicio = m_memoria.data();
    std::size_t espacio = m_memoria.size() * sizeof(double);
    constexpr std::size_t kPagina = kDoblesPagina * sizeof(double);
    // Moving up to a page boundary uses less than the spare page, so the regions still fit behind
    // it.
    m_bloques = static_cast<double*>(std::align(kPagina, espacio - kPagina, inicio, espacio));
    for (Parte& p : m_partes) {
        p.alfaX.resize(m_componentes);
        p.vecesFila.resize(m_mapa.filas);
        p.vecesColumna.resize(m_mapa.columnas);
        p.filasAlcanzadas.resize(m_mapa.filas);
    }
    CargarPesos(pesos);
}

void CEspacioMapa::CargarPesos(const CMatrizReales& pesos)
{
    for (unsigned region = 0; region < m_regiones; ++region)
        CargarRegion(pesos, region);
}

void CEspacioMapa::DevolverPesos(CMatrizReales& pesos) const
{
    for (unsigned region = 0; region < m_regiones; ++region)
        DevolverRegion(pesos, region);
}

void CEspacioMapa::CargarRegion(const CMatrizReales& pesos, unsigned region)
{
    PorNeuronasDeRegion(region, [&](double* carril, std::uint64_t k) {
        // The weights of a block are interleaved: consecutive components of one neuron lie
        // kNeuronasBloque doubles apart, with the same component of its block neighbours in
        // between.
        for (std::uint32_t j = 0; j < m_componentes; ++j)
            carril[std::size_t{j} * kNeuronasBloque] = pesos.m_ppFilas[k][j];
    });
}

void CEspacioMapa::DevolverRegion(CMatrizReales& pesos, unsigned region) const
{
    PorNeuronasDeRegion(region, [&](const double* carril, std::uint64_t k) {
        for (std::uint32_t j = 0; j < m_componentes; ++j)
            pesos.m_ppFilas[k][j] = carril[std::size_t{j} * kNeuronasBloque];
    });
}

void CEspacioMapa::ReservarMuestras(std::uint32_t muestras)
{
    // Only grows, so a reservation made for the largest data set avoids later reallocations.
    if (m_porMuestra.size() < muestras)
        m_porMuestra.resize(muestras);
}

unsigned CEspacioMapa::PartesPara(std::uint64_t trabajo, std::uint32_t unidades) const
{
    // Little work stays on one thread, where no meeting between threads is needed.
    if (trabajo < kTrabajoParaRepartir)
        return 1;
    // Capping at m_regiones leaves no part without a region. With 8 regions, 5 units and 4 active
    // threads the result is 4; the outer maximum keeps it at 1 or more.
    return std::max(1u, std::min({m_regiones, unidades, m_equipo.Activos()}));
}

CandidataGanadora CEspacioMapa::GanadoraEnRegiones(unsigned parte, unsigned partes, const double* x) const
{
    CandidataGanadora mejor{std::numeric_limits<double>::quiet_NaN(), kSinNeurona};
    // A part takes every region whose number leaves remainder parte: with 4 regions and 2 parts,
    // part 1 searches regions 1 and 3.
    for (unsigned region = parte; region < m_regiones; region += partes)
        Juntar(mejor, m_nucleo.ganadora(Region(region), m_componentes, region, m_regiones, BloquesRegion(region), x));
    return mejor;
}

std::uint32_t CEspacioMapa::Ganadora(const double* x) const
{
    return GanadoraEnRegiones(0, 1, x).neurona;
}

std::uint32_t CEspacioMapa::AprenderMuestra(const double* x, std::uint32_t radio, double alfa)
{
    // As the only part it never uses the mailboxes, so round 0 has no meaning here.
    return Paso(0, 1, x, radio, alfa, 0);
}

bool CEspacioMapa::AprenderEpoca(CMatrizReales& pesos, const CConjuntoDatos& datos, std::uint32_t radio, double alfa)
{
    // Entre épocas el equipo puede pasar a un hilo, o volver a todos.
    m_equipo.AjustarALaCarga();
    // Computed after the team has adjusted, because PartesPara looks at its active threads, and
    // kept for the whole epoch so that ownership of the regions does not change midway.
    const unsigned partes = PartesPara(std::uint64_t{m_neuronas} * m_componentes, m_nBloques);
    // Mailboxes keep their last round between epochs, so numbering goes on from there. With base
    // 100 and 50 samples the rounds are 101 to 150; starting again at 1 would let old rounds pass
    // for new ones.
    const std::uint32_t base = m_ronda;
    auto tarea = [&](unsigned parte, unsigned) {
        // The team may hand out more parts than this epoch uses; the extra ones must stay out of
        // the exchange.
        if (parte >= partes)
            return;
        for (unsigned region = parte; region < m_regiones; region += partes)
            CargarRegion(pesos, region);
        // Each part goes through all the samples in the same order. If one skipped a sample, the
        // others would wait for its candidate forever.
        for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
            Paso(parte, partes, datos.m_Entradas.m_ppFilas[s], radio, alfa, base + s + 1);
        bool finita = true;
        for (unsigned region = parte; region < m_regiones; region += partes)
            finita = finita && RegionFinita(region);
        m_partes[parte].finita = finita;
    };
    m_equipo.Repartir(tarea);
    m_ronda = base + datos.m_nMuestras;
    for (unsigned parte = 0; parte < partes; ++parte) {
        // One part with a non-finite weight discards the epoch for all. The matrix has not been
        // touched yet, so reloading it returns the copy to its state before the epoch.
        if (!m_partes[parte].finita) {
            CargarPesos(pesos);
            return false;
        }
    }
    // Sólo una época entera y finita llega a los pesos; con un hilo, sin
    // otra cita.
    if (partes == 1) {
        DevolverPesos(pesos);
        return true;
    }
    // Needs a second round of work because a part cannot know during the first whether the others
    // ended finite. The regions do not overlap, so each thread writes different rows.
    auto devolver = [&](unsigned parte, unsigned) {
        for (unsigned region = parte; parte < partes && region < m_regiones; region += partes)
            DevolverRegion(pesos, region);
    };
    m_equipo.Repartir(devolver);
    return true;
}

bool CEspacioMapa::RegionFinita(unsigned region) const
{
    bool finita = true;
    // The walk must visit real neurons only: the NaN weights that fill up the last block would
    // make a good region look divergent.
    PorNeuronasDeRegion(region, [&](const double* carril, std::uint64_t) {
        for (std::uint32_t j = 0; j < m_componentes; ++j)
            finita = finita && std::isfinite(carril[std::size_t{j} * kNeuronasBloque]);
    });
    return finita;
}

std::uint32_t CEspacioMapa::Paso(unsigned parte, unsigned partes, const double* x, std::uint32_t radio, double alfa,
                                 std::uint32_t ronda)
{
    // The search covers only this part's regions. After the exchange all parts hold the same
    // winner, and each moves just the blocks it owns.
    CandidataGanadora candidata = GanadoraEnRegiones(parte, partes, x);
    if (partes > 1)
        candidata = Intercambiar(parte, partes, candidata, ronda);
    Mover(m_partes[parte], parte, partes, candidata.neurona, x, radio, alfa);
    return candidata.neurona;
}

CandidataGanadora CEspacioMapa::Intercambiar(unsigned parte, unsigned partes, CandidataGanadora propia,
                                             std::uint32_t ronda)
{
    Buzon& mio = m_buzones[parte];
    // Two slots are enough: a part cannot write round r + 2 until the others have published r + 1,
    // which they do only after reading round r.
    mio.candidata[ronda % 2] = propia;
    // Must follow the write of the candidate, with release order; otherwise another part could see
    // the new round and read an old candidate.
    mio.ronda.store(ronda, std::memory_order_release);
    mio.ronda.notify_all();
    // Los demás pueden ir una ronda por delante, nunca dos: la diferencia
    // con signo aguanta la vuelta del contador.
    CandidataGanadora mejor = propia;
    for (unsigned otra = 0; otra < partes; ++otra) {
        if (otra == parte)
            continue;
        const Buzon& suyo = m_buzones[otra];
        // While waiting for round 7, a mailbox at 6 gives -1 and the wait goes on. After the wrap,
        // 0 against 4294967295 gives 1 and counts as arrived.
        EsperarA(suyo.ronda, [ronda](std::uint32_t vista) { return static_cast<std::int32_t>(vista - ronda) >= 0; });
        Juntar(mejor, suyo.candidata[ronda % 2]);
    }
    return mejor;
}

void CEspacioMapa::Mover(Parte& p, unsigned parte, unsigned partes, std::uint32_t ganadora, const double* x,
                         std::uint32_t radio, double alfa)
{
    // Computed once per sample, since all the moves of this part share it.
    for (std::uint32_t j = 0; j < m_componentes; ++j)
        p.alfaX[j] = alfa * x[j];
    // Cuadrado de lado 2r+1 centrado en la ganadora y envuelto en el toro:
    // una neurona se mueve tantas veces como se alcanzan su fila y su
    // columna, y sus movimientos no dependen de los de las demás.
    const std::uint32_t filas = m_mapa.filas;
    const std::uint32_t columnas = m_mapa.columnas;
    const std::uint32_t lado = 2 * radio + 1;
    const std::uint32_t filaGanadora = ganadora / columnas;
    const std::uint32_t columnaGanadora = ganadora % columnas;
    std::uint32_t alcanzadas = 0;
    for (std::uint32_t df = 0; df < lado; ++df) {
        // Adding filas before subtracting the radius keeps the sum from going below zero, provided
        // the radius does not exceed filas. With 5 rows, winner row 0 and radius 3, the rows are
        // 2, 3, 4, 0, 1, 2, 3, so rows 2 and 3 count twice.
        const std::uint32_t fila = (filaGanadora + df + filas - radio) % filas;
        // A row is listed only the first time it is reached. Its repeats live in the counter, so
        // MoverFila must not be called again for them.
        if (p.vecesFila[fila]++ == 0)
            p.filasAlcanzadas[alcanzadas++] = fila;
    }
    for (std::uint32_t dc = 0; dc < lado; ++dc)
        ++p.vecesColumna[(columnaGanadora + dc + columnas - radio) % columnas];

    for (std::uint32_t i = 0; i < alcanzadas; ++i)
        MoverFila(p, parte, partes, p.filasAlcanzadas[i]);

    // The counters have to be zero again for the next sample. Clearing only the reached positions
    // avoids going over the whole map each time.
    for (std::uint32_t i = 0; i < alcanzadas; ++i)
        p.vecesFila[p.filasAlcanzadas[i]] = 0;
    for (std::uint32_t dc = 0; dc < lado; ++dc)
        p.vecesColumna[(columnaGanadora + dc + columnas - radio) % columnas] = 0;
}

void CEspacioMapa::MoverFila(Parte& p, unsigned parte, unsigned partes, std::uint32_t fila)
{
    const std::uint64_t inicio = std::uint64_t{fila} * m_mapa.columnas;
    const std::uint64_t fin = inicio + m_mapa.columnas;
    // Rows need not start at a block boundary, so the first and last blocks may also hold neurons
    // of other rows.
    for (std::uint64_t b = inicio / kNeuronasBloque; b * kNeuronasBloque < fin; ++b) {
        // The same split as when loading: with 4 regions and 2 parts, block 7 is in region 3 and
        // belongs to part 1.
        if (b % m_regiones % partes != parte)
            continue;
        std::uint32_t veces[kNeuronasBloque];
        bool alguna = false;
        for (std::uint32_t c = 0; c < kNeuronasBloque; ++c) {
            const std::uint64_t k = b * kNeuronasBloque + c;
            // A row reached twice and a column reached three times make 6 moves. Lanes outside
            // this row get 0; if they belong to another reached row, that row's own call moves
            // them.
            veces[c] = k >= inicio && k < fin ? p.vecesFila[fila] * p.vecesColumna[k - inicio] : 0;
            alguna = alguna || veces[c] != 0;
        }
        if (alguna)
            m_nucleo.mover(Bloque(b), m_componentes, p.alfaX.data(), veces);
    }
}

// Divides by samples, not regions: one thread handles a sample in full. The task therefore runs
// concurrently and may write only to what belongs to its own sample.
template <class Tarea>
void CEspacioMapa::PorMuestras(std::uint32_t muestras, Tarea tarea)
{
    const unsigned partes = PartesPara(std::uint64_t{muestras} * m_neuronas * m_componentes, muestras);
    auto tramo = [&](unsigned parte, unsigned) {
        if (parte >= partes)
            return;
        std::uint32_t inicio = 0;
        std::uint32_t fin = 0;
        CEquipoCalculo::Tramo(muestras, 1, parte, partes, inicio, fin);
        for (std::uint32_t s = inicio; s < fin; ++s)
            tarea(s);
    };
    m_equipo.Repartir(tramo);
}

const std::uint32_t* CEspacioMapa::Ganadoras(const CConjuntoDatos& datos)
{
    // Space is reserved before the threads start, because they write to the vector without
    // locking. The returned pointer belongs to this object and its contents last until the next
    // search.
    ReservarMuestras(datos.m_nMuestras);
    PorMuestras(datos.m_nMuestras, [&](std::uint32_t s) { m_porMuestra[s] = Ganadora(datos.m_Entradas.m_ppFilas[s]); });
    return m_porMuestra.data();
}

// The caller must provide a row in respuestas for each sample; the kernel is run on it once per
// region.
void CEspacioMapa::Respuestas(const CConjuntoDatos& datos, CMatrizReales& respuestas)
{
    PorMuestras(datos.m_nMuestras, [&](std::uint32_t s) {
        for (unsigned region = 0; region < m_regiones; ++region)
            m_nucleo.respuestas(Region(region), m_componentes, region, m_regiones, BloquesRegion(region), m_neuronas,
                                datos.m_Entradas.m_ppFilas[s], respuestas.m_ppFilas[s]);
    });
}

// Divides by regions instead of samples, so each part passes all the samples over its own neurons.
// The result has room for whole blocks, belongs to this object and is overwritten by the next
// call.
const std::uint32_t* CEspacioMapa::Cercanas(const CConjuntoDatos& datos)
{
    const std::uint32_t muestras = datos.m_nMuestras;
    const unsigned partes = PartesPara(std::uint64_t{muestras} * m_neuronas * m_componentes, m_nBloques);
    auto tarea = [&](unsigned parte, unsigned) {
        for (unsigned region = parte; parte < partes && region < m_regiones; region += partes)
            m_nucleo.cercanas(Region(region), m_componentes, region, m_regiones, BloquesRegion(region),
                              datos.m_Entradas.m_ppFilas, muestras, m_cercanas.data());
    };
    m_equipo.Repartir(tarea);
    return m_cercanas.data();
}

} // namespace redes::nodra

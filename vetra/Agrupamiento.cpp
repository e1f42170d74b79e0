/*
 * Groups the training samples around their nearest centre, moves each centre to the mean of its
 * samples, and derives a width per hidden unit from the distances between centres. One iteration
 * readies the distance bounds, snapshots the centres and the assignment, assigns samples across
 * the worker threads, updates the sums and divides them by the member counts. Assignment, sums and
 * bounds persist between iterations, so each call builds on the one before. The width calculation
 * is static and depends only on the centres it is given.
 */
#include "Agrupamiento.h"

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "plataforma/FormatoC.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace redes::vetra {

CAgrupamiento::CAgrupamiento(const CConjuntoDatos& datos, std::uint32_t nOcultas, std::size_t memoriaCotas)
    : m_datos(datos), m_nOcultas(nOcultas), m_nEntradas(datos.m_nEntradas), m_funciones(FuncionesDelNivel()),
      m_asignacion(datos.m_nMuestras), m_anterior(datos.m_nMuestras), m_miembros(nOcultas), m_cambiado(nOcultas),
      m_podada(datos, nOcultas, memoriaCotas)
{
    m_previos.Redimensionar(nOcultas, m_nEntradas);
    m_sumas.Redimensionar(nOcultas, m_nEntradas);
    m_bloques.Reservar(nOcultas, m_nEntradas);
}

std::string CAgrupamiento::MuestrasInsuficientes(std::uint32_t nMuestras, std::uint32_t nOcultas)
{
    if (nMuestras >= nOcultas)
        return {};
    return FormatoC("El fichero de entrenamiento tiene %u muestras y la red %u unidades ocultas: "
                    "hacen falta al menos tantas muestras como unidades ocultas.",
                    nMuestras, nOcultas);
}

void CAgrupamiento::ColocarIniciales(CMatrizReales& centros) const
{
    if (m_nEntradas == 0)
        return;
    // Reads one sample row per hidden unit, so the data must hold at least m_nOcultas samples, the
    // condition MuestrasInsuficientes tests.
    for (std::uint32_t j = 0; j < m_nOcultas; ++j)
        std::memcpy(centros.m_ppFilas[j], m_datos.m_Entradas.m_ppFilas[j], m_nEntradas * sizeof(double));
}

// On return centros holds the new means, while the stored assignment was computed against the
// centres as they came in, now kept in m_previos.
bool CAgrupamiento::Iterar(CMatrizReales& centros, CEquipoCalculo& equipo)
{
    if (m_nEntradas == 0 || m_nOcultas == 0)
        return true; // sin coordenadas o sin centros no hay nada que mover
    const std::uint32_t n = m_nEntradas;
    // Las cotas se mueven de los centros de la iteración anterior a éstos.
    m_conCotas = m_podada.Preparar(m_previos, centros, m_bloques);
    // Must follow Preparar, which measures how far each centre moved from m_previos. Copying
    // earlier would make every movement zero and leave the bounds too tight.
    for (std::uint32_t j = 0; j < m_nOcultas; ++j)
        std::memcpy(m_previos.m_ppFilas[j], centros.m_ppFilas[j], n * sizeof(double));
    // Saved before the assignment is overwritten, because SumarMiembros compares both to find the
    // centres whose membership changed.
    std::copy(m_asignacion.begin(), m_asignacion.end(), m_anterior.begin());
    if (m_conCotas) {
        // The part numbers are ignored: threads take chunks of samples from a shared atomic
        // counter that Preparar has reset.
        auto asignar = [&](unsigned, unsigned) { m_podada.Asignar(m_bloques, m_asignacion.data()); };
        equipo.Repartir(asignar);
    } else {
        // Preparar fills the blocks only when it returns true, so this path must load them itself,
        // in plain index order.
        m_bloques.Copiar(m_previos.m_ppFilas);
        auto asignar = [&](unsigned parte, unsigned partes) {
            std::uint32_t inicio = 0;
            std::uint32_t fin = 0;
            CEquipoCalculo::Tramo(m_datos.m_nMuestras, kCentrosPorBloque, parte, partes, inicio, fin);
            if (inicio < fin)
                m_funciones.asignarMuestras(m_bloques, m_datos.m_Entradas.m_ppFilas, inicio, fin,
                                            m_asignacion.data());
        };
        equipo.Repartir(asignar);
    }
    SumarMiembros(equipo);

    bool convergido = true;
    for (std::uint32_t j = 0; j < m_nOcultas; ++j) {
        double* c = centros.m_ppFilas[j];
        const double* p = m_previos.m_ppFilas[j];
        if (m_miembros[j] == 0) {
            // Sin muestras la media no existe: el centro no se mueve.
            std::memcpy(c, p, n * sizeof(double));
            continue;
        }
        const double* suma = m_sumas.m_ppFilas[j];
        for (std::uint32_t k = 0; k < n; ++k) {
            // A sum of 6 over 3 members gives 2; if the old coordinate was 2.5, the shift of 0.5
            // exceeds the tolerance and another iteration is needed.
            c[k] = suma[k] / m_miembros[j];
            if (std::fabs(c[k] - p[k]) > kTolerancia)
                convergido = false;
        }
    }
    return convergido;
}

std::uint64_t CAgrupamiento::ParesCalculados() const
{
    return m_conCotas ? m_podada.ParesCalculados() : ParesCompletos();
}

std::uint64_t CAgrupamiento::ParesCompletos() const
{
    // Widened before multiplying: 1,000,000 samples by 5,000 blocks is 5,000,000,000, which does
    // not fit in 32 bits.
    return std::uint64_t{m_datos.m_nMuestras} * m_bloques.nBloques;
}

void CAgrupamiento::SumarMiembros(CEquipoCalculo& equipo)
{
    const CConjuntoDatos& datos = m_datos;
    std::fill(m_miembros.begin(), m_miembros.end(), 0u);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        ++m_miembros[m_asignacion[s]];
    // Un centro que tiene las mismas muestras que en la iteración anterior
    // tendría la misma suma, con los mismos sumandos en el mismo orden: se
    // guarda y sólo se rehacen las de los centros que ganan o pierden alguna.
    if (m_sumasValidas) {
        std::fill(m_cambiado.begin(), m_cambiado.end(), 0);
        // A sample going from centre 2 to centre 5 marks both, since one loses a term and the
        // other gains it.
        for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
            if (m_asignacion[s] != m_anterior[s])
                m_cambiado[m_asignacion[s]] = m_cambiado[m_anterior[s]] = 1;
    } else {
        // No earlier sums exist on the first pass, so every row has to be built.
        std::fill(m_cambiado.begin(), m_cambiado.end(), 1);
        m_sumasValidas = true;
    }
    // Cada hilo suma sus componentes de las muestras, en su orden.
    auto sumar = [&](unsigned parte, unsigned partes) {
        std::uint32_t inicio = 0;
        std::uint32_t fin = 0;
        // Splitting by component gives each thread its own columns of m_sumas, so no locking is
        // needed, and each column adds its samples in the same order however many threads run.
        CEquipoCalculo::Tramo(m_nEntradas, kCentrosPorBloque, parte, partes, inicio, fin);
        // Clears only this thread's columns, as others may already be adding into the rest of the
        // row.
        for (std::uint32_t j = 0; j < m_nOcultas; ++j)
            if (m_cambiado[j])
                std::fill(m_sumas.m_ppFilas[j] + inicio, m_sumas.m_ppFilas[j] + fin, 0.0);
        for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
            const std::uint32_t j = m_asignacion[s];
            if (!m_cambiado[j])
                continue;
            double* suma = m_sumas.m_ppFilas[j];
            const double* x = datos.m_Entradas.m_ppFilas[s];
            for (std::uint32_t k = inicio; k < fin; ++k)
                suma[k] += x[k];
        }
    };
    equipo.Repartir(sumar);
}

void CAgrupamiento::CalcularAnchuras(const CMatrizReales& centros, std::uint32_t nOcultas, std::uint32_t nEntradas,
                                     double* anchuras)
{
    if (nOcultas == 0)
        return;
    if (nEntradas == 0) {
        std::fill(anchuras, anchuras + nOcultas, 0.0);
        return;
    }
    BloquesCentros bloques;
    bloques.Reservar(nOcultas, nEntradas);
    bloques.Copiar(centros.m_ppFilas);
    const FuncionesVetra funciones = FuncionesDelNivel();
    // Las distancias de unas pocas filas a todos los centros cada vez.
    constexpr std::uint32_t kFilas = kCentrosPorBloque;
    const std::uint32_t columnas = bloques.Columnas();
    std::vector<double> cuadrados(static_cast<std::size_t>(kFilas) * columnas);
    for (std::uint32_t primera = 0; primera < nOcultas; primera += kFilas) {
        // The last group may be short: 20 centres in groups of 8 give 8, 8 and 4 rows.
        const std::uint32_t filas = std::min(kFilas, nOcultas - primera);
        funciones.distanciasCuadradas(bloques, centros.m_ppFilas + primera, filas, cuadrados.data());
        for (std::uint32_t f = 0; f < filas; ++f) {
            // Primer candidato (j+1) mod H; luego los demás en ciclo hasta (j−1) mod H.
            const std::uint32_t j = primera + f;
            // Rows are spaced by Columnas(), not by nOcultas.
            const double* fila = cuadrados.data() + static_cast<std::size_t>(f) * columnas;
            // With 4 centres and j = 3, this takes centre 0 and the loop then visits 1 and 2,
            // never 3 itself. A repeated centre gives width 0.
            double minima = std::sqrt(fila[(j + 1) % nOcultas]);
            for (std::uint32_t paso = 2; paso < nOcultas; ++paso) {
                const double distancia = std::sqrt(fila[(j + paso) % nOcultas]);
                if (distancia < minima)
                    minima = distancia;
            }
            anchuras[j] = minima;
        }
    }
}

} // namespace redes::vetra

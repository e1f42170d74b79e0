#include "AsignacionPodada.h"

#include "BloquesCentros.h"
#include "CalculoRed.h"

#include "common/CConjuntoDatos.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace redes::vetra {

namespace {

constexpr double kInfinito = std::numeric_limits<double>::infinity();
constexpr std::uint32_t kSinCentro = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kTrozo = CAsignacionPodada::kMuestrasPorTrozo;

} // namespace

// Lo que se sabe de una muestra mientras se calculan sus bloques.
struct CAsignacionPodada::EstadoMuestra {
    double mejor = kInfinito;          // la menor distancia calculada
    std::uint32_t elegido = kSinCentro; // su centro; a igual distancia, el de menor índice
    std::uint32_t bloqueElegido = 0;
    double restoDelBloque = kInfinito; // la menor de los demás centros del bloque del elegido
    double otrosBloques = kInfinito;   // la menor de los demás bloques calculados
    bool todos = false;                // se calculan todos sus bloques
};

// Hasta kFilasPorLlamada muestras con un mismo bloque, que se calculan juntas.
class CAsignacionPodada::CTeselaBloque {
public:
    CTeselaBloque(CAsignacionPodada& asignacion, const BloquesCentros& bloques, EstadoMuestra* estados)
        : m_asignacion(asignacion), m_bloques(bloques), m_estados(estados)
    {
    }

    // Las muestras que se añadan después son para este bloque.
    void Empezar(std::uint32_t bloque)
    {
        Calcular();
        m_bloque = bloque;
    }

    void Anadir(std::uint32_t muestra, std::uint32_t estado)
    {
        m_filas[m_cuantas] = m_asignacion.m_muestras[muestra];
        m_muestra[m_cuantas] = muestra;
        m_estado[m_cuantas] = estado;
        if (++m_cuantas == kFilasPorLlamada)
            Calcular();
    }

    void Calcular()
    {
        if (m_cuantas == 0)
            return;
        m_asignacion.m_funciones.distanciasBloque(m_bloques, m_filas, m_cuantas, m_bloque, m_distancias);
        for (std::uint32_t f = 0; f < m_cuantas; ++f)
            m_asignacion.Recibir(m_estados[m_estado[f]], m_muestra[f], m_bloque,
                                 m_distancias + static_cast<std::size_t>(f) * kCentrosPorBloque);
        m_calculados += m_cuantas;
        m_cuantas = 0;
    }

    std::uint64_t Calculados() const { return m_calculados; }

private:
    CAsignacionPodada& m_asignacion;
    const BloquesCentros& m_bloques;
    EstadoMuestra* m_estados;
    std::uint32_t m_bloque = 0;
    const double* m_filas[kFilasPorLlamada] = {};
    std::uint32_t m_muestra[kFilasPorLlamada] = {};
    std::uint32_t m_estado[kFilasPorLlamada] = {};
    double m_distancias[kFilasPorLlamada * kCentrosPorBloque] = {};
    std::uint32_t m_cuantas = 0;
    std::uint64_t m_calculados = 0;
};

CAsignacionPodada::CAsignacionPodada(const CConjuntoDatos& datos, std::uint32_t nOcultas, std::size_t memoriaCotas)
    : m_muestras(datos.m_Entradas.m_ppFilas), m_nMuestras(datos.m_nMuestras), m_nEntradas(datos.m_nEntradas),
      m_nOcultas(nOcultas), m_nBloques((nOcultas + kCentrosPorBloque - 1) / kCentrosPorBloque),
      m_funciones(FuncionesDelNivel()), m_margen(datos.m_nEntradas)
{
    m_posible = m_nOcultas > 0 && m_nEntradas > 0 && Acotada(m_muestras, m_nMuestras);
    if (!m_posible)
        return;
    const std::uint64_t trozos = (std::uint64_t{m_nMuestras} + kTrozo - 1) / kTrozo;
    const std::uint64_t cotasBloque = trozos * kTrozo * m_nBloques * sizeof(double);
    const std::uint64_t entradas = std::uint64_t{m_nMuestras} * m_nEntradas * sizeof(double);
    m_porBloque = cotasBloque <= std::max<std::uint64_t>(entradas, memoriaCotas);
    m_orden.resize(m_nOcultas);
    m_posicion.resize(m_nOcultas);
    m_vecinos.Reservar(m_nOcultas);
    m_superior.resize(m_nMuestras);
    m_inferior.resize(m_nMuestras);
    if (m_porBloque)
        m_cotasBloque = CMemoriaGrande(cotasBloque);
    m_movidoCentro.resize(m_nOcultas);
    m_movidoBloque.resize(m_nBloques);
}

bool CAsignacionPodada::Acotada(const double* const* filas, std::uint32_t nFilas) const
{
    // Sin ramas por valor: un NaN da falso en la comparación.
    bool acotada = true;
    for (std::uint32_t f = 0; f < nFilas; ++f) {
        const double* fila = filas[f];
        for (std::uint32_t k = 0; k < m_nEntradas; ++k)
            acotada &= std::fabs(fila[k]) <= kMagnitudMaxima;
    }
    return acotada;
}

bool CAsignacionPodada::Preparar(const CMatrizReales& anteriores, const CMatrizReales& nuevos,
                                 BloquesCentros& bloques)
{
    if (!m_posible)
        return false;
    if (!Acotada(nuevos.m_ppFilas, m_nOcultas)) {
        m_cotasValidas = false;
        return false;
    }
    m_pasadaCompleta = !m_cotasValidas;
    if (m_pasadaCompleta) {
        // Sin cotas todavía: cada muestra calcula todos los bloques, y antes
        // se ordenan los centros para que cada bloque junte vecinos.
        bloques.Copiar(nuevos.m_ppFilas);
        m_vecinos.Ordenar(bloques, nuevos.m_ppFilas, m_funciones, m_orden.data());
        for (std::uint32_t i = 0; i < m_nOcultas; ++i)
            m_posicion[m_orden[i]] = i;
        std::fill(m_movidoCentro.begin(), m_movidoCentro.end(), 0.0);
        std::fill(m_movidoBloque.begin(), m_movidoBloque.end(), 0.0);
        m_movidoMaximo = 0.0;
        m_cotasValidas = true;
    } else {
        AcumularDesplazamientos(anteriores, nuevos);
    }
    bloques.Copiar(nuevos.m_ppFilas, m_orden.data());
    m_siguiente.store(0, std::memory_order_relaxed);
    m_paresCalculados.store(0, std::memory_order_relaxed);
    return true;
}

void CAsignacionPodada::AcumularDesplazamientos(const CMatrizReales& anteriores, const CMatrizReales& nuevos)
{
    double maximo = 0.0;
    for (std::uint32_t b = 0; b < m_nBloques; ++b) {
        double delBloque = 0.0;
        const std::uint32_t fin = std::min(m_nOcultas, (b + 1) * kCentrosPorBloque);
        for (std::uint32_t i = b * kCentrosPorBloque; i < fin; ++i) {
            const std::uint32_t j = m_orden[i];
            const double movido =
                m_margen.CotaSuperior(DistanciaEuclidea(anteriores.m_ppFilas[j], nuevos.m_ppFilas[j], m_nEntradas));
            m_movidoCentro[j] = Arriba(m_movidoCentro[j] + movido);
            delBloque = std::max(delBloque, movido);
        }
        m_movidoBloque[b] = Arriba(m_movidoBloque[b] + delBloque);
        maximo = std::max(maximo, delBloque);
    }
    m_movidoMaximo = Arriba(m_movidoMaximo + maximo);
}

void CAsignacionPodada::Asignar(const BloquesCentros& bloques, std::uint32_t* asignacion)
{
    for (;;) {
        const std::uint64_t siguiente = m_siguiente.fetch_add(kTrozo, std::memory_order_relaxed);
        if (siguiente >= m_nMuestras)
            break;
        const auto inicio = static_cast<std::uint32_t>(siguiente);
        const std::uint32_t fin = m_nMuestras - inicio < kTrozo ? m_nMuestras : inicio + kTrozo;
        if (m_pasadaCompleta)
            CalcularTodos(bloques, inicio, fin, asignacion);
        else
            AsignarTrozo(bloques, inicio, fin, asignacion);
    }
}

void CAsignacionPodada::CalcularTodos(const BloquesCentros& bloques, std::uint32_t inicio, std::uint32_t fin,
                                      std::uint32_t* asignacion)
{
    EstadoMuestra estados[kTrozo];
    std::uint32_t todas[kTrozo];
    const std::uint32_t cuantas = fin - inicio;
    for (std::uint32_t i = 0; i < cuantas; ++i) {
        estados[i].todos = true;
        todas[i] = i;
    }
    // kFilasPorLlamada muestras con cada bloque: el bloque se lee una vez para todas.
    double distancias[kFilasPorLlamada * kCentrosPorBloque];
    for (std::uint32_t primera = 0; primera < cuantas; primera += kFilasPorLlamada) {
        const std::uint32_t filas = std::min(kFilasPorLlamada, cuantas - primera);
        for (std::uint32_t b = 0; b < m_nBloques; ++b) {
            m_funciones.distanciasBloque(bloques, m_muestras + inicio + primera, filas, b, distancias);
            for (std::uint32_t f = 0; f < filas; ++f)
                Recibir(estados[primera + f], inicio + primera + f, b, distancias + f * kCentrosPorBloque);
        }
    }
    Cerrar(estados, todas, cuantas, inicio, nullptr, asignacion);
    m_paresCalculados.fetch_add(std::uint64_t{cuantas} * m_nBloques, std::memory_order_relaxed);
}

void CAsignacionPodada::AsignarTrozo(const BloquesCentros& bloques, std::uint32_t inicio, std::uint32_t fin,
                                     std::uint32_t* asignacion)
{
    const std::uint32_t cuantas = fin - inicio;
    EstadoMuestra estados[kTrozo];
    std::uint32_t propio[kTrozo];
    double limite[kTrozo];
    double menorFila[kTrozo];
    double menorOtros[kTrozo];
    std::uint32_t lista[kTrozo];

    // Las cotas de la iteración anterior movidas con los centros: si la
    // menor inferior pasa del límite que da U, la muestra sigue con su
    // centro sin calcular nada.
    std::uint32_t nLista = 0;
    for (std::uint32_t i = 0; i < cuantas; ++i) {
        const std::uint32_t s = inicio + i;
        const std::uint32_t a = asignacion[s];
        limite[i] = m_margen.Limite(Arriba(m_superior[s] + m_movidoCentro[a]));
        propio[i] = m_posicion[a] / kCentrosPorBloque;
        if (!(m_inferior[s] - m_movidoMaximo > limite[i]))
            lista[nLista++] = i;
    }
    if (m_porBloque && nLista > 0) {
        MenoresDeFilas(inicio, cuantas, lista, nLista, propio, menorFila, menorOtros);
        std::uint32_t siguen = 0;
        for (std::uint32_t p = 0; p < nLista; ++p) {
            const std::uint32_t i = lista[p];
            if (menorFila[i] > limite[i])
                m_inferior[inicio + i] = Abajo(Abajo(menorFila[i]) + m_movidoMaximo);
            else
                lista[siguen++] = i;
        }
        nLista = siguen;
    }
    if (nLista == 0)
        return;

    // Las demás, el bloque de su centro: juntas las del mismo bloque.
    OrdenarPorBloque(lista, nLista, propio);
    CTeselaBloque tesela(*this, bloques, estados);
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        if (p == 0 || propio[i] != propio[lista[p - 1]])
            tesela.Empezar(propio[i]);
        tesela.Anadir(inicio + i, i);
    }
    tesela.Calcular();

    // Con U afinada por la menor distancia calculada, los demás bloques que
    // las cotas no descartan, bloque a bloque: nada si la menor de las de los
    // demás bloques ya los descarta. Sin cotas por bloque, todos o ninguno.
    std::uint32_t candidatas[kTrozo];
    std::uint32_t nCandidatas = 0;
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        limite[i] = m_margen.Limite(m_margen.CotaSuperior(estados[i].mejor));
        if (m_porBloque) {
            if (!(menorOtros[i] > limite[i]))
                candidatas[nCandidatas++] = i;
        } else {
            estados[i].todos = !(m_inferior[inicio + i] - m_movidoMaximo > limite[i]);
            if (estados[i].todos)
                candidatas[nCandidatas++] = i;
        }
    }
    if (m_porBloque)
        ElegirPorCotas(tesela, inicio, cuantas, candidatas, nCandidatas, propio, limite);
    else
        for (std::uint32_t b = 0; b < m_nBloques && nCandidatas > 0; ++b) {
            tesela.Empezar(b);
            for (std::uint32_t p = 0; p < nCandidatas; ++p)
                if (propio[candidatas[p]] != b)
                    tesela.Anadir(inicio + candidatas[p], candidatas[p]);
        }
    tesela.Calcular();

    Cerrar(estados, lista, nLista, inicio, m_porBloque ? menorOtros : nullptr, asignacion);
    m_paresCalculados.fetch_add(tesela.Calculados(), std::memory_order_relaxed);
}

void CAsignacionPodada::ElegirPorCotas(CTeselaBloque& tesela, std::uint32_t inicio, std::uint32_t cuantas,
                                       const std::uint32_t* candidatas, std::uint32_t nCandidatas,
                                       const std::uint32_t* propio, const double* limite)
{
    if (nCandidatas == 0)
        return;
    // Las cotas propias, apartadas: ningún bloque propio sale elegido (ya se
    // calculó) y la prueba es una comparación. Con muchas candidatas se
    // recorre el trozo entero seguido, con límite −∞ para las demás; sin
    // saltos que dependan de los datos: se apuntan todas y cuentan las que
    // siguen.
    double apartada[kTrozo];
    ApartarPropias(inicio, candidatas, nCandidatas, propio, apartada);
    const bool seguidas = nCandidatas * 4 >= cuantas;
    double limiteSeguidas[kTrozo];
    if (seguidas) {
        std::fill(limiteSeguidas, limiteSeguidas + cuantas, -kInfinito);
        for (std::uint32_t p = 0; p < nCandidatas; ++p)
            limiteSeguidas[candidatas[p]] = limite[candidatas[p]];
    }
    std::uint32_t elegidas[kTrozo];
    for (std::uint32_t b = 0; b < m_nBloques; ++b) {
        const double* cotas = CotasDelBloque(inicio, b);
        const double movido = m_movidoBloque[b];
        std::uint32_t nElegidas = 0;
        if (seguidas) {
            for (std::uint32_t i = 0; i < cuantas; ++i) {
                elegidas[nElegidas] = i;
                nElegidas += static_cast<std::uint32_t>(cotas[i] - movido <= limiteSeguidas[i]);
            }
        } else {
            for (std::uint32_t p = 0; p < nCandidatas; ++p) {
                const std::uint32_t i = candidatas[p];
                elegidas[nElegidas] = i;
                nElegidas += static_cast<std::uint32_t>(cotas[i] - movido <= limite[i]);
            }
        }
        tesela.Empezar(b);
        for (std::uint32_t e = 0; e < nElegidas; ++e)
            tesela.Anadir(inicio + elegidas[e], elegidas[e]);
    }
    tesela.Calcular();
    DevolverPropias(inicio, candidatas, nCandidatas, propio, apartada);
}

void CAsignacionPodada::ApartarPropias(std::uint32_t inicio, const std::uint32_t* lista, std::uint32_t nLista,
                                       const std::uint32_t* propio, double* apartada)
{
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        double& suya = CotasDelBloque(inicio, propio[i])[i];
        apartada[i] = suya;
        suya = kInfinito;
    }
}

void CAsignacionPodada::DevolverPropias(std::uint32_t inicio, const std::uint32_t* lista, std::uint32_t nLista,
                                        const std::uint32_t* propio, const double* apartada)
{
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        CotasDelBloque(inicio, propio[i])[i] = apartada[i];
    }
}

void CAsignacionPodada::OrdenarPorBloque(std::uint32_t* lista, std::uint32_t nLista, const std::uint32_t* propio) const
{
    // Por cifras de 8 bits, de la menor a la mayor, manteniendo el orden de
    // las que tienen la misma: sin comparaciones y con pocos bloques, una pasada.
    std::uint32_t otra[kTrozo];
    std::uint32_t* de = lista;
    std::uint32_t* a = otra;
    for (std::uint32_t desplazamiento = 0; desplazamiento < 32 && (m_nBloques - 1) >> desplazamiento != 0;
         desplazamiento += 8) {
        std::uint32_t cuenta[257] = {};
        for (std::uint32_t p = 0; p < nLista; ++p)
            ++cuenta[((propio[de[p]] >> desplazamiento) & 0xFF) + 1];
        for (std::uint32_t c = 1; c < 257; ++c)
            cuenta[c] += cuenta[c - 1];
        for (std::uint32_t p = 0; p < nLista; ++p)
            a[cuenta[(propio[de[p]] >> desplazamiento) & 0xFF]++] = de[p];
        std::swap(de, a);
    }
    if (de != lista)
        std::copy(de, de + nLista, lista);
}

void CAsignacionPodada::Recibir(EstadoMuestra& estado, std::uint32_t muestra, std::uint32_t bloque,
                                const double* distancias)
{
    const std::uint32_t base = bloque * kCentrosPorBloque;
    const std::uint32_t reales = std::min(kCentrosPorBloque, m_nOcultas - base);
    double menor = distancias[0];
    if (reales == kCentrosPorBloque) {
        // En árbol: tres mínimos seguidos en lugar de siete.
        const double* d = distancias;
        menor = std::min(std::min(std::min(d[0], d[1]), std::min(d[2], d[3])),
                         std::min(std::min(d[4], d[5]), std::min(d[6], d[7])));
    } else {
        for (std::uint32_t c = 1; c < reales; ++c)
            menor = std::min(menor, distancias[c]);
    }
    if (m_porBloque)
        CotasDelBloque(muestra, bloque)[muestra % kTrozo] =
            Abajo(m_margen.CotaInferior(menor) + m_movidoBloque[bloque]);
    if (menor > estado.mejor) {
        // Lo común: el bloque no tiene al elegido.
        estado.otrosBloques = std::min(estado.otrosBloques, menor);
        return;
    }
    // El centro de la menor (a igual distancia, el de menor índice) y la
    // menor de los demás centros del bloque.
    double segunda = kInfinito;
    std::uint32_t centro = kSinCentro;
    for (std::uint32_t c = 0; c < reales; ++c) {
        const double d = distancias[c];
        const std::uint32_t j = m_orden[base + c];
        if (d == menor && j < centro) {
            if (centro != kSinCentro)
                segunda = menor;
            centro = j;
        } else if (d < segunda) {
            segunda = d;
        }
    }
    if (menor < estado.mejor || centro < estado.elegido) {
        // El bloque del elegido anterior pasa a ser uno de los demás.
        estado.otrosBloques = std::min(estado.otrosBloques, estado.mejor);
        estado.mejor = menor;
        estado.elegido = centro;
        estado.bloqueElegido = bloque;
        estado.restoDelBloque = segunda;
    } else {
        estado.otrosBloques = std::min(estado.otrosBloques, menor);
    }
}

void CAsignacionPodada::Cerrar(const EstadoMuestra* estados, const std::uint32_t* lista, std::uint32_t nLista,
                               std::uint32_t inicio, const double* menorFila, std::uint32_t* asignacion)
{
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        const std::uint32_t s = inicio + i;
        const EstadoMuestra& estado = estados[i];
        asignacion[s] = estado.elegido;
        m_superior[s] = Arriba(m_margen.CotaSuperior(estado.mejor) - m_movidoCentro[estado.elegido]);
        // La cota común: la de los centros calculados menos el elegido y la
        // de los demás, que no han cambiado.
        double inferior = m_margen.CotaInferior(std::min(estado.otrosBloques, estado.restoDelBloque));
        if (m_porBloque) {
            // En el bloque del elegido, la cota es la de los demás centros.
            CotasDelBloque(inicio, estado.bloqueElegido)[i] =
                Abajo(m_margen.CotaInferior(estado.restoDelBloque) + m_movidoBloque[estado.bloqueElegido]);
            if (menorFila != nullptr)
                inferior = std::min(inferior, Abajo(menorFila[i]));
        } else if (!estado.todos) {
            inferior = std::min(inferior, Abajo(m_inferior[s] - m_movidoMaximo));
        }
        m_inferior[s] = Abajo(inferior + m_movidoMaximo);
    }
}

namespace {

// Las dos menores de cada i, con la cota x_i = cotas[i] − movido de un
// bloque más; sin ramas, para que se vectorice.
inline void DosMenores(double x, double& menor, double& segunda)
{
    // max(menor, x) = −min(−menor, −x): sólo mínimos, que el compilador sí vectoriza.
    const double mayor = -std::min(-menor, -x);
    segunda = std::min(segunda, mayor);
    menor = std::min(menor, x);
}

} // namespace

void CAsignacionPodada::MenoresDeFilas(std::uint32_t inicio, std::uint32_t cuantas, const std::uint32_t* lista,
                                       std::uint32_t nLista, const std::uint32_t* propio, double* menor,
                                       double* menorOtros) const
{
    // Las dos menores de cada muestra (la segunda puede ser igual a la
    // primera): la de los demás bloques es la segunda si la primera es la
    // del propio. Con muchas de la lista, el trozo entero seguido (se
    // vectoriza) sale más barato que saltar de una a otra.
    double primera[kTrozo];
    double segunda[kTrozo];
    if (nLista * 4 >= cuantas) {
        std::fill(primera, primera + cuantas, kInfinito);
        std::fill(segunda, segunda + cuantas, kInfinito);
        for (std::uint32_t b = 0; b < m_nBloques; ++b) {
            const double* __restrict cotas = CotasDelBloque(inicio, b);
            const double movido = m_movidoBloque[b];
            for (std::uint32_t i = 0; i < cuantas; ++i)
                DosMenores(cotas[i] - movido, primera[i], segunda[i]);
        }
    } else {
        for (std::uint32_t p = 0; p < nLista; ++p)
            primera[lista[p]] = segunda[lista[p]] = kInfinito;
        for (std::uint32_t b = 0; b < m_nBloques; ++b) {
            const double* cotas = CotasDelBloque(inicio, b);
            const double movido = m_movidoBloque[b];
            for (std::uint32_t p = 0; p < nLista; ++p)
                DosMenores(cotas[lista[p]] - movido, primera[lista[p]], segunda[lista[p]]);
        }
    }
    for (std::uint32_t p = 0; p < nLista; ++p) {
        const std::uint32_t i = lista[p];
        const double suya = CotasDelBloque(inicio, propio[i])[i] - m_movidoBloque[propio[i]];
        menor[i] = primera[i];
        menorOtros[i] = suya == primera[i] ? segunda[i] : primera[i];
    }
}

} // namespace redes::vetra

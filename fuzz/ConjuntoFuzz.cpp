/*
 * Writes the input to a file and reads it under each configuration, aborting through Exigir when a
 * property fails. A rejected read only has to leave the object unloaded. An accepted one is
 * checked for limits, shape and finite values, then compared with what two separate probes report
 * for the same file, and last normalised and checked again. Normalizar comes at the end because it
 * changes the shape of the inputs that the earlier checks expect.
 */
#include "ConjuntoFuzz.h"

#include "SoporteFuzz.h"

#include "common/CConjuntoDatos.h"
#include "common/LimitesRed.h"

#include <cmath>

namespace redes {

namespace {

using Variante = CConjuntoDatos::Variante;

// Constructor arguments of CConjuntoDatos for one pass; the read and both probes must receive the
// same pair for their results to be comparable.
struct Configuracion {
    bool bConSalidas;
    Variante variante;
};

// nodra con y sin salidas; vetra y pelca.
constexpr Configuracion kConfiguraciones[] = {
    {true, Variante::Mapa},
    {false, Variante::Mapa},
    {true, Variante::Supervisada},
};

// Las formas que recorren el entrenamiento y la verificación.
bool TieneForma(const CMatrizReales& m, std::uint32_t filas, std::uint32_t columnas)
{
    // A matrix with no rows or no columns is expected to have no row table at all, rather than an
    // empty one.
    if (filas == 0 || columnas == 0)
        return m.m_ppFilas == nullptr;
    return m.m_nFilas == filas && m.m_nColumnas == columnas && m.m_ppFilas != nullptr;
}

// Follows m_ppFilas without testing it, so TieneForma has to be checked first. With zero rows the
// result is true.
bool TodoFinito(const CMatrizReales& m)
{
    for (std::uint32_t f = 0; f < m.m_nFilas; ++f)
        for (std::uint32_t c = 0; c < m.m_nColumnas; ++c)
            if (!std::isfinite(m.m_ppFilas[f][c]))
                return false;
    return true;
}

void ProbarConfiguracion(const std::string& ruta, const Configuracion& configuracion)
{
    CConjuntoDatos datos(configuracion.bConSalidas, configuracion.variante);
    if (!datos.Leer(ruta).valido) {
        Exigir(!datos.m_bCargado, "una lectura fallida no deja el conjunto cargado");
        return;
    }
    Exigir(datos.m_nEntradas != 0, "un conjunto leído tiene entradas");
    Exigir(datos.m_nMuestras != 0, "un conjunto leído tiene muestras");
    Exigir(datos.m_nEntradas <= kMaximoEntradas && datos.m_nSalidas <= kMaximoSalidas,
           "las dimensiones leídas no pasan de sus límites");
    Exigir(TieneForma(datos.m_Entradas, datos.m_nMuestras, datos.m_nEntradas), "entradas de P × N");
    // Without outputs the expected row count is 0, which makes TieneForma require a null row
    // table. The flag is taken from the loaded object, not from the configuration.
    Exigir(TieneForma(datos.m_Salidas, datos.m_bConSalidas ? datos.m_nMuestras : 0, datos.m_nSalidas),
           "salidas de P × M");
    Exigir(TodoFinito(datos.m_Entradas) && TodoFinito(datos.m_Salidas), "sólo valores finitos");

    // La sonda de los diálogos anuncia lo mismo que la lectura.
    CConjuntoDatos sonda(configuracion.bConSalidas, configuracion.variante);
    std::uint32_t n = 0;
    std::uint32_t m = 0;
    Exigir(sonda.Dimensiones(ruta, n, m).valido, "la sonda acepta lo que la lectura acepta");
    Exigir(n == datos.m_nEntradas, "la sonda da las entradas leídas");
    // M is compared only when the loaded set has outputs; otherwise the probe may report any
    // value.
    Exigir(!datos.m_bConSalidas || m == datos.m_nSalidas, "la sonda da las salidas leídas");
    DimensionesDatos dimensiones;
    std::string motivo;
    Exigir(CConjuntoDatos(configuracion.bConSalidas, configuracion.variante).Sondear(ruta, dimensiones, motivo, true),
           "la sonda que cuenta acepta lo que la lectura acepta");
    Exigir(dimensiones.nMuestras == datos.m_nMuestras, "la sonda cuenta las muestras leídas");

    datos.Normalizar();
    // Normalising adds one column per sample: 10 samples of 4 inputs become 10 × 5, while
    // m_nEntradas is still expected to say 4.
    Exigir(TieneForma(datos.m_Entradas, datos.m_nMuestras, datos.m_nEntradas + 1), "normalizado de P × (N+1)");
    Exigir(TodoFinito(datos.m_Entradas), "la normalización da valores finitos");
}

} // namespace

void ProbarConjunto(const std::uint8_t* datos, std::size_t tamano, const std::string& extension)
{
    // Must stay alive through the whole loop. The file is written once and shared by all the
    // configurations.
    const CSesion sesion = SesionDeEntrada();
    const std::string ruta = FicheroEntrada(datos, tamano, extension);
    for (const Configuracion& configuracion : kConfiguraciones)
        ProbarConfiguracion(ruta, configuracion);
}

} // namespace redes

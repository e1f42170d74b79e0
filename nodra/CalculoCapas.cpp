/*
 * Builds the layers of a map, one number per neuron, from labels, weights or winner counts. The
 * four public functions share a path: CapaVacia sizes the layer and fills it with zeros, the
 * function writes its values, and FijarRecorrido derives the scale from them. That last call has
 * to come after the values are final, or the scale would describe the zeros.
 */
#include "CalculoCapas.h"

#include "EspacioMapa.h"

#include <cmath>

namespace redes::nodra {

namespace {

CapaMapa CapaVacia(TipoCapa tipo, GeometriaMapa mapa)
{
    CapaMapa capa;
    capa.tipo = tipo;
    capa.filas = mapa.filas;
    capa.columnas = mapa.columnas;
    // One operand is widened to size_t first, so the product is not computed in 32 bits.
    capa.valores.assign(std::size_t{mapa.filas} * mapa.columnas, 0.0);
    return capa;
}

double Distancia(const double* a, const double* b, std::uint32_t componentes)
{
    double suma = 0.0;
    for (std::uint32_t j = 0; j < componentes; ++j) {
        const double d = a[j] - b[j];
        suma += d * d;
    }
    return std::sqrt(suma);
}

} // namespace

CapaMapa CapaEtiquetas(GeometriaMapa mapa, const std::vector<std::int32_t>& etiquetas, std::uint32_t clases)
{
    CapaMapa capa = CapaVacia(TipoCapa::Etiquetas, mapa);
    capa.clases = clases;
    // Stops at the shorter of the two lists, so neurons without a label keep 0.
    for (std::size_t k = 0; k < capa.valores.size() && k < etiquetas.size(); ++k)
        capa.valores[k] = etiquetas[k];
    FijarRecorrido(capa);
    return capa;
}

CapaMapa CapaUMatriz(GeometriaMapa mapa, const CMatrizReales& pesos)
{
    CapaMapa capa = CapaVacia(TipoCapa::UMatriz, mapa);
    const std::uint32_t filas = mapa.filas;
    const std::uint32_t columnas = mapa.columnas;
    const std::uint32_t n1 = pesos.m_nColumnas;
    // Cada arista del toro una vez: la de cada neurona con su vecina de la
    // derecha y con la de abajo. (a − b)² = (b − a)², así que la distancia
    // es la misma se mida desde el lado que se mida.
    std::vector<double> derecha(capa.valores.size());
    std::vector<double> abajo(capa.valores.size());
    for (std::uint32_t f = 0; f < filas; ++f) {
        for (std::uint32_t c = 0; c < columnas; ++c) {
            const std::size_t k = std::size_t{f} * columnas + c;
            // The remainder wraps the last column to the first: with 4 columns, the right
            // neighbour of column 3 is column (3 + 1) % 4 = 0.
            const std::size_t kDerecha = std::size_t{f} * columnas + (c + 1) % columnas;
            const std::size_t kAbajo = std::size_t{(f + 1) % filas} * columnas + c;
            derecha[k] = Distancia(pesos.m_ppFilas[k], pesos.m_ppFilas[kDerecha], n1);
            abajo[k] = Distancia(pesos.m_ppFilas[k], pesos.m_ppFilas[kAbajo], n1);
        }
    }
    for (std::uint32_t f = 0; f < filas; ++f) {
        for (std::uint32_t c = 0; c < columnas; ++c) {
            const std::size_t k = std::size_t{f} * columnas + c;
            // The size is added before subtracting 1 because the indices are unsigned: with 3
            // rows, the one above row 0 is (0 + 3 - 1) % 3 = 2.
            const std::size_t kArriba = std::size_t{(f + filas - 1) % filas} * columnas + c;
            const std::size_t kIzquierda = std::size_t{f} * columnas + (c + columnas - 1) % columnas;
            // The edges above and to the left were stored by those neighbours as their own lower
            // and right edges.
            capa.valores[k] = (abajo[kArriba] + abajo[k] + derecha[kIzquierda] + derecha[k]) / 4.0;
        }
    }
    FijarRecorrido(capa);
    return capa;
}

CapaMapa CapaComponente(GeometriaMapa mapa, const CMatrizReales& pesos, std::uint32_t componente)
{
    CapaMapa capa = CapaVacia(TipoCapa::Componente, mapa);
    capa.componente = componente;
    // The component counts from 1 and the column from 0, so the caller must pass a value from 1 to
    // the number of weight columns.
    for (std::size_t k = 0; k < capa.valores.size(); ++k)
        capa.valores[k] = pesos.m_ppFilas[k][componente - 1];
    FijarRecorrido(capa);
    return capa;
}

CapaMapa CapaAciertos(GeometriaMapa mapa, CEspacioMapa& espacio, const CConjuntoDatos& datos)
{
    CapaMapa capa = CapaVacia(TipoCapa::Aciertos, mapa);
    // The winners are held by the space and stay there until its next search, so they are counted
    // at once.
    const std::uint32_t* ganadoras = espacio.Ganadoras(datos);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        capa.valores[ganadoras[s]] += 1.0;
    FijarRecorrido(capa);
    return capa;
}

} // namespace redes::nodra

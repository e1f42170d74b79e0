/*
 * Derives a class from each sample's desired outputs, labels the map's neurons with those classes
 * and measures how well the labels hold. The global labelling goes from sample to winning neuron,
 * the other from neuron to its closest sample, and both settle through OfrecerClase. Counting and
 * the confusion matrix then look up the label of each sample's winner, so labelling has to come
 * first.
 */
#include "Etiquetado.h"

#include "EspacioMapa.h"
#include "common/IndiceDelMayor.h"

namespace redes::nodra {

std::int32_t ClaseDeMuestra(const double* salidas, std::uint32_t nClases)
{
    if (nClases < 2)
        return 0;
    return static_cast<std::int32_t>(IndiceDelMayor(salidas, nClases));
}

void OfrecerClase(std::int32_t& etiqueta, std::int32_t clase)
{
    // A free label takes the first class, a repeat changes nothing and a different class makes it
    // erroneous for good, since -1 passes neither test. Offers 2, 2, 0, 2 leave 2, 2, -1, -1; the
    // final label doesn't depend on their order.
    if (etiqueta == ETIQUETA_LIBRE)
        etiqueta = clase;
    else if (etiqueta >= 0 && etiqueta != clase)
        etiqueta = ETIQUETA_ERRONEA;
}

namespace {

// Sin salidas deseadas (K = 0) no hay vector que leer: la clase es 0.
std::int32_t ClaseDe(const CConjuntoDatos& datos, std::uint32_t s, std::uint32_t nClases)
{
    return nClases < 2 ? 0 : ClaseDeMuestra(datos.m_Salidas.m_ppFilas[s], nClases);
}

} // namespace

void EtiquetarGlobal(CEspacioMapa& espacio, std::int32_t* etiquetas, const CConjuntoDatos& datos,
                     std::uint32_t nClases)
{
    const std::uint32_t* ganadoras = espacio.Ganadoras(datos);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        OfrecerClase(etiquetas[ganadoras[s]], ClaseDe(datos, s, nClases));
}

void EtiquetarPorNeuronas(CEspacioMapa& espacio, std::int32_t* etiquetas, const CConjuntoDatos& datos,
                          std::uint32_t nClases)
{
    if (datos.m_nMuestras == 0)
        return;
    const std::uint32_t* cercanas = espacio.Cercanas(datos);
    // One offer per neuron, so labels that start free can't end up in conflict here.
    for (std::uint32_t k = 0; k < espacio.Neuronas(); ++k)
        OfrecerClase(etiquetas[k], ClaseDe(datos, cercanas[k], nClases));
}

std::uint32_t ContarAciertos(CEspacioMapa& espacio, const std::int32_t* etiquetas, const CConjuntoDatos& datos,
                             std::uint32_t nClases)
{
    return ContarAciertos(espacio.Ganadoras(datos), etiquetas, datos, nClases);
}

std::uint32_t ContarAciertos(const std::uint32_t* ganadoras, const std::int32_t* etiquetas,
                             const CConjuntoDatos& datos, std::uint32_t nClases)
{
    std::uint32_t aciertos = 0;
    // Classes start at 0, so the negative labels never match and count as misses.
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        if (ClaseDe(datos, s, nClases) == etiquetas[ganadoras[s]])
            ++aciertos;
    return aciertos;
}

CMatrizConfusion MatrizConfusion(const std::uint32_t* ganadoras, const std::int32_t* etiquetas,
                                 const CConjuntoDatos& datos, std::uint32_t nClases)
{
    CMatrizConfusion matriz(nClases, true);
    if (!matriz.TieneTabla())
        return matriz;
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
        const auto deseada = static_cast<std::uint32_t>(ClaseDe(datos, s, nClases));
        const std::int32_t etiqueta = etiquetas[ganadoras[s]];
        if (etiqueta >= 0 && static_cast<std::uint32_t>(etiqueta) < nClases)
            matriz.Anotar(deseada, static_cast<std::uint32_t>(etiqueta));
        else
            matriz.AnotarSinEtiqueta(deseada);
    }
    return matriz;
}

double TasaAciertos(std::uint32_t aciertos, std::uint32_t muestras)
{
    if (muestras == 0)
        return 0.0;
    // Converted before dividing: 3 of 4 gives 0.75, where integer division would give 0.
    return static_cast<double>(aciertos) / static_cast<double>(muestras);
}

} // namespace redes::nodra

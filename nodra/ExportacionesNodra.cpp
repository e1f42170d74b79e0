/*
 * Builds the exported contents as strings in memory, without changing the map or the filtered set.
 * Text goes through printf formats and rounds, while binary is written byte by byte, low byte
 * first, whatever the machine's own order. In the filtered outputs each neuron's response takes
 * the place of an input, and m_conSalidas decides in both formats whether the desired outputs
 * follow.
 */
#include "ExportacionesNodra.h"

#include "CNodraDoc.h"

#include "plataforma/FormatoC.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace redes::nodra {

namespace {

// Shifting instead of copying memory fixes the order: 258 gives 02 01 00 00.
void AnadirU32(std::string& bytes, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void AnadirDouble(std::string& bytes, double v)
{
    // Takes the bits as they are, so no precision is lost: 1.0 becomes six zero bytes, then F0 3F.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

} // namespace

std::string TextoHistorial(const CNodraDoc& doc)
{
    std::string texto;
    // The length is read once, so epochs published while the text is being composed are left out.
    const std::uint32_t epocas = doc.LongitudHistorial();
    for (std::uint32_t i = 0; i < epocas; ++i) {
        // The stored fraction becomes a percentage: 0.875 at epoch 3 gives "3", a tab and
        // "87,500000". The only point in the line is the decimal one, so replacing them all is
        // enough.
        std::string linea = FormatoC("%u\t%7.6f\n", i, doc.HistorialAciertos(i) * 100);
        std::replace(linea.begin(), linea.end(), '.', ',');
        texto += linea;
    }
    return texto;
}

std::string TextoPesos(const CMatrizReales& pesos)
{
    std::string texto;
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k) {
        // Four decimals round the weight: 0.123456 comes out as "0.1235". The last value of a row
        // also carries its trailing space.
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
            texto += FormatoC("%.4f ", pesos.m_ppFilas[k][j]);
        texto += "\n";
    }
    return texto;
}

std::string BytesPesos(const CMatrizReales& pesos)
{
    std::string bytes;
    // Widened to size_t before multiplying, so the product isn't computed in 32 bits. A matrix of
    // 100 × 65 reserves 26000 bytes.
    bytes.reserve(std::size_t{pesos.m_nFilas} * pesos.m_nColumnas * 4);
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
            AnadirU32(bytes, std::bit_cast<std::uint32_t>(static_cast<float>(pesos.m_ppFilas[k][j])));
    return bytes;
}

std::string TextoSalidasFiltradas(const ContenidoMapa& mapa, const FiltradoMapa& filtrado)
{
    const CConjuntoDatos& salidas = filtrado.m_salidasFiltradas;
    const bool conSalidas = mapa.m_conSalidas;
    std::string texto = conSalidas ? "/* Salidas filtradas y salidas deseadas */ \n" : "/* Salidas filtradas */ \n";
    texto += FormatoC("/* Mapa de %u x %u neuronas: */ \n", mapa.m_nFilas, mapa.m_nColumnas);
    texto += FormatoC("/* \tEntrenamiento: %s */ \n", mapa.m_ficheroEntrenamiento.c_str());
    if (conSalidas)
        texto += FormatoC("/* \tEtiquetado: %s */ \n", mapa.m_ficheroEtiquetado.c_str());
    texto += FormatoC("/* \tDatos de filtrado: %s */ \n", filtrado.m_ficheroFiltrado.c_str());
    // This comment is left open on purpose: the power filter adds its exponent, and both texts
    // chosen below begin with the closing mark.
    texto += FormatoC("/* \tTipo de filtro: %s ", filtrado.m_tipoFiltro != 0 ? "identidad" : "potencia");
    if (filtrado.m_tipoFiltro == 0)
        texto += FormatoC(", exponente: %f", filtrado.m_exponente);
    texto += conSalidas ? FormatoC("*/\n\n/* Pares %u { salidas filtradas, salidas deseadas } : */ \n",
                                   salidas.m_nMuestras)
                        : FormatoC("*/\n\n/* Vectores de entrada %u { salidas filtradas } : */ \n", salidas.m_nMuestras);
    for (std::uint32_t s = 0; s < salidas.m_nMuestras; ++s) {
        texto += FormatoC("/* Muestra %u */ \n", s);
        for (std::uint32_t i = 0; i < salidas.m_nEntradas; ++i)
            texto += FormatoC("%f\t", salidas.m_Entradas.m_ppFilas[s][i]);
        texto += "\n";
        if (conSalidas) {
            for (std::uint32_t i = 0; i < salidas.m_nSalidas; ++i)
                texto += FormatoC("%f\t", salidas.m_Salidas.m_ppFilas[s][i]);
            texto += "\n\n";
        }
    }
    return texto;
}

std::string BytesSalidasFiltradas(const ContenidoMapa& mapa, const FiltradoMapa& filtrado)
{
    const CConjuntoDatos& salidas = filtrado.m_salidasFiltradas;
    // One count feeds both the header and the loop below, so the header can't announce outputs
    // that aren't written.
    const std::uint32_t nSalidas = mapa.m_conSalidas ? salidas.m_nSalidas : 0;
    std::string bytes;
    // Must equal salidas.m_nEntradas, the values written per sample; AplicarFiltro reserves
    // exactly rows × columns. With 400 neurons, 3 outputs and 10 samples the result is 12 + 10 ×
    // 403 × 8 = 32252 bytes.
    AnadirU32(bytes, mapa.m_nFilas * mapa.m_nColumnas);
    AnadirU32(bytes, nSalidas);
    AnadirU32(bytes, salidas.m_nMuestras);
    for (std::uint32_t s = 0; s < salidas.m_nMuestras; ++s) {
        for (std::uint32_t i = 0; i < salidas.m_nEntradas; ++i)
            AnadirDouble(bytes, salidas.m_Entradas.m_ppFilas[s][i]);
        for (std::uint32_t i = 0; i < nSalidas; ++i)
            AnadirDouble(bytes, salidas.m_Salidas.m_ppFilas[s][i]);
    }
    return bytes;
}



} // namespace redes::nodra

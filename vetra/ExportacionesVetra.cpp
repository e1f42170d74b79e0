// Exportaciones del historial (tabla de texto con coma decimal) y de los
// pesos (texto o float de 32 bits).

#include "CVetraDoc.h"
#include "plataforma/CArchivo.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Interfaz.h"
#include "shell/AvisoEscritura.h"
#include "shell/FiltrosFicheros.h"

#include <algorithm>
#include <bit>

namespace redes::vetra {

namespace {

std::string TextoPesos(const ContenidoRed& red)
{
    std::string texto;
    for (std::uint32_t j = 0; j < red.m_nOcultas; ++j) {
        for (std::uint32_t k = 0; k < red.m_nEntradas; ++k)
            texto += FormatoC("%.4f ", red.m_centros.m_ppFilas[j][k]);
        texto += FormatoC("%.4f\n", red.m_anchuras.m_pValores[j]);
    }
    for (std::uint32_t i = 0; i < red.m_nSalidas; ++i) {
        for (std::uint32_t j = 0; j <= red.m_nOcultas; ++j)
            texto += FormatoC("%.4f ", red.m_pesosSalida.m_ppFilas[i][j]);
        texto += "\n";
    }
    return texto;
}

void EscribirFloat(CArchivo& ar, double valor)
{
    ar.EscribirU32(std::bit_cast<std::uint32_t>(static_cast<float>(valor)));
}

CArchivo BinarioPesos(const ContenidoRed& red)
{
    CArchivo ar;
    for (std::uint32_t j = 0; j < red.m_nOcultas; ++j) {
        for (std::uint32_t k = 0; k < red.m_nEntradas; ++k)
            EscribirFloat(ar, red.m_centros.m_ppFilas[j][k]);
        EscribirFloat(ar, red.m_anchuras.m_pValores[j]);
    }
    for (std::uint32_t i = 0; i < red.m_nSalidas; ++i)
        for (std::uint32_t j = 0; j <= red.m_nOcultas; ++j)
            EscribirFloat(ar, red.m_pesosSalida.m_ppFilas[i][j]);
    return ar;
}

} // namespace

bool CVetraDoc::OnGuardarHistorial()
{
    std::string ruta;
    if (!InterfazActual().PedirFichero(GuardarTxt(FiltroTexto(), "Examinar Archivos"), ruta))
        return false;
    // Sin detener al trabajador: sólo las épocas ya publicadas.
    const std::uint32_t epocas = LongitudHistorial();
    std::string texto;
    for (std::uint32_t i = 0; i < epocas; ++i) {
        std::string linea =
            FormatoC("%u\t%7.6f\t%7.6f\t%7.4f\n", i, m_red.m_historialErrorMaximo.m_pValores[i],
                     m_red.m_historialErrorTotal.m_pValores[i], m_red.m_historialAciertos.m_pValores[i]);
        std::replace(linea.begin(), linea.end(), '.', ',');
        texto += linea;
    }
    std::string error;
    return AvisarSiNoEscrito(GuardarTextoSeguro(ruta, texto, error), ruta, error);
}

bool CVetraDoc::OnGuardarPesos()
{
    OnDetener();
    std::string ruta;
    if (!InterfazActual().PedirFichero(GuardarTxt(FiltroDatos(), "Guardar Pesos"), ruta))
        return false;
    std::string error;
    if (EsNombreBinario(ruta))
        return AvisarSiNoEscrito(EscribirFicheroSeguro(ruta, BinarioPesos(m_red).Bytes(), error), ruta, error);
    return AvisarSiNoEscrito(GuardarTextoSeguro(ruta, TextoPesos(m_red), error), ruta, error);
}

} // namespace redes::vetra

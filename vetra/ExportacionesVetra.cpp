// Exportaciones del historial (tabla de texto con coma decimal) y de los
// pesos (texto o float de 32 bits).

#include "CVetraDoc.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"

#include <bit>

namespace redes::vetra {

namespace {

// One line per hidden unit with its centre and then its width, followed by one line per output
// with its weights. With 2 inputs, 3 hidden units and 1 output that gives 3 lines of 3 numbers and
// 1 line of 4.
std::string TextoPesos(const ContenidoRed& red)
{
    std::string texto;
    for (std::uint32_t j = 0; j < red.m_nOcultas; ++j) {
        for (std::uint32_t k = 0; k < red.m_nEntradas; ++k)
            texto += FormatoC("%.4f ", red.m_centros.m_ppFilas[j][k]);
        texto += FormatoC("%.4f\n", red.m_anchuras.m_pValores[j]);
    }
    for (std::uint32_t i = 0; i < red.m_nSalidas; ++i) {
        // The bound is inclusive because each output row holds one weight more than there are
        // hidden units.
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

// Keeps the order of TextoPesos but writes no counts or separators, so a reader must already know
// the three sizes. The 2-3-1 network gives 3·3 + 4 = 13 values of 32 bits.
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
    // Sin detener al trabajador: sólo las épocas ya publicadas.
    return ExportarConDialogo(GuardarTxt(FiltroTexto(), "Examinar Archivos"), nullptr,
                              [this] { return TextoHistorialErrores(Historiales(), LongitudHistorial()); });
}

bool CVetraDoc::OnGuardarPesos()
{
    // Both lambdas read m_red itself and not published data, so training is stopped before either
    // can run.
    OnDetener();
    const auto binario = [this] {
        const CArchivo pesos = BinarioPesos(m_red);
        return std::string(pesos.Bytes().begin(), pesos.Bytes().end());
    };
    return ExportarConDialogo(GuardarTxt(FiltroDatos(), "Guardar Pesos"), binario,
                              [this] { return TextoPesos(m_red); });
}

} // namespace redes::vetra

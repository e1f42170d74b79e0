#include "ExportacionesPelca.h"

#include "COndalDoc.h"
#include "plataforma/FormatoC.h"
#include "shell/Exportaciones.h"
#include "shell/FiltrosFicheros.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace redes::pelca {

namespace {

static_assert(std::endian::native == std::endian::little, "los ficheros binarios son little-endian");

// pelca dice que no pudo "crear" el fichero; los otros dos, "escribir".
constexpr std::string_view kVerboAviso = "crear";

// Recorre los pesos en el orden de las exportaciones: cada fila de la capa
// oculta y después cada fila de la de salida; fin de fila tras el último valor.
void RecorrerPesos(const ContenidoPerceptron& red, const std::function<void(double)>& valor,
                   const std::function<void()>& finFila)
{
    for (const CMatrizReales* capa : {&red.m_pesosOculta, &red.m_pesosSalida}) {
        for (std::uint32_t f = 0; f < capa->m_nFilas; ++f) {
            for (std::uint32_t c = 0; c < capa->m_nColumnas; ++c)
                valor(capa->m_ppFilas[f][c]);
            finFila();
        }
    }
}

} // namespace

std::string TextoHistorial(const COndalDoc& doc)
{
    return TextoHistorialErrores(doc.Historiales(), doc.EpocasEntrenadas());
}

std::string TextoPesos(const ContenidoPerceptron& red)
{
    std::string texto;
    RecorrerPesos(red, [&](double v) { texto += FormatoC("%.4f ", v); }, [&] { texto += '\n'; });
    return texto;
}

std::string BytesPesos(const ContenidoPerceptron& red)
{
    std::string bytes;
    RecorrerPesos(
        red,
        [&](double v) {
            const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(v));
            for (int b = 0; b < 4; ++b)
                bytes += static_cast<char>((bits >> (8 * b)) & 0xFF);
        },
        [] {});
    return bytes;
}


bool COndalDoc::OnGuardarHistorial()
{
    // No detiene una ejecución: las épocas ya entrenadas están publicadas y no cambian mientras corre.
    return ExportarConDialogo(GuardarTxt(FiltroTexto(), "Examinar Archivos"), nullptr,
                              [this] { return TextoHistorial(*this); }, kVerboAviso);
}

bool COndalDoc::OnGuardarPesos()
{
    OnDetener();
    return ExportarConDialogo(GuardarTxt(FiltroDatos(), "Guardar Pesos"), [this] { return BytesPesos(m_red); },
                              [this] { return TextoPesos(m_red); }, kVerboAviso);
}

} // namespace redes::pelca

/*
 * Prepares what the vetra tests need: data files in the test's folder, documents, complete
 * training runs and the expected text of the history log. Documents come either from Crear, which
 * answers the new-document dialog, or from RedManual, whose zeroed network the caller fills in and
 * publishes again, as RedTresClases does. Entrenar starts the worker and attends the message queue
 * until it ends; BloqueHistorial then builds the log from the histories in the document.
 */
#include "SoporteVetra.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/FormatoC.h"

#include <chrono>
#include <cstring>

namespace redes::vetra {

std::string PruebaVetra::Datos(const std::string& nombre, const std::string& contenido)
{
    const std::string ruta = carpeta.Ruta(nombre);
    EscribirFichero(ruta, contenido);
    return ruta;
}

std::string PruebaVetra::DatosBinarios(const std::string& nombre, std::uint32_t n, std::uint32_t m,
                                       const std::vector<double>& valores)
{
    // The guard avoids dividing by zero when there are no columns. The count is a whole division:
    // 6 values with n = 1 and m = 2 give 2 samples. Spare values are written but not counted, so
    // the size would no longer match the header.
    const std::uint32_t muestras = n + m == 0 ? 0 : static_cast<std::uint32_t>(valores.size() / (n + m));
    std::string bytes = BytesU32(n) + BytesU32(m) + BytesU32(muestras);
    for (double v : valores)
        bytes += BytesDouble(v);
    return Datos(nombre, bytes);
}

std::unique_ptr<CVetraDoc> PruebaVetra::Crear(const std::map<int, std::string>& campos)
{
    // The reply has to be queued before OnNewDocument, which shows the dialog during the call.
    interfaz.EncolarDialogo(ResponderCampos(campos));
    auto doc = std::make_unique<CVetraDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    return doc;
}

std::unique_ptr<CVetraDoc> RedManual(std::uint32_t n, std::uint32_t h, std::uint32_t m, std::uint32_t maxEpocas)
{
    auto doc = std::make_unique<CVetraDoc>();
    Contenido(*doc).m_nEntradas = n;
    Contenido(*doc).m_nOcultas = h;
    Contenido(*doc).m_nSalidas = m;
    Contenido(*doc).m_maxEpocas = maxEpocas;
    // BloqueHistorial writes this same factor as fixed text, so the two must change together.
    Contenido(*doc).m_factorAprendizaje = 0.1;
    Contenido(*doc).m_centros.Redimensionar(h, n);
    Contenido(*doc).m_anchuras.Redimensionar(h);
    // One row per output, with an extra column at the end for the bias.
    Contenido(*doc).m_pesosSalida.Redimensionar(m, h + 1);
    Contenido(*doc).m_historialAciertos.Redimensionar(maxEpocas);
    Contenido(*doc).m_historialErrorTotal.Redimensionar(maxEpocas);
    Contenido(*doc).m_historialErrorMaximo.Redimensionar(maxEpocas);
    Publicar(*doc);
    return doc;
}

// Una entrada, dos unidades de centros 0 y 10 (anchura 1) y tres salidas:
// y_0 = φ_0, y_1 = φ_1, y_2 = 0.5 (sólo el sesgo). Cerca de un centro su φ
// es 1; a 5 o más de él, la tabla saturada, e^−10. Así x = 0 sale de la
// clase 0, x = 10 de la 1 y x = 5 de la 2.
std::unique_ptr<CVetraDoc> RedTresClases()
{
    auto doc = RedManual(1, 2, 3);
    Contenido(*doc).m_centros.m_ppFilas[1][0] = 10.0;
    for (std::uint32_t j = 0; j < 2; ++j) {
        Contenido(*doc).m_anchuras.m_pValores[j] = 1.0;
        // Output j copies φ of unit j, since the other weights of its row stay at zero.
        Contenido(*doc).m_pesosSalida.m_ppFilas[j][j] = 1.0;
    }
    // With two units, column 2 is the bias. The 0.5 loses to a φ of 1 at x = 0 or 10 and wins at x
    // = 5, where both φ are almost 0.
    Contenido(*doc).m_pesosSalida.m_ppFilas[2][2] = 0.5;
    Contenido(*doc).m_ocultaEntrenada = true;
    Publicar(*doc);
    return doc;
}

// En el comentario de cada muestra, su clase deseada → la obtenida.
const char* const kTresClases = "0\n1 0 0\n"   // 0 → 0
                                    "0\n0 1 0\n"   // 1 → 0
                                    "10\n0 1 0\n"  // 1 → 1
                                    "5\n0 0 1\n"   // 2 → 2
                                    "5\n1 0 0\n"   // 0 → 2
                                    "10\n0 1 0\n"; // 1 → 1

void PruebaVetra::Entrenar(CVetraDoc& doc, std::optional<std::uint32_t> detenerTras)
{
    using namespace std::chrono_literals;
    // The stop is requested as an absolute epoch: with 4 epochs already done and detenerTras = 2,
    // it is epoch 6.
    if (detenerTras)
        doc.PedirParadaEnEpoca(doc.EpocaActual() + *detenerTras);
    doc.OnEntrenar();
    const auto limite = std::chrono::steady_clock::now() + 60s;
    BucleMensajes& bucle = BucleMensajes::Instancia();
    while (doc.TrabajadorActivo()) {
        // The limit keeps a worker that never ends from hanging the whole test run.
        ASSERT_LT(std::chrono::steady_clock::now(), limite) << "la ejecución no acaba";
        bucle.EsperarPendientes(5ms);
        bucle.ProcesarPendientes();
    }
    // The worker may post its last messages after the loop's final pass, so the queue is emptied
    // once more.
    bucle.ProcesarPendientes();
    // Sets the stop epoch back to 0 so that this run's request does not carry over to the next
    // one.
    doc.PedirParadaEnEpoca(0);
}

std::string BloqueHistorial(const CVetraDoc& doc, std::uint32_t primera, std::uint32_t ultima)
{
    // The escapes are the single-byte Latin-1 codes of º, É and á. primera counts from 1: with 5,
    // the header gives 4 as the initial epoch.
    std::string texto = "FICHERO ENTRENADO: " + Contenido(doc).m_ficheroEntrenamiento + "\r\n" +
                        "FICHERO TEST:      " + Contenido(doc).m_ficheroVerificacion + "\r\n" +
                        FormatoC("  N\xBA de \xC9pocas Inicial: %u,\r\n", primera - 1) +
                        "  Factor de Aprendizaje: 0.100000 \r\n\r\n" + std::string(63, '-') + "\r\n" +
                        "   Epoca \t Error M\xE1ximo \t   Error Total \t     Aciertos \r\n" +
                        std::string(63, '-') + "\r\n";
    // Epoch e is entry e − 1 of the histories. Here epochs are printed from 1 and with a decimal
    // point, unlike in the file of OnGuardarHistorial.
    for (std::uint32_t e = primera; e <= ultima; ++e)
        texto += FormatoC("%u\t%f\t%f\t%f\r\n", e, Contenido(doc).m_historialErrorMaximo.m_pValores[e - 1],
                          Contenido(doc).m_historialErrorTotal.m_pValores[e - 1],
                          Contenido(doc).m_historialAciertos.m_pValores[e - 1]);
    return texto + std::string(72, '-') + "\r\n";
}

} // namespace redes::vetra

#include "EntrenamientoLotes.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/CVista.h"
#include "plataforma/Mensajes.h"
#include "shell/CDocumentoEntrenable.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<int> g_senal{0};

extern "C" void AnotarSenal(int senal)
{
    g_senal.store(senal);
}

// SIGINT y SIGTERM sólo se anotan mientras dura la ejecución.
class CapturaSenales {
public:
    CapturaSenales()
    {
        g_senal.store(0);
        struct sigaction accion {};
        accion.sa_handler = AnotarSenal;
        sigemptyset(&accion.sa_mask);
        sigaction(SIGINT, &accion, &m_int);
        sigaction(SIGTERM, &accion, &m_term);
    }
    ~CapturaSenales()
    {
        sigaction(SIGINT, &m_int, nullptr);
        sigaction(SIGTERM, &m_term, nullptr);
    }

private:
    struct sigaction m_int {};
    struct sigaction m_term {};
};

// Vista del modo por lotes: escribe una línea de progreso por época (una
// barra si la salida de error es un terminal).
class CVistaLotes : public CVista {
public:
    CVistaLotes(CDocumentoEntrenable& doc, const OpcionesEntrenamientoLotes& opciones)
        : m_doc(doc), m_opciones(opciones), m_ultimaEpoca(doc.EpocaActual()), m_terminal(isatty(STDERR_FILENO) != 0)
    {
    }
    ~CVistaLotes() override
    {
        if (m_terminal && m_barraEscrita)
            std::fputc('\n', stderr);
    }

    void OnUpdate() override {}
    void HabilitarBoton(int, bool) override {}
    void RecibirMensaje(unsigned mensaje) override
    {
        if (mensaje == WM_TRAINING_FINISHED && m_opciones.alTerminar)
            m_opciones.alTerminar();
        if (mensaje == WM_TRAINING_REFRESH)
            EscribirProgreso();
    }

private:
    void EscribirProgreso()
    {
        const std::uint32_t epoca = m_doc.EpocaActual();
        if (epoca == m_ultimaEpoca)
            return;
        m_ultimaEpoca = epoca;
        const std::uint32_t limite = m_doc.LimiteEpocas();
        std::string linea = "época " + std::to_string(epoca) + "/" + std::to_string(limite);
        if (m_opciones.resumenEpoca)
            linea += "  " + m_opciones.resumenEpoca();
        if (m_terminal) {
            constexpr int kAncho = 30;
            const int lleno = limite == 0 ? kAncho : static_cast<int>(std::uint64_t{epoca} * kAncho / limite);
            std::string barra(static_cast<std::size_t>(std::min(lleno, kAncho)), '#');
            barra.resize(kAncho, '.');
            std::fprintf(stderr, "\r[%s] %s\x1b[K", barra.c_str(), linea.c_str());
            m_barraEscrita = true;
        } else {
            std::fprintf(stderr, "%s\n", linea.c_str());
        }
        std::fflush(stderr);
    }

    CDocumentoEntrenable& m_doc;
    const OpcionesEntrenamientoLotes& m_opciones;
    std::uint32_t m_ultimaEpoca;
    bool m_terminal;
    bool m_barraEscrita = false;
};

} // namespace

int SalidaPorSenal(int senal)
{
    return 128 + senal;
}

ResultadoEntrenamientoLotes EntrenarEnLotes(CDocumentoEntrenable& doc, const std::function<void()>& arrancar,
                                            const OpcionesEntrenamientoLotes& opciones)
{
    using namespace std::chrono_literals;
    CapturaSenales captura;
    BucleMensajes& bucle = BucleMensajes::Instancia();
    ResultadoEntrenamientoLotes resultado;
    {
        CVistaLotes vista(doc, opciones);
        doc.AddView(&vista);
        if (opciones.detenerTras)
            doc.PedirParadaEnEpoca(doc.EpocaActual() + *opciones.detenerTras);
        arrancar();
        while (doc.TrabajadorActivo()) {
            bucle.EsperarPendientes(20ms);
            bucle.ProcesarPendientes();
            if (g_senal.load() != 0) {
                doc.OnDetener(); // como el botón Detener: acaba tras la época en curso
                break;
            }
        }
        bucle.ProcesarPendientes();
        doc.PedirParadaEnEpoca(0);
        // Un trabajador que acabó dejando la ejecución marcada falló al prepararla.
        resultado.fallo = doc.Entrenando();
        resultado.senal = g_senal.load();
        doc.OnDetener();
        bucle.ProcesarPendientes();
        doc.RemoveView(&vista);
    }
    return resultado;
}

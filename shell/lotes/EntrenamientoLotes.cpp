#include "EntrenamientoLotes.h"

#include "ProgramaLotes.h"

#include "plataforma/BucleMensajes.h"
#include "plataforma/CVista.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/CDocumentoEntrenable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace redes {

namespace {

std::atomic<int> g_senal{0};

extern "C" void AnotarSenal(int senal)
{
    g_senal.store(senal);
}

// SIGINT, SIGTERM y SIGHUP (el terminal se cerró) sólo se anotan mientras
// duran la ejecución y el guardado.
class CapturaSenales {
public:
    CapturaSenales()
    {
        g_senal.store(0);
        struct sigaction accion {};
        accion.sa_handler = AnotarSenal;
        sigemptyset(&accion.sa_mask);
        for (std::size_t i = 0; i < kSenales.size(); ++i)
            sigaction(kSenales[i], &accion, &m_anteriores[i]);
    }
    ~CapturaSenales()
    {
        for (std::size_t i = 0; i < kSenales.size(); ++i)
            sigaction(kSenales[i], &m_anteriores[i], nullptr);
    }

private:
    static constexpr std::array<int, 3> kSenales = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, kSenales.size()> m_anteriores {};
};

// Vista del modo por lotes: escribe una línea de progreso por época, cada
// una con sus cifras, aunque varias épocas acaben entre dos refrescos (una
// barra con la última si la salida de error es un terminal).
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

    // Las épocas contadas desde la última línea escrita.
    void EscribirProgreso()
    {
        const std::uint32_t epoca = m_doc.EpocaActual();
        if (epoca < m_ultimaEpoca)
            m_ultimaEpoca = epoca; // la ejecución volvió a empezar
        if (epoca == m_ultimaEpoca)
            return;
        if (m_terminal) {
            m_ultimaEpoca = epoca;
            EscribirBarra(epoca);
        } else {
            while (m_ultimaEpoca < epoca)
                std::fprintf(stderr, "%s\n", LineaEpoca(++m_ultimaEpoca).c_str());
        }
        std::fflush(stderr);
    }

private:
    std::string LineaEpoca(std::uint32_t epoca) const
    {
        std::string linea = "época " + std::to_string(epoca) + "/" + std::to_string(m_doc.LimiteEpocas());
        if (m_opciones.resumenEpoca)
            linea += "  " + m_opciones.resumenEpoca(epoca);
        return linea;
    }

    void EscribirBarra(std::uint32_t epoca)
    {
        constexpr int kAncho = 30;
        const std::uint32_t limite = m_doc.LimiteEpocas();
        const int lleno = limite == 0 ? kAncho : static_cast<int>(std::uint64_t{epoca} * kAncho / limite);
        std::string barra(static_cast<std::size_t>(std::min(lleno, kAncho)), '#');
        barra.resize(kAncho, '.');
        std::fprintf(stderr, "\r[%s] %s\x1b[K", barra.c_str(), LineaEpoca(epoca).c_str());
        m_barraEscrita = true;
    }

    CDocumentoEntrenable& m_doc;
    const OpcionesEntrenamientoLotes& m_opciones;
    std::uint32_t m_ultimaEpoca;
    bool m_terminal;
    bool m_barraEscrita = false;
};

// Autoguardado: el trabajador escribe el documento donde lo guardará la
// orden, con la escritura segura; la copia del final sobra, porque la orden
// guarda al acabar.
class CAutoguardado : public CDestinoCopias {
public:
    CAutoguardado(std::string ruta, std::chrono::seconds intervalo) : m_ruta(std::move(ruta)), m_intervalo(intervalo) {}

    std::chrono::steady_clock::duration Intervalo() const override { return m_intervalo; }
    void Copiar(const CDocumentoEntrenable&, std::vector<std::uint8_t> bytes, std::uint32_t epoca,
                bool alAcabar) override
    {
        if (alAcabar)
            return;
        std::string error;
        const bool escrito = EscribirFicheroSeguro(m_ruta, bytes, error);
        // Un fallo se dice una vez, y otra sólo si cambia su motivo: con
        // autoguardado en cada época se repetiría en todas.
        if (!escrito && error != m_falloDicho)
            MostrarMensaje("no se ha podido autoguardar \"" + m_ruta + "\" en la época " + std::to_string(epoca) +
                           ": " + error);
        m_falloDicho = escrito ? std::string() : error;
    }
    void Olvidar(const CDocumentoEntrenable&) override {}

private:
    const std::string m_ruta;
    const std::chrono::seconds m_intervalo;
    std::string m_falloDicho; // el motivo del último autoguardado fallido, ya dicho
};

} // namespace

int SalidaPorSenal(int senal)
{
    return 128 + senal;
}

int SalidaTrasEntrenar(const ResultadoEntrenamientoLotes& resultado)
{
    if (resultado.senal != 0)
        return SalidaPorSenal(resultado.senal);
    return resultado.guardado && !resultado.historialIncompleto ? SALIDA_BIEN : SALIDA_FALLO;
}

ResultadoEntrenamientoLotes EntrenarEnLotes(CDocumentoEntrenable& doc, const std::function<void()>& arrancar,
                                            const std::function<bool()>& guardar,
                                            const OpcionesEntrenamientoLotes& opciones)
{
    using namespace std::chrono_literals;
    // Un destino donde no se podrá guardar se dice antes de entrenar, no
    // tras todas las épocas.
    if (std::string error; !DestinoGuardable(opciones.rutaGuardado, error)) {
        MostrarMensaje("No se podrá guardar el documento \"" + opciones.rutaGuardado + "\": " + error +
                       ". No se ha entrenado.");
        return {.fallo = true};
    }
    CapturaSenales captura;
    BucleMensajes& bucle = BucleMensajes::Instancia();
    ResultadoEntrenamientoLotes resultado;
    std::optional<CAutoguardado> autoguardado;
    if (opciones.autoguardado) {
        autoguardado.emplace(opciones.rutaGuardado, *opciones.autoguardado);
        doc.FijarDestinoCopias(&*autoguardado);
    }
    {
        CVistaLotes vista(doc, opciones);
        doc.AddView(&vista);
        if (opciones.detenerTras)
            doc.PedirParadaEnEpoca(doc.EpocaActual() + *opciones.detenerTras);
        arrancar();
        // El hilo sigue siendo del documento hasta el OnDetener de abajo,
        // aunque el trabajador ya haya acabado.
        resultado.arrancado = doc.HayHilo();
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
        doc.OnDetener();
        bucle.ProcesarPendientes();
        vista.EscribirProgreso(); // épocas contadas tras el último refresco atendido
        doc.RemoveView(&vista);
    }
    doc.FijarDestinoCopias(nullptr);
    if (resultado.arrancado && !resultado.fallo)
        resultado.guardado = guardar();
    resultado.historialIncompleto = doc.HistorialIncompleto();
    resultado.senal = g_senal.load();
    return resultado;
}

} // namespace redes

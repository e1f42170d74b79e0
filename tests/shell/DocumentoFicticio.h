#pragma once
// Documento de prueba cuyo trabajador hace épocas ficticias, con las reglas
// de control de nodra o de pelca. Una compuerta cerrada detiene cada época
// hasta que la prueba la abre: una época tan larga como la prueba quiera.

#include "plataforma/BucleMensajes.h"
#include "plataforma/CArchivo.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/CDocumentoEntrenable.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace redes {

inline const ReglasControl kReglasNodra{32772, PrioridadHilo::BajoNormal, ReglasControl::Disponibilidad::SinEjecucion,
                                 ReglasControl::HabilitarTrasDetener::Siempre, false, true};
inline const ReglasControl kReglasPelca{32773, PrioridadHilo::Minima,
                                 ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite,
                                 ReglasControl::HabilitarTrasDetener::NoFinalizadoYBajoLimite, true, false};

// Abierta al crearse; cerrada, quien pasa espera a que alguien la abra.
class CompuertaEpocas {
public:
    void Cerrar()
    {
        std::lock_guard bloqueo(m_mutex);
        m_abierta = false;
    }
    void Abrir()
    {
        {
            std::lock_guard bloqueo(m_mutex);
            m_abierta = true;
        }
        m_abrirse.notify_all();
    }
    void Pasar()
    {
        std::unique_lock bloqueo(m_mutex);
        m_abrirse.wait(bloqueo, [this] { return m_abierta; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_abrirse;
    bool m_abierta = true;
};

// Lo que una prueba anota del trabajador de un documento que ya no existe.
struct TestigoTrabajador {
    std::atomic<bool> dentro{false};          // el trabajador está en su procedimiento
    std::atomic<bool> vivoAlDestruirse{false}; // seguía dentro cuando se destruyeron los miembros del documento
};

class DocumentoFicticio : public CDocumentoEntrenable {
public:
    explicit DocumentoFicticio(const ReglasControl& reglas, std::uint32_t maxEpocas = 5)
        : CDocumentoEntrenable(reglas), m_maxEpocas(maxEpocas)
    {
    }

    // Guarda sus contadores: basta para probar abrir y guardar.
    void Serialize(CArchivo& ar) override
    {
        if (ar.IsStoring()) {
            GuardarComoDetenido(ar);
        } else {
            FijarEpoca(ar.LeerU32());
            m_maxEpocas = ar.LeerU32();
        }
    }
    std::uint32_t LimiteEpocas() const override { return m_maxEpocas; }
    // Sin ficheros de datos: el trabajador es de la prueba.
    const std::string& FicheroEntrenamiento() const override { return m_sinFichero; }
    const std::string& FicheroVerificacion() const override { return m_sinFichero; }

    // Un historial puesto por la prueba: las tres curvas con la referencia
    // de pelca, o sólo los aciertos en tanto por uno como nodra.
    CurvasGraficas CurvasParaGraficas() const override
    {
        return {m_conErrores, m_errorMaximo.data(), m_errorTotal.data(), m_aciertos.data(), !m_conErrores,
                m_conErrores ? std::optional<ReferenciaError>{{m_objetivo, "Objetivo"}} : std::nullopt};
    }
    // Crecer no cambia el historial de sitio, como durante una ejecución.
    void FijarHistorial(const std::vector<double>& errorMaximo, const std::vector<double>& errorTotal,
                        const std::vector<double>& aciertos)
    {
        Poner(m_errorMaximo, errorMaximo);
        Poner(m_errorTotal, errorTotal);
        Poner(m_aciertos, aciertos);
        const auto longitud = static_cast<std::uint32_t>(aciertos.size());
        Publicar([longitud](InstantaneaEjecucion& instantanea) { instantanea.longitudHistorial = longitud; });
    }
    // Un historial en otro sitio, como tras reiniciar o cargar.
    void CambiarHistorial(const std::vector<double>& errorMaximo, const std::vector<double>& errorTotal,
                          const std::vector<double>& aciertos)
    {
        for (std::vector<double>* historial : {&m_errorMaximo, &m_errorTotal, &m_aciertos}) {
            std::vector<double> otro; // reservado antes de soltar el anterior: otra dirección
            otro.reserve(kCapacidadHistorial);
            historial->swap(otro);
        }
        FijarHistorial(errorMaximo, errorTotal, aciertos);
    }

    // Lo que publica el trabajador, puesto por la prueba sin trabajador.
    void FijarEpoca(std::uint32_t epoca)
    {
        Publicar([epoca](InstantaneaEjecucion& instantanea) { instantanea.epoca = epoca; });
    }
    void FijarFinalizado(bool finalizado)
    {
        Publicar([finalizado](InstantaneaEjecucion& instantanea) { instantanea.finalizado = finalizado; });
    }

    std::atomic<std::uint32_t> m_maxEpocas;
    const std::string m_sinFichero;
    std::atomic<bool> m_fallarPreparacion{false};
    std::atomic<bool> m_mensajeAlFinal{false};
    CompuertaEpocas m_retencion; // cerrada, la primera época espera a que la prueba la abra
    std::chrono::milliseconds m_duracionEpoca{1};
    CompuertaEpocas m_compuerta; // cada época pasa por ella antes de contarse
    TestigoTrabajador* m_testigo = nullptr;
    bool m_conErrores = true;
    double m_objetivo = 0.05;
    std::vector<double> m_errorMaximo, m_errorTotal, m_aciertos;

protected:
    void GuardarComoDetenido(CArchivo& ar) override
    {
        ar.EscribirU32(EpocaActual());
        ar.EscribirU32(m_maxEpocas);
    }
    void HiloEntrenamiento() override
    {
        if (m_testigo != nullptr)
            m_testigo->dentro = true;
        Trabajar();
        if (m_testigo != nullptr)
            m_testigo->dentro = false;
    }

private:
    static constexpr std::size_t kCapacidadHistorial = 1 << 12;
    static void Poner(std::vector<double>& historial, const std::vector<double>& valores)
    {
        historial.reserve(kCapacidadHistorial);
        historial.assign(valores.begin(), valores.end());
    }

    // Miembro que anota, al destruirse, si el trabajador seguía dentro.
    struct AnotarAlDestruir {
        DocumentoFicticio& doc;
        ~AnotarAlDestruir()
        {
            if (doc.m_testigo != nullptr)
                doc.m_testigo->vivoAlDestruirse = doc.m_testigo->dentro.load();
        }
    };

    void Trabajar()
    {
        if (m_fallarPreparacion) {
            MostrarMensaje("Error en apertura del fichero de datos.");
            return;
        }
        EmpezarEpocas();
        m_retencion.Pasar();
        bool porCondicion = false;
        std::uint32_t epoca = EpocaActual();
        for (;;) {
            m_compuerta.Pasar();
            std::this_thread::sleep_for(m_duracionEpoca);
            FijarEpoca(++epoca);
            Postar(WM_TRAINING_REFRESH);
            const bool parar = PararSolicitado();
            if (epoca >= m_maxEpocas) {
                porCondicion = true;
                break;
            }
            if (parar)
                break;
        }
        FijarFinalizado(porCondicion);
        if (m_mensajeAlFinal) {
            // Como la caja de mensaje de vetra: corre en el hilo de interfaz.
            BucleMensajes::Instancia().Enviar([] { MostrarMensaje("Entrenamiento finalizado"); });
        }
        TerminarEjecucion(porCondicion, "Entrenamiento Finalizado");
    }

    AnotarAlDestruir m_anotar{*this};
    REDES_CONTROL_EJECUCION_AL_FINAL(DocumentoFicticio)
};

} // namespace redes

#pragma once
// Documento de prueba cuyo trabajador hace épocas ficticias, con las reglas
// de control de nodra o de pelca.

#include "plataforma/BucleMensajes.h"
#include "plataforma/Interfaz.h"
#include "plataforma/Mensajes.h"
#include "shell/CDocumentoEntrenable.h"

#include <atomic>
#include <chrono>
#include <thread>

inline const ReglasControl kReglasNodra{32772, PrioridadHilo::BajoNormal, ReglasControl::Disponibilidad::SinEjecucion,
                                 ReglasControl::HabilitarTrasDetener::Siempre, false, true};
inline const ReglasControl kReglasPelca{32773, PrioridadHilo::Minima,
                                 ReglasControl::Disponibilidad::NoFinalizadoYBajoLimite,
                                 ReglasControl::HabilitarTrasDetener::NoFinalizadoYBajoLimite, true, false};

class DocumentoFicticio : public CDocumentoEntrenable {
public:
    explicit DocumentoFicticio(const ReglasControl& reglas, std::uint32_t maxEpocas = 5)
        : CDocumentoEntrenable(reglas), m_maxEpocas(maxEpocas)
    {
    }
    ~DocumentoFicticio() override { DetenerAlDestruir(); }

    void Serialize(CArchivo&) override {}
    bool Finalizado() const override { return m_finalizado; }
    std::uint32_t EpocaActual() const override { return m_epoca; }
    std::uint32_t LimiteEpocas() const override { return m_maxEpocas; }

    std::atomic<std::uint32_t> m_epoca{0};
    std::atomic<std::uint32_t> m_maxEpocas;
    std::atomic<bool> m_finalizado{false};
    std::atomic<bool> m_fallarPreparacion{false};
    std::atomic<bool> m_mensajeAlFinal{false};
    std::atomic<bool> m_retenido{false}; // la primera época espera a que la prueba lo suelte
    std::chrono::milliseconds m_duracionEpoca{1};

protected:
    void HiloEntrenamiento() override
    {
        if (m_fallarPreparacion) {
            MostrarMensaje("Error en apertura del fichero de datos.");
            return;
        }
        EmpezarEpocas();
        while (m_retenido)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bool porCondicion = false;
        for (;;) {
            std::this_thread::sleep_for(m_duracionEpoca);
            m_epoca.fetch_add(1);
            Postar(WM_TRAINING_REFRESH);
            const bool parar = PararSolicitado();
            if (m_epoca >= m_maxEpocas) {
                porCondicion = true;
                break;
            }
            if (parar)
                break;
        }
        m_finalizado = porCondicion;
        if (m_mensajeAlFinal) {
            // Como la caja de mensaje de vetra: corre en el hilo de interfaz.
            BucleMensajes::Instancia().Enviar([] { MostrarMensaje("Entrenamiento finalizado"); });
        }
        TerminarEjecucion(porCondicion, "Entrenamiento Finalizado");
    }
};


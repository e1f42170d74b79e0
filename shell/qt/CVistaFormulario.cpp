/*
 * Turns command ids and worker messages into calls on one document. Menu and button orders both
 * enter through EjecutarComando, which runs the virtual OnComando, while OnUpdateComando answers
 * separately whether an order is enabled. Worker messages arrive through RecibirMensaje and end in
 * a refresh of the document's views.
 */
#include "CVistaFormulario.h"

#include "CGraficaHistorial.h"
#include "ExportacionGrafica.h"
#include "IdentificadoresMarco.h"
#include "VentanaAparte.h"

#include "plataforma/Mensajes.h"
#include "shell/HistorialCsv.h"
#include "shell/CreacionDocumento.h"
#include "shell/ReglasControl.h"

#include <QPushButton>

#include <new>

namespace redes {

CVistaFormulario::CVistaFormulario(CDocumentoEntrenable& documento, QWidget* padre)
    : QWidget(padre), m_documento(documento)
{
    // Runs before any derived constructor, so the first read of the document is left to
    // OnInitialUpdate.
    documento.AddView(this);
}

bool CVistaFormulario::OnComando(int id)
{
    if (id == ID_ENTRENAR) {
        m_documento.OnEntrenar();
        return true;
    }
    // This id comes from the document's rules at run time, so it cannot be a case label in the
    // switch below.
    if (id == m_documento.Reglas().idDetener) {
        m_documento.OnDetener();
        return true;
    }
    switch (id) {
    case ID_VER_GRAFICAS:
        MostrarGraficas();
        return true;
    case ID_EXPORTAR_GRAFICA:
        // Como se ve en la ventana si está a la vista; si no, el historial entero.
        ExportarImagenGrafica(m_documento, m_graficas && m_graficas->isVisible() ? &m_graficas->Grafica() : nullptr);
        return true;
    case ID_EXPORTAR_HISTORIAL_CSV:
        ExportarHistorialCsv(m_documento);
        return true;
    default:
        return false;
    }
}

bool CVistaFormulario::EjecutarComando(int id)
{
    try {
        return OnComando(id);
    } catch (const std::bad_alloc&) {
        AvisarFaltaDeMemoriaEnOrden();
        // Out of memory still counts as attended: false would mean that the view does not know the
        // order.
        return true;
    }
}

std::optional<EstadoComando> CVistaFormulario::OnUpdateComando(int id) const
{
    if (id == ID_ENTRENAR)
        return EstadoComando{m_documento.OnUpdateEntrenar(), false};
    if (id == m_documento.Reglas().idDetener)
        return EstadoComando{m_documento.OnUpdateDetener(), false};
    // Keep these ids in step with OnComando: one missing here, such as 32992, gives nullopt and
    // stays disabled though OnComando handles it.
    if (id == ID_VER_GRAFICAS || id == ID_EXPORTAR_GRAFICA || id == ID_EXPORTAR_HISTORIAL_CSV)
        return EstadoComando{true, false};
    return std::nullopt;
}

QPushButton* CVistaFormulario::BotonComando(int id, const QString& texto)
{
    auto* boton = new QPushButton(texto, this);
    // A second button with the same id replaces the first here, and HabilitarBoton then reaches
    // only the new one.
    m_botones[id] = boton;
    connect(boton, &QPushButton::clicked, this, [this, id] { EjecutarComando(id); });
    return boton;
}

QPushButton* CVistaFormulario::Boton(int id) const
{
    const auto it = m_botones.find(id);
    return it == m_botones.end() ? nullptr : it->second;
}

void CVistaFormulario::HabilitarBoton(int id, bool habilitar)
{
    if (QPushButton* boton = Boton(id))
        boton->setEnabled(habilitar);
}

void CVistaFormulario::RecibirMensaje(unsigned mensaje)
{
    if (mensaje == WM_TRAINING_REFRESH) {
        OnTrainingRefresh();
    } else if (mensaje == WM_TRAINING_FINISHED) {
        // El trabajador postó el final antes de su último refresco: las
        // vistas se ponen al día antes de la caja o el diálogo del final,
        // que si no aparecerían sobre un "Entrenando..." viejo.
        OnTrainingRefresh();
        OnTrainingFinished();
    }
}

CVentanaGraficas& CVistaFormulario::MostrarGraficas()
{
    // The QPointer turns null if the window is destroyed, so the next call creates and places
    // another; an existing one keeps its position.
    const bool nueva = !m_graficas;
    if (nueva)
        m_graficas = new CVentanaGraficas(m_documento, this);
    MostrarVentanaAparte(*m_graficas, nueva);
    return *m_graficas;
}

void CVistaFormulario::OnTrainingRefresh()
{
    m_documento.UpdateAllViews();
}

} // namespace redes

#pragma once
// Vista de formulario de un documento: un QWidget con los controles del
// programa. Sus botones Entrenar y Detener (y cualquier otro botón de orden)
// van al documento igual que el menú; los mensajes del trabajador llegan por
// RecibirMensaje. Cada programa deriva su vista y pone sus órdenes.
// Las gráficas del historial y sus exportaciones son de todas las vistas:
// la ventana de gráficas es de la vista y muere con ella.

#include "CVentanaGraficas.h"

#include "plataforma/CVista.h"
#include "shell/CDocumentoEntrenable.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>

class QPushButton;

namespace redes {

struct EstadoComando {
    bool habilitado = false;
    bool marcado = false;
};

class CVistaFormulario : public QWidget, public CVista {
public:
    explicit CVistaFormulario(CDocumentoEntrenable& documento, QWidget* padre = nullptr);

    CDocumentoEntrenable& Documento() const { return m_documento; }

    // Tras crear su marco: la primera lectura del documento.
    virtual void OnInitialUpdate() { OnUpdate(); }

    // Órdenes de menú y botones: true si la vista (o su documento) la atendió.
    virtual bool OnComando(int id);
    // OnComando tal como lo llaman el menú y los botones: una orden que se
    // queda sin memoria acaba en un mensaje, no en el final del programa.
    bool EjecutarComando(int id);
    // Estado de una orden, o nada si la vista no la atiende (queda deshabilitada).
    virtual std::optional<EstadoComando> OnUpdateComando(int id) const;

    void HabilitarBoton(int id, bool habilitar) override;
    void RecibirMensaje(unsigned mensaje) override;

    // Ver > Gráficas: la crea la primera vez; después la trae delante.
    CVentanaGraficas& MostrarGraficas();
    CVentanaGraficas* VentanaGraficas() const { return m_graficas; }

protected:
    // Botón que envía la orden de su identificador.
    QPushButton* BotonComando(int id, const QString& texto);
    QPushButton* Boton(int id) const;

    virtual void OnTrainingRefresh();
    virtual void OnTrainingFinished() {}

private:
    CDocumentoEntrenable& m_documento;
    std::map<int, QPushButton*> m_botones;
    QPointer<CVentanaGraficas> m_graficas;
};

} // namespace redes

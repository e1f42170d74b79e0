#include "AlSalirEnPantalla.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace redes {

namespace {

class EsperaExposicion : public QObject {
public:
    EsperaExposicion(QWindow& ventana, std::function<void()> accion) : QObject(&ventana), m_accion(std::move(accion))
    {
        ventana.installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && static_cast<QWindow*>(objeto)->isExposed()) {
            objeto->removeEventFilter(this);
            // Fuera del evento: la acción puede abrir un diálogo modal, con su propio bucle.
            QTimer::singleShot(0, objeto, std::move(m_accion));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_accion;
};

} // namespace

void AlSalirEnPantalla(QWidget& ventana, std::function<void()> accion)
{
    ventana.winId(); // crea la ventana del sistema, que es la que se expone
    QWindow& sistema = *ventana.windowHandle();
    if (sistema.isExposed())
        QTimer::singleShot(0, &sistema, std::move(accion));
    else
        new EsperaExposicion(sistema, std::move(accion));
}

} // namespace redes

#include "BucleQt.h"

#include "plataforma/BucleMensajes.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <thread>

namespace redes {

namespace {

// Un solo aviso en el bucle de Qt basta: ProcesarPendientes entrega todo lo
// que haya en la cola cuando corre.
std::atomic<bool> g_avisoPendiente{false};

void Avisar()
{
    if (g_avisoPendiente.exchange(true))
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_avisoPendiente.store(false);
            BucleMensajes::Instancia().ProcesarPendientes();
        },
        Qt::QueuedConnection);
}

// Repintados, exposiciones, cambios de tamaño y temporizadores, pero no el
// ratón, el teclado ni el cierre de ventanas: Qt los guarda para después.
void Repintar()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void ConectarBucleMensajes()
{
    BucleMensajes& bucle = BucleMensajes::Instancia();
    bucle.FijarHiloInterfaz(std::this_thread::get_id());
    bucle.FijarDespertador(Avisar);
    bucle.FijarRepintado(Repintar);
}

} // namespace redes

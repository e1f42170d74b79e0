/*
 * Plays the user for modal windows: a timer polls for the active one, takes the next reply from
 * the front of a queue and runs it against that window. Replies are closures built in advance;
 * they write down what the window showed in public vectors that the test inspects later, then
 * click or accept. Because replies are used in arrival order, they must be queued in the order the
 * windows will open. A separate wait loop pumps Qt events until a condition holds.
 */
#include "AutomataModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>

#include <gtest/gtest.h>

namespace redes {

AutomataModal::AutomataModal()
{
    connect(&m_temporizador, &QTimer::timeout, this, [this] { Mirar(); });
    m_temporizador.start(5);
}

void AutomataModal::Mirar()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Each window uses up one reply, however many ticks it stays open. m_ultima is a QPointer, so
    // it turns null when that window is destroyed and a later one at the same address still counts
    // as new.
    if (modal == nullptr || modal == m_ultima || !modal->isVisible())
        return;
    m_ultima = modal;
    if (m_respuestas.empty()) {
        // Sin respuesta prevista la prueba fallaría colgada: se cierra y se avisa.
        const auto* caja = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "ventana modal inesperada: " << modal->windowTitle().toStdString()
                      << (caja != nullptr ? ": " + caja->text().toStdString() : std::string());
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
        return;
    }
    Respuesta respuesta = std::move(m_respuestas.front());
    m_respuestas.pop_front();
    // The window may be destroyed before the zero timer fires; the QPointer then reads null and
    // the reply is dropped.
    QPointer<QWidget> vigilada(modal);
    QTimer::singleShot(0, this, [respuesta, vigilada] {
        if (vigilada)
            respuesta(vigilada);
    });
}

void AutomataModal::Anotar(const QMessageBox& caja)
{
    QStringList textos;
    for (QAbstractButton* boton : caja.buttons())
        textos << boton->text();
    mensajes.push_back({caja.windowTitle(), caja.text(), caja.icon() == QMessageBox::Warning,
                        static_cast<int>(caja.buttons().size()), textos});
}

AutomataModal::Respuesta AutomataModal::AceptarMensaje()
{
    return [this](QWidget* modal) {
        auto* caja = qobject_cast<QMessageBox*>(modal);
        if (caja == nullptr)
            return;
        Anotar(*caja);
        caja->buttons().front()->click();
    };
}

AutomataModal::Respuesta AutomataModal::PulsarBotonMensaje(const QString& texto)
{
    return [this, texto](QWidget* modal) {
        auto* caja = qobject_cast<QMessageBox*>(modal);
        if (caja == nullptr)
            return;
        Anotar(*caja);
        for (QAbstractButton* boton : caja->buttons())
            if (boton->text() == texto)
                boton->click();
    };
}

AutomataModal::Respuesta AutomataModal::ResponderFichero(const std::string& ruta)
{
    return [this, ruta](QWidget* modal) {
        auto* dialogo = qobject_cast<QFileDialog*>(modal);
        if (dialogo == nullptr)
            return;
        QStringList visibles;
        if (auto* lista = dialogo->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < lista->count(); ++i)
                visibles << lista->itemText(i);
        // Recorded before setDirectory below, so the folder noted is the one the dialog opened in.
        dialogosFichero.push_back({dialogo->windowTitle(), dialogo->nameFilters(), visibles, dialogo->defaultSuffix(),
                                   dialogo->acceptMode() == QFileDialog::AcceptSave,
                                   dialogo->directory().absolutePath()});
        if (ruta.empty()) {
            dialogo->reject();
            return;
        }
        // Como un usuario: va a la carpeta y escribe el nombre.
        const QFileInfo fichero(QString::fromStdString(ruta));
        dialogo->setDirectory(fichero.absolutePath());
        auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nombre, nullptr);
        nombre->setText(fichero.fileName());
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialogo)->accept(); // como pulsar su botón
    };
}

bool AtenderHasta(const std::function<bool()>& condicion)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion()) {
        if (reloj.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents alone does not carry out deleteLater requests, so they are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    // One more round once the condition holds, for events still queued at that moment.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace redes

#pragma once
// Usuario simulado para las pruebas de ventanas: cada vez que aparece una
// ventana modal nueva (caja de mensaje, diálogo de fichero, forma) le aplica
// la siguiente respuesta encolada. Las respuestas corren fuera del
// temporizador que las detecta, así que pueden abrir otras ventanas modales.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QMessageBox;

namespace redes {

class AutomataModal : public QObject {
public:
    using Respuesta = std::function<void(QWidget* modal)>;

    AutomataModal();

    void Encolar(Respuesta respuesta) { m_respuestas.push_back(std::move(respuesta)); }
    std::size_t Pendientes() const { return m_respuestas.size(); }

    // Respuestas de uso común.
    // Caja de mensaje: anota título, texto, icono y botones y pulsa el primero.
    Respuesta AceptarMensaje();
    // Caja de pregunta: pulsa el botón con ese texto.
    Respuesta PulsarBotonMensaje(const QString& texto);
    // Diálogo de fichero: anota título y filtros; elige la ruta o cancela si está vacía.
    Respuesta ResponderFichero(const std::string& ruta);

    struct Mensaje {
        QString titulo;
        QString texto;
        bool exclamacion;
        int botones;
        QStringList textosBotones;
    };
    std::vector<Mensaje> mensajes;
    struct DialogoFichero {
        QString titulo;
        QStringList filtros;
        QStringList filtrosVisibles; // como los ve el usuario en la lista
        QString sufijo;
        bool guardar;
        QString carpeta; // donde empezó
    };
    std::vector<DialogoFichero> dialogosFichero;

private:
    void Mirar();
    void Anotar(const QMessageBox& caja);

    QTimer m_temporizador;
    QPointer<QWidget> m_ultima;
    std::deque<Respuesta> m_respuestas;
};

// Atiende los eventos de Qt (y las destrucciones diferidas) hasta que se
// cumple la condición o pasan 20 s; false si no se cumplió.
bool AtenderHasta(const std::function<bool()>& condicion);

} // namespace redes

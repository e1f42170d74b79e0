#pragma once
// Forma Qt de un diálogo del núcleo. La forma concreta crea sus controles y
// los vincula a los identificadores de CDialogo::m_controles; esta base
// llama a OnInitDialog al abrirse, lleva cada botón o casilla a OnComando,
// vuelve a aplicar m_controles (texto, marca, visible, habilitado) y, al
// pulsar OK, ejecuta OnOK y deja el foco en el campo que no pasó su
// comprobación.

#include "plataforma/CDialogo.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace redes {

class CFormaDialogo : public QDialog {
public:
    CFormaDialogo(CDialogo& dialogo, QWidget* padre);

    // Abre el diálogo modal; devuelve el identificador con que se cerró.
    int Ejecutar();

    QWidget* Control(int id) const;
    CDialogo& Dialogo() const { return m_dialogo; }

    void accept() override;
    void reject() override;

protected:
    QLineEdit* CampoTexto(int id, bool alineadoDerecha = false);
    QLabel* TextoEstatico(int id, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);
    QCheckBox* Casilla(int id, const QString& texto);
    QRadioButton* Opcion(int id, const QString& texto);
    // IDOK y IDCANCEL cierran como OK y Cancelar; los demás van a OnComando.
    QPushButton* Boton(int id, const QString& texto);
    // Fila de «Aceptar» y «Cancelar» a la derecha, de los diálogos propios.
    QHBoxLayout* FilaAceptarCancelar();

private:
    void Vincular(int id, QWidget* control);
    void Comando(int id);
    void LeerControles();
    void AplicarControles();

    CDialogo& m_dialogo;
    std::map<int, QWidget*> m_controles;
};

} // namespace redes

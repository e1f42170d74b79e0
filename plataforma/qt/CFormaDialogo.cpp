/*
 * Keeps the Qt widgets and the dialog's own control states in step by copying both ways, matched
 * by identifier. Ejecutar fills the states, copies them to the widgets and enters the modal loop.
 * From there a command copies the widgets in, runs OnComando and copies the states back out, while
 * OK copies them in and closes only if OnOK agrees. Widgets must be bound before Ejecutar to show
 * their initial state.
 */
#include "CFormaDialogo.h"

#include "plataforma/Mensajes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace redes {

CFormaDialogo::CFormaDialogo(CDialogo& dialogo, QWidget* padre) : QDialog(padre), m_dialogo(dialogo)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int CFormaDialogo::Ejecutar()
{
    m_dialogo.OnInitDialog();
    AplicarControles();
    return exec();
}

QWidget* CFormaDialogo::Control(int id) const
{
    const auto it = m_controles.find(id);
    return it == m_controles.end() ? nullptr : it->second;
}

void CFormaDialogo::Vincular(int id, QWidget* control)
{
    // Binding an identifier again replaces the earlier widget, which stays in the form but is no
    // longer read or updated.
    m_controles[id] = control;
}

QLineEdit* CFormaDialogo::CampoTexto(int id, bool alineadoDerecha)
{
    auto* campo = new QLineEdit(this);
    if (alineadoDerecha)
        campo->setAlignment(Qt::AlignRight);
    Vincular(id, campo);
    return campo;
}

QLabel* CFormaDialogo::TextoEstatico(int id, Qt::Alignment alineacion)
{
    auto* texto = new QLabel(this);
    texto->setAlignment(alineacion);
    // Plain text shows characters such as "<" as they are, where Qt could otherwise take them for
    // markup.
    texto->setTextFormat(Qt::PlainText);
    Vincular(id, texto);
    return texto;
}

QCheckBox* CFormaDialogo::Casilla(int id, const QString& texto)
{
    auto* casilla = new QCheckBox(texto, this);
    Vincular(id, casilla);
    // clicked is not emitted by setChecked, unlike toggled, so AplicarControles cannot set off
    // another Comando.
    connect(casilla, &QCheckBox::clicked, this, [this, id] { Comando(id); });
    return casilla;
}

QRadioButton* CFormaDialogo::Opcion(int id, const QString& texto)
{
    auto* opcion = new QRadioButton(texto, this);
    Vincular(id, opcion);
    connect(opcion, &QRadioButton::clicked, this, [this, id] { Comando(id); });
    return opcion;
}

QPushButton* CFormaDialogo::Boton(int id, const QString& texto)
{
    auto* boton = new QPushButton(texto, this);
    // Buttons in a QDialog are auto-default, and a focused one would take the Enter key; this
    // leaves Enter to the IDOK button.
    boton->setAutoDefault(false);
    Vincular(id, boton);
    if (id == IDOK) {
        boton->setDefault(true);
        connect(boton, &QPushButton::clicked, this, &CFormaDialogo::accept);
    } else if (id == IDCANCEL) {
        connect(boton, &QPushButton::clicked, this, &CFormaDialogo::reject);
    } else {
        connect(boton, &QPushButton::clicked, this, [this, id] { Comando(id); });
    }
    return boton;
}

QHBoxLayout* CFormaDialogo::FilaAceptarCancelar()
{
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Boton(IDOK, QStringLiteral("Aceptar")));
    botones->addWidget(Boton(IDCANCEL, QStringLiteral("Cancelar")));
    return botones;
}

void CFormaDialogo::Comando(int id)
{
    LeerControles();
    const int cierre = m_dialogo.OnComando(id);
    // The states go back to the widgets even when the command closes the dialog; a cierre of 0
    // keeps it open.
    AplicarControles();
    if (cierre != 0)
        done(cierre);
}

void CFormaDialogo::accept()
{
    // OnOK must see what is typed now, not the states left by the last command.
    LeerControles();
    if (m_dialogo.OnOK()) {
        done(IDOK);
        return;
    }
    // El mensaje de la comprobación ya se mostró: el diálogo sigue abierto
    // con el foco en el campo que falló y su texto seleccionado.
    QWidget* fallido = Control(m_dialogo.ControlFallido());
    if (fallido == nullptr)
        return;
    fallido->setFocus(Qt::OtherFocusReason);
    if (auto* campo = qobject_cast<QLineEdit*>(fallido))
        campo->selectAll();
}

// Escape and the window's close button also end here, so exec returns IDCANCEL, 2, and not Qt's
// own Rejected, 0. Edits made since the last read are not copied to the dialog.
void CFormaDialogo::reject()
{
    done(IDCANCEL);
}

void CFormaDialogo::LeerControles()
{
    for (const auto& [id, control] : m_controles) {
        EstadoControl& estado = m_dialogo.m_controles[id];
        // Labels and push buttons have no branch, as the user cannot change their contents.
        if (auto* campo = qobject_cast<QLineEdit*>(control))
            estado.texto = campo->text().toStdString();
        else if (auto* casilla = qobject_cast<QCheckBox*>(control))
            estado.marca = casilla->isChecked() ? 1 : 0;
        else if (auto* opcion = qobject_cast<QRadioButton*>(control))
            estado.marca = opcion->isChecked() ? 1 : 0;
    }
}

void CFormaDialogo::AplicarControles()
{
    for (const auto& [id, control] : m_controles) {
        const EstadoControl& estado = m_dialogo.m_controles[id];
        const QString texto = QString::fromStdString(estado.texto);
        if (auto* campo = qobject_cast<QLineEdit*>(control)) {
            // setText moves the cursor to the end and clears the undo history, so an unchanged
            // field is left alone.
            if (campo->text() != texto)
                campo->setText(texto);
        } else if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
            etiqueta->setText(texto);
        } else if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
            casilla->setChecked(estado.marca != 0);
        } else if (auto* opcion = qobject_cast<QRadioButton*>(control)) {
            // Qt ignores unchecking the current option of an exclusive group; it is released when
            // another one with a nonzero marca is checked.
            opcion->setChecked(estado.marca != 0);
        }
        control->setVisible(estado.visible);
        control->setEnabled(estado.habilitado);
    }
}

} // namespace redes

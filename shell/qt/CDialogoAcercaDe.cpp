/*
 * Builds the whole dialog in its constructor: the title, version and credits come from
 * descripcion, the licence text is fixed here, and icon, texts and button share one row. The
 * strings are converted on the spot, so descripcion is not needed afterwards.
 */
#include "CDialogoAcercaDe.h"

#include "DescripcionPrograma.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace redes {

CDialogoAcercaDe::CDialogoAcercaDe(const DescripcionPrograma& descripcion, const QIcon& icono, QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QString::fromStdString(descripcion.tituloAcercaDe));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* imagen = new QLabel(this);
    imagen->setPixmap(icono.pixmap(32, 32));
    auto* version = new QLabel(QString::fromStdString(descripcion.lineaAcercaDe), this);
    auto* creditos = new QLabel(QString::fromStdString(descripcion.creditos), this);
    creditos->setWordWrap(true);
    // La licencia es la misma para los tres: se dice aquí, no en cada programa.
    auto* licencia = new QLabel("Software libre bajo la licencia GPL-3.0 o posterior (GNU GPL versión 3 o "
                                "cualquier versión posterior), sin ninguna garantía.",
                                this);
    licencia->setWordWrap(true);
    auto* aceptar = new QPushButton("Aceptar", this);
    // Lets Enter accept the dialog as well as a click.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* textos = new QVBoxLayout;
    textos->addWidget(version);
    textos->addWidget(creditos);
    textos->addWidget(licencia);
    // Passing this installs the row as the dialog's layout; textos has no parent until addLayout
    // gives it one.
    auto* fila = new QHBoxLayout(this);
    fila->addWidget(imagen, 0, Qt::AlignTop);
    // The stretch of 1 sends spare width to the texts.
    fila->addLayout(textos, 1);
    fila->addWidget(aceptar, 0, Qt::AlignTop);
}

} // namespace redes

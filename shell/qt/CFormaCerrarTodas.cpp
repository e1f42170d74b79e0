/*
 * Lays out the question that CCerrarTodasDlg describes, taking its texts and the identifier of the
 * No button from that description and its buttons from CFormaDialogo.
 */
#include "CFormaCerrarTodas.h"

#include "plataforma/Mensajes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace redes {

CFormaCerrarTodas::CFormaCerrarTodas(CCerrarTodasDlg& dialogo, const QIcon& icono, QWidget* padre)
    : CFormaDialogo(dialogo, padre)
{
    const DescripcionCerrarTodas& d = dialogo.Descripcion();
    setWindowTitle(QString::fromStdString(d.titulo));

    auto* imagen = new QLabel(this);
    imagen->setPixmap(icono.pixmap(32, 32));
    QLabel* pregunta = TextoEstatico(d.idPregunta);
    // A wrapping label can shrink to a narrow column; the minimum width keeps the question in
    // readable lines.
    pregunta->setMinimumWidth(260);
    pregunta->setWordWrap(true);

    auto* fila = new QHBoxLayout;
    fila->addWidget(imagen, 0, Qt::AlignTop);
    fila->addWidget(pregunta, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    // Yes and Cancel use the standard identifiers, while No takes the one given by the
    // description.
    botones->addWidget(Boton(IDOK, QString::fromStdString(d.textoSi)));
    botones->addWidget(Boton(d.idNo, QString::fromStdString(d.textoNo)));
    botones->addWidget(Boton(IDCANCEL, QString::fromStdString(d.textoCancelar)));

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(fila);
    columna->addLayout(botones);
}

} // namespace redes

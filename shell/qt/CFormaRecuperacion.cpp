/*
 * Shows one row per copy offered by CRecuperacionDlg, each with its text and a choice between
 * recovering and discarding, under an explanation and above the accept and cancel buttons.
 */
#include "CFormaRecuperacion.h"

#include "plataforma/Mensajes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace redes {

CFormaRecuperacion::CFormaRecuperacion(CRecuperacionDlg& dialogo, const QIcon& icono, QWidget* padre)
    : CFormaDialogo(dialogo, padre)
{
    setWindowTitle("Recuperar documentos");

    auto* imagen = new QLabel(this);
    imagen->setPixmap(icono.pixmap(32, 32));
    QLabel* explicacion = TextoEstatico(IDC_RECUPERACION_EXPLICACION);
    explicacion->setWordWrap(true);
    explicacion->setMinimumWidth(420);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(imagen, 0, Qt::AlignTop);
    cabecera->addWidget(explicacion, 1);

    // Como mucho kCopiasOfrecidas filas: caben sin desplazar la lista.
    auto* rejilla = new QGridLayout;
    rejilla->setColumnStretch(0, 1);
    rejilla->setHorizontalSpacing(16);
    // The index i ties the row together: the same value yields the identifiers of the text and of
    // both options, and the grid row. With no copies the grid stays empty.
    for (std::size_t i = 0; i < dialogo.Copias(); ++i) {
        const int fila = static_cast<int>(i);
        rejilla->addWidget(TextoEstatico(CRecuperacionDlg::IdTexto(i)), fila, 0);
        QRadioButton* recuperar = Opcion(CRecuperacionDlg::IdRecuperar(i), "Recuperar");
        QRadioButton* descartar = Opcion(CRecuperacionDlg::IdDescartar(i), "Descartar");
        // Sin grupo, todas las opciones del diálogo se excluirían entre sí.
        auto* grupo = new QButtonGroup(this);
        grupo->addButton(recuperar);
        grupo->addButton(descartar);
        rejilla->addWidget(recuperar, fila, 1);
        rejilla->addWidget(descartar, fila, 2);
    }

    QHBoxLayout* botones = FilaAceptarCancelar();

    // Constructed with the dialog as parent, this layout becomes its main one and adopts the
    // nested layouts added below.
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(cabecera);
    columna->addSpacing(6);
    columna->addLayout(rejilla);
    columna->addSpacing(6);
    columna->addLayout(botones);
}

} // namespace redes

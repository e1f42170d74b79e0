/*
 * Lays out the preferences of CPreferenciasDlg, using the control identifiers to obtain its fields
 * from CFormaDialogo and adding a notice only when the dialog carries one.
 */
#include "CFormaPreferencias.h"

#include "plataforma/Mensajes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace redes {

CFormaPreferencias::CFormaPreferencias(CPreferenciasDlg& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
{
    setWindowTitle("Preferencias");

    QLineEdit* minutos = CampoTexto(IDC_MINUTOS_RECUPERACION, true);
    // Room for five digits in the current font plus 16 pixels of margin, so the field follows the
    // font size instead of a fixed width.
    minutos->setMaximumWidth(minutos->fontMetrics().horizontalAdvance("00000") + 16);
    QLineEdit* carpeta = CampoTexto(IDC_CARPETA_RECUPERACION);
    // Read-only rather than disabled, so the path can still be selected and copied.
    carpeta->setReadOnly(true);
    carpeta->setMinimumWidth(360);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel("Copia de recuperación cada", this), 0, 0);
    auto* fila = new QHBoxLayout;
    fila->addWidget(minutos);
    // The limits shown come from the shared constants, so the label follows them if they change.
    fila->addWidget(new QLabel(QString("minutos (de %1 a %2)").arg(kMinutosRecuperacionMinimo).arg(kMinutosRecuperacionMaximo), this));
    fila->addStretch();
    rejilla->addLayout(fila, 0, 1);
    rejilla->addWidget(new QLabel("Carpeta de las copias:", this), 1, 0);
    rejilla->addWidget(carpeta, 1, 1);

    auto* nota = new QLabel("Mientras un documento entrena se guarda una copia cada ese tiempo y al acabar cada "
                            "ejecución; el cambio vale para las ejecuciones que empiecen después.",
                            this);
    nota->setWordWrap(true);

    QHBoxLayout* botones = FilaAceptarCancelar();

    auto* columna = new QVBoxLayout(this);
    columna->addLayout(rejilla);
    columna->addWidget(nota);
    // An empty m_copiasDesactivadas means there is nothing to explain, and the label is not even
    // created, which leaves no gap in the column.
    if (!dialogo.m_copiasDesactivadas.empty()) {
        QLabel* desactivadas = TextoEstatico(IDC_COPIAS_DESACTIVADAS);
        desactivadas->setWordWrap(true);
        columna->addWidget(desactivadas);
    }
    columna->addSpacing(6);
    columna->addLayout(botones);
}

} // namespace redes

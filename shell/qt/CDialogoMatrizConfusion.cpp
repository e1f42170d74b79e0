/*
 * Shows a confusion matrix as two side-by-side tables, the counts and the per-class figures, or
 * just a reason when there is no table to show. The counts go through a read-only model that
 * computes text, colour and font on demand from the matrix, while the per-class table is filled
 * once with items. Both tables are then sized to their contents up to a maximum. BotonDetalles is
 * the way in from another window: its button opens the dialog afresh on each click.
 */
#include "CDialogoMatrizConfusion.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace redes {

namespace {

// Lo más que ocupa una tabla antes de desplazarse (una matriz de muchas clases).
constexpr int kAnchoMaximo = 720;
constexpr int kAltoMaximo = 480;
// Que las columnas de una cifra no queden estrechas.
constexpr int kAnchoMinimoColumna = 44;

// Las cuentas de la matriz, sin copiar nada: el diálogo guarda la matriz.
class CModeloCuentas : public QAbstractTableModel {
public:
    CModeloCuentas(const CMatrizConfusion& matriz, QObject* padre) : QAbstractTableModel(padre), m_matriz(matriz) {}

    int rowCount(const QModelIndex& padre = {}) const override
    {
        // A valid parent means Qt is asking for children of a cell; a flat table has none, so the
        // answer must be 0.
        return padre.isValid() ? 0 : static_cast<int>(m_matriz.Clases());
    }
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return padre.isValid() ? 0 : static_cast<int>(m_matriz.Columnas());
    }

    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        // Columns can outnumber classes by one: with 3 classes, section 3 is the column for
        // samples that got no label. Rows are classes only, so the vertical header does not need
        // the case.
        const bool sinEtiqueta =
            orientacion == Qt::Horizontal && static_cast<std::uint32_t>(seccion) == m_matriz.Clases();
        if (rol == Qt::DisplayRole)
            return sinEtiqueta ? QStringLiteral("sin etiqueta") : QString::number(seccion);
        if (rol == Qt::FontRole && sinEtiqueta) {
            // No es una clase: en cursiva.
            QFont cursiva;
            cursiva.setItalic(true);
            return cursiva;
        }
        return {};
    }

    QVariant data(const QModelIndex& indice, int rol) const override
    {
        const auto fila = static_cast<std::uint32_t>(indice.row());
        const auto columna = static_cast<std::uint32_t>(indice.column());
        const std::uint64_t cuenta = m_matriz.Cuenta(fila, columna);
        const std::uint64_t suma = m_matriz.SumaFila(fila);
        // A class without samples has a row sum of 0; its share counts as 0 for the colours, while
        // the tooltip passes an empty optional so that the text can tell it from a real zero.
        const double parte = suma == 0 ? 0.0 : static_cast<double>(cuenta) / static_cast<double>(suma);
        switch (rol) {
        case Qt::DisplayRole:
            return QString::number(cuenta);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            return ColorDeParte(parte);
        // A cell with 8 of 10 samples has a share of 0.8 and gets white text; exactly 0.5 still
        // gets black.
        case Qt::ForegroundRole:
            // Sobre el azul oscuro, letra blanca.
            return QColor(parte > 0.5 ? Qt::white : Qt::black);
        case Qt::FontRole: {
            // Only the diagonal, where desired and obtained class agree, is bold. The extra column
            // stays plain because row numbers stop before its index.
            if (fila != columna)
                return {};
            QFont negrita;
            negrita.setBold(true);
            return negrita;
        }
        case Qt::ToolTipRole:
            return QStringLiteral("%1 de %2 muestras de la clase %3 (%4)")
                .arg(cuenta)
                .arg(suma)
                .arg(fila)
                .arg(QString::fromStdString(TextoFraccion(suma == 0 ? std::nullopt : std::optional(parte))));
        default:
            return {};
        }
    }

private:
    // Held by reference, so the matrix must outlive the model. No change signals are emitted here,
    // so a view would not learn of counts changed while it is open.
    const CMatrizConfusion& m_matriz;
};

// Counts decimal digits by repeated division: 1234 goes through 123, 12 and 1 and gives 4. Zero
// counts as one digit.
int Cifras(std::uint64_t n)
{
    int cifras = 1;
    for (; n >= 10; n /= 10)
        ++cifras;
    return cifras;
}

// La celda más ancha de una columna de cuentas: la de más cifras y, si la
// de la diagonal (en negrita) tiene tantas, ésa. Así se mide una celda por
// columna y no todas: con mil clases serían un millón, y segundos de espera.
QModelIndex CeldaMasAncha(const QAbstractItemModel& modelo, const CMatrizConfusion& matriz, int columna)
{
    const auto j = static_cast<std::uint32_t>(columna);
    std::uint32_t fila = 0;
    int cifras = 0;
    for (std::uint32_t f = 0; f < matriz.Clases(); ++f) {
        const int estas = Cifras(matriz.Cuenta(f, j));
        // Starting from 0 digits, row 0 is taken first. Then with 450 off the diagonal and 120 on
        // it the diagonal wins the tie, since bold is wider, but a 1000 elsewhere beats both.
        if (estas > cifras || (estas == cifras && f == j)) {
            cifras = estas;
            fila = f;
        }
    }
    return modelo.index(static_cast<int>(fila), columna);
}

// La tabla justo del tamaño de su contenido; si pasa del máximo, con ese
// tamaño y barras de desplazamiento. Sin celdaMasAncha, Qt mide cada celda
// para el ancho de su columna.
void AjustarAlContenido(QTableView* tabla, const std::function<QModelIndex(int)>& celdaMasAncha = {})
{
    tabla->setSelectionMode(QAbstractItemView::NoSelection);
    tabla->setFocusPolicy(Qt::NoFocus);
    QHeaderView* cabecera = tabla->horizontalHeader();
    cabecera->setMinimumSectionSize(kAnchoMinimoColumna);
    if (celdaMasAncha) {
        // Lo mismo que haría resizeColumnsToContents con todas las celdas.
        const int rejilla = tabla->showGrid() ? 1 : 0;
        // Each column takes the wider of its chosen cell, plus a pixel when the grid is drawn, and
        // its own header, so a long heading is not cut above short numbers.
        for (int j = 0; j < tabla->model()->columnCount(); ++j)
            cabecera->resizeSection(
                j, std::max(tabla->sizeHintForIndex(celdaMasAncha(j)).width() + rejilla, cabecera->sectionSizeHint(j)));
    } else {
        tabla->resizeColumnsToContents();
    }
    // The total sizes are read only now because length() adds up the current section widths, which
    // the resizing above has just set.
    const int marco = 2 * tabla->frameWidth();
    const int ancho = tabla->verticalHeader()->sizeHint().width() + cabecera->length() + marco;
    const int alto = cabecera->sizeHint().height() + tabla->verticalHeader()->length() + marco;
    if (ancho <= kAnchoMaximo && alto <= kAltoMaximo) {
        tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tabla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tabla->setFixedSize(ancho, alto);
        return;
    }
    // La barra de un sentido ocupa sitio en el otro.
    const int barra = tabla->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A table 1000 wide and 300 high gets a minimum of 720 by 300 plus the bar's thickness, so the
    // horizontal bar does not cover the last row. This is a minimum, not the fixed size used when
    // everything fits.
    tabla->setMinimumSize(std::min(ancho, kAnchoMaximo) + (alto > kAltoMaximo ? barra : 0),
                          std::min(alto, kAltoMaximo) + (ancho > kAnchoMaximo ? barra : 0));
}

QTableWidget* CrearTablaPorClase(const CMatrizConfusion& matriz, QWidget* padre)
{
    auto* tabla = new QTableWidget(static_cast<int>(matriz.Clases()), 2, padre);
    tabla->setHorizontalHeaderLabels({QStringLiteral("Exhaustividad"), QStringLiteral("Precisión")});
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::uint32_t c = 0; c < matriz.Clases(); ++c) {
        // Set by hand because QTableWidget numbers its rows from 1 by default, while classes count
        // from 0 here and in the other table.
        tabla->setVerticalHeaderItem(static_cast<int>(c), new QTableWidgetItem(QString::number(c)));
        const std::string cifras[] = {TextoFraccion(matriz.Exhaustividad(c)), TextoFraccion(matriz.Precision(c))};
        for (int j = 0; j < 2; ++j) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(cifras[j]));
            celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla->setItem(static_cast<int>(c), j, celda);
        }
    }
    return tabla;
}

} // namespace

QColor ColorDeParte(double parte)
{
    // Clamping keeps the three channels between the two end colours whatever share is passed in.
    const double p = std::clamp(parte, 0.0, 1.0);
    // De (247, 251, 255) a (8, 48, 107), en línea recta.
    const auto mezcla = [p](int desde, int hasta) { return static_cast<int>(desde + (hasta - desde) * p + 0.5); };
    // Adding 0.5 before truncating rounds to the nearest integer. A share of 0.5 gives 128 for
    // red, 150 for green and 181 for blue.
    return {mezcla(247, 8), mezcla(251, 48), mezcla(255, 107)};
}

CDialogoMatrizConfusion::CDialogoMatrizConfusion(const CMatrizConfusion& matriz, const LineaAciertos& aciertos,
                                                 QWidget* padre)
    : QDialog(padre), m_matriz(matriz)
{
    setWindowTitle(QStringLiteral("Matriz de confusión"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* columna = new QVBoxLayout(this);
    // Without a table only the reason and the close button are built; the views and the accuracy
    // line are created solely in the other branch.
    if (!m_matriz.TieneTabla()) {
        m_sinTabla = new QLabel(QString::fromStdString(m_matriz.MotivoSinTabla()), this);
        m_sinTabla->setWordWrap(true);
        m_sinTabla->setMinimumWidth(420);
        columna->addWidget(m_sinTabla);
    } else {
        const QString muestras = m_matriz.Total() == 1 ? QStringLiteral("1 muestra")
                                                        : QStringLiteral("%1 muestras").arg(m_matriz.Total());
        columna->addWidget(
            new QLabel(QStringLiteral("Filas: clase deseada; columnas: clase obtenida. %1.").arg(muestras), this));
        auto* tablas = new QHBoxLayout;
        m_cuentas = new QTableView(this);
        // The model reads the dialog's m_matriz rather than the constructor argument, and the view
        // owns the model as its parent.
        auto* modelo = new CModeloCuentas(m_matriz, m_cuentas);
        m_cuentas->setModel(modelo);
        // The model must already be set, since the sizing asks it for its column count and
        // measures its cells. The callback is used only during this call.
        AjustarAlContenido(m_cuentas,
                           [this, modelo](int j) { return CeldaMasAncha(*modelo, m_matriz, j); });
        tablas->addWidget(m_cuentas, 0, Qt::AlignTop);
        m_porClase = CrearTablaPorClase(m_matriz, this);
        AjustarAlContenido(m_porClase);
        tablas->addWidget(m_porClase, 0, Qt::AlignTop);
        tablas->addStretch(1);
        columna->addLayout(tablas, 1);
        m_aciertos = new QLabel(QString::fromStdString(aciertos.Texto(m_matriz)), this);
        columna->addWidget(m_aciertos);
    }
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    // The Close button has the reject role, so pressing it arrives through rejected and not
    // accepted.
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    columna->addWidget(botones);
}

// The matrix is captured by reference and must stay alive as long as the button can be clicked,
// whereas aciertos is copied into the handler. Each click therefore shows the counts of that
// moment.
QPushButton* BotonDetalles(QWidget* padre, const CMatrizConfusion& matriz, LineaAciertos aciertos)
{
    auto* boton = new QPushButton(QStringLiteral("Detalles"), padre);
    // Inside a dialog, push buttons are auto-default and could take the Enter key; turning that
    // off leaves Enter to the parent's own default button.
    boton->setAutoDefault(false);
    // Using padre as context drops the connection when it is destroyed. The dialog can live on the
    // stack because exec returns only once it is closed.
    QObject::connect(boton, &QPushButton::clicked, padre, [padre, &matriz, aciertos] {
        CDialogoMatrizConfusion dialogo(matriz, aciertos, padre);
        dialogo.exec();
    });
    return boton;
}

} // namespace redes

/*
 * Lays out the Qt widgets for the program's dialogs and registers how to build each one. A form
 * holds almost no logic: it asks its base class for widgets by control identifier and places them
 * in a layout, while the dialog object it is built on stays separate. Registration ties a dialog
 * identifier to a form type, and the form is only constructed when the stored function is called
 * with a dialog and a parent. The identifiers used in a form therefore have to be those its dialog
 * works with.
 */
#include "FormasNodra.h"

#include "nodra/CVerificacionDlg.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CDialogoMatrizConfusion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace redes::nodra {

namespace {

// Botones OK y Cancelar en una fila al pie.
QHBoxLayout* BotonesAceptar(QPushButton* ok, QPushButton* cancelar)
{
    // The stretch takes the spare width and pushes the buttons to the right. The row has no parent
    // yet; the caller hands it over with addLayout. A null cancelar leaves OK alone, as the
    // verification form needs.
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(ok);
    if (cancelar != nullptr)
        fila->addWidget(cancelar);
    return fila;
}

// Form for the training data. The grid has four columns: label, field over one or two columns, and
// the browse button in the last.
class CFormaDatosEntrenamiento : public CFormaDialogo {
public:
    CFormaDatosEntrenamiento(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
    {
        setWindowTitle("Datos Entrenamiento NODRA");
        // Has to exist before the first FilaCampo, which adds to it.
        m_rejilla = new QGridLayout(this);
        // The field spans columns 1 and 2, leaving column 3 free for the browse button of the same
        // row. The numeric rows have no such button and span one column.
        FilaCampo(0, new QLabel("Fichero de Datos:", this), CampoTexto(IDC_FICHERO_DATOS), 2);
        m_rejilla->addWidget(Boton(IDC_EXAMINAR_DATOS, "Examinar"), 0, 3);
        FilaCampo(1, new QLabel("Número Filas NODRA:", this), CampoTexto(IDC_FILAS, true), 1);
        FilaCampo(2, new QLabel("Nº Columnas NODRA:", this), CampoTexto(IDC_COLUMNAS, true), 1);
        FilaCampo(3, new QLabel("Nº Máximo de Épocas:", this), CampoTexto(IDC_MAX_EPOCAS, true), 1);
        m_rejilla->addWidget(Casilla(IDC_CON_ETIQUETADO, "Entrenamiento con Etiquetado."), 4, 0, 1, 2);
        m_rejilla->addWidget(Casilla(IDC_CON_VERIFICACION, "Entrenamiento con Verificación."), 5, 0, 1, 2);
        m_rejilla->addWidget(Casilla(IDC_POR_NEURONAS, "Etiquetado por neuronas"), 6, 0, 1, 2);
        m_rejilla->addWidget(Casilla(IDC_GUARDAR_VALORES, "Guardar valores"), 7, 0, 1, 2);
        FilaCampo(8, TextoEstatico(IDC_ROTULO_VERIFICACION), CampoTexto(IDC_FICHERO_VERIFICACION), 2);
        // This label's text is written to the dialog's control instead of to a QLabel, as the
        // other labels do, because the label has an identifier of its own.
        Dialogo().m_controles[IDC_ROTULO_VERIFICACION].texto = "Fichero de Verificación:";
        m_rejilla->addWidget(Boton(IDC_EXAMINAR_VERIFICACION, "Examinar"), 8, 3);
        m_rejilla->addLayout(BotonesAceptar(Boton(IDOK, "OK"), Boton(IDCANCEL, "Cancel")), 9, 0, 1, 4);
    }

private:
    // El rótulo a la izquierda de su campo, que es su compañero.
    void FilaCampo(int fila, QLabel* rotulo, QLineEdit* campo, int columnasCampo)
    {
        // With a buddy, a shortcut in the label moves the focus to the field.
        rotulo->setBuddy(campo);
        m_rejilla->addWidget(rotulo, fila, 0);
        m_rejilla->addWidget(campo, fila, 1, 1, columnasCampo);
    }

    QGridLayout* m_rejilla;
};

// Form that asks whether to resume or restart the training, with a new limit of epochs.
class CFormaContinuarReiniciar : public CFormaDialogo {
public:
    CFormaContinuarReiniciar(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
    {
        setWindowTitle("Continuar - Reiniciar");
        auto* columna = new QVBoxLayout(this);
        // Cada opción marca la suya y desmarca la otra a través del diálogo.
        auto* reiniciar = Opcion(IDC_REINICIAR, "Reiniciar Entrenamiento");
        auto* continuar = Opcion(IDC_CONTINUAR, "Continuar Entrenamiento");
        // Radio buttons with the same parent exclude each other in Qt by default. That is turned
        // off on both so that Qt does not change one by itself while the dialog is also setting
        // them.
        reiniciar->setAutoExclusive(false);
        continuar->setAutoExclusive(false);
        columna->addWidget(reiniciar);
        columna->addWidget(continuar);
        auto* limite = new QHBoxLayout;
        limite->addWidget(new QLabel("Nuevo Límite de Épocas:", this));
        limite->addWidget(CampoTexto(IDC_NUEVO_LIMITE, true));
        columna->addLayout(limite);
        QPushButton* ok = Boton(IDOK, "OK");
        QPushButton* cancelar = Boton(IDCANCEL, "Cancelar");
        ok->setDefault(false);
        // Cancel is the default button here, so pressing Enter does not start or restart anything
        // by accident.
        cancelar->setDefault(true);
        columna->addLayout(BotonesAceptar(ok, cancelar));
    }
};

// Form for the power filter: the exponent and the data file it applies to. The button row spans
// the three columns in use.
class CFormaExponente : public CFormaDialogo {
public:
    CFormaExponente(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
    {
        setWindowTitle("Exponente del filtro Potencia");
        auto* rejilla = new QGridLayout(this);
        rejilla->addWidget(new QLabel("Exponente:", this), 0, 0);
        rejilla->addWidget(CampoTexto(IDC_EXPONENTE, true), 0, 1);
        rejilla->addWidget(new QLabel("Fichero de datos", this), 1, 0);
        rejilla->addWidget(CampoTexto(IDC_FICHERO_DATOS), 1, 1);
        rejilla->addWidget(Boton(IDC_EXAMINAR_EXPONENTE, "Examinar..."), 1, 2);
        rejilla->addLayout(BotonesAceptar(Boton(IDOK, "OK"), Boton(IDCANCEL, "Cancel")), 2, 0, 1, 3);
    }
};

// General form for asking for one file. The prompt is a control with an identifier, not a fixed
// text, so the wording is not decided here.
class CFormaPeticionFichero : public CFormaDialogo {
public:
    CFormaPeticionFichero(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
    {
        setWindowTitle("Petición de Fichero");
        auto* rejilla = new QGridLayout(this);
        rejilla->addWidget(TextoEstatico(IDC_ROTULO_PETICION), 0, 0, 1, 2);
        rejilla->addWidget(CampoTexto(IDC_FICHERO_PETICION), 1, 0);
        rejilla->addWidget(Boton(IDC_EXAMINAR_PETICION, "Examinar"), 1, 1);
        rejilla->addLayout(BotonesAceptar(Boton(IDOK, "OK"), Boton(IDCANCEL, "Cancel")), 2, 0, 1, 2);
    }
};

// Read-only summary of a verification. Its values sit in static texts found by identifier, so the
// form has no fields to edit.
class CFormaVerificacion : public CFormaDialogo {
public:
    CFormaVerificacion(CDialogo& dialogo, QWidget* padre) : CFormaDialogo(dialogo, padre)
    {
        setWindowTitle("Verificación");
        auto* rejilla = new QGridLayout(this);
        // Adding a pair here adds a row; the order of the list is the order on screen.
        const std::pair<int, const char*> filas[] = {
            {IDC_VER_FICHERO_ENTRENAMIENTO, "Fichero de Entrenamiento:"},
            {IDC_VER_FICHERO_VERIFICACION, "Fichero de Verificación:"},
            {IDC_VER_FICHERO_ETIQUETADO, "Fichero de Etiquetado:"},
            {IDC_VER_MUESTRAS, "Nº de Muestras:"},
            {IDC_VER_ACIERTOS, "Aciertos:"},
        };
        int fila = 0;
        // fila ends as the number of rows, 5 with this list, and is reused below to put the
        // buttons right after them.
        for (const auto& [id, rotulo] : filas) {
            rejilla->addWidget(new QLabel(rotulo, this), fila, 0);
            rejilla->addWidget(TextoEstatico(id), fila, 1);
            ++fila;
        }
        // «Detalles» a la izquierda de la fila de OK: la matriz de confusión.
        auto* botones = BotonesAceptar(Boton(IDOK, "OK"), nullptr);
        // The cast is unchecked: this form must only be registered for the dialog identifier that
        // belongs to CVerificacionDlg.
        const auto& resultados = static_cast<const CVerificacionDlg&>(dialogo);
        // Position 0 is before the stretch, so this button stays at the left edge while OK remains
        // at the right.
        botones->insertWidget(0, BotonDetalles(this, resultados.m_matriz, CVerificacionDlg::LineaDeAciertos()));
        rejilla->addLayout(botones, fila, 0, 1, 2);
    }
};

// Forma must derive from CFormaDialogo and be constructible from a dialog and a parent. The lambda
// captures nothing, so it can be stored and called at any time after this function returns.
template <class Forma>
void Registrar(InterfazQt& interfaz, int idDialogo)
{
    interfaz.RegistrarForma(idDialogo, [](CDialogo& dialogo, QWidget* padre) {
        return std::make_unique<Forma>(dialogo, padre);
    });
}

} // namespace

// Each form must be paired with the identifier of the dialog whose controls it lays out. The
// compiler cannot check this, since all forms take a plain CDialogo.
void RegistrarFormasNodra(InterfazQt& interfaz)
{
    Registrar<CFormaDatosEntrenamiento>(interfaz, IDD_DATOS_ENTRENAMIENTO);
    Registrar<CFormaContinuarReiniciar>(interfaz, IDD_CONTINUAR_REINICIAR);
    Registrar<CFormaExponente>(interfaz, IDD_EXPONENTE);
    Registrar<CFormaPeticionFichero>(interfaz, IDD_PETICION_FICHERO);
    Registrar<CFormaVerificacion>(interfaz, IDD_VERIFICACION);
}

} // namespace redes::nodra

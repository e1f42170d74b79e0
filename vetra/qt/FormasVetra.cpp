/*
 * Builds the Qt forms for the four dialogs and registers each under its template id. A shared base
 * sets up a grid above a row of buttons, and each form adds its rows and then closes with the
 * buttons. The fields are tied to the dialog data by their control ids, so a form contains layout
 * but no logic of its own.
 */
#include "FormasVetra.h"

#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CDialogoMatrizConfusion.h"
#include "vetra/CResultadosVerificacionDlg.h"
#include "vetra/RecursosVetra.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace redes::vetra {

namespace {

constexpr int kAnchoFichero = 320; // píxeles mínimos de un campo de fichero

// Base de las cuatro formas: una rejilla de etiquetas y campos sobre la
// fila de botones. Los controles se crean en el orden del tabulador.
class CFormaVetra : public CFormaDialogo {
protected:
    // The column is created on `this` and becomes the layout of the window; the grid has no parent
    // until it is added to the column. Derived forms can therefore fill the grid straight away.
    CFormaVetra(CDialogo& dialogo, QWidget* padre, const QString& titulo)
        : CFormaDialogo(dialogo, padre), m_rejilla(new QGridLayout), m_columna(new QVBoxLayout(this))
    {
        setWindowTitle(titulo);
        m_columna->addLayout(m_rejilla);
        m_columna->addSpacing(6);
    }

    // OK y, salvo en los resultados, Cancel; tras los campos. `izquierda`,
    // si lo hay, va solo al otro lado de la fila.
    void AnadirBotones(bool conCancelar, QWidget* izquierda = nullptr)
    {
        // The stretch sits between the optional left widget and the standard buttons, pushing OK
        // and Cancel to the right even when there is nothing on the left.
        auto* botones = new QHBoxLayout;
        if (izquierda != nullptr)
            botones->addWidget(izquierda);
        botones->addStretch();
        botones->addWidget(Boton(IDOK, "OK"));
        if (conCancelar)
            botones->addWidget(Boton(IDCANCEL, "Cancel"));
        // Adding the row to the column hands its ownership to the layout. Call this after the
        // fields, or the buttons would come before them in the tab order.
        m_columna->addLayout(botones);
    }

    // Etiqueta, campo del fichero y su botón Examinar.
    void FilaFichero(const QString& etiqueta, int idCampo, int idExaminar)
    {
        // The row is read once, before anything is added, because adding the first widget makes
        // rowCount grow and the others would land further down. An empty QGridLayout already
        // reports one row, so the first field goes in row 1 and row 0 stays empty.
        const int fila = m_rejilla->rowCount();
        QLineEdit* campo = CampoTexto(idCampo);
        campo->setMinimumWidth(kAnchoFichero);
        m_rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
        m_rejilla->addWidget(campo, fila, 1);
        m_rejilla->addWidget(Boton(idExaminar, "Examinar..."), fila, 2);
    }

    // Etiqueta y campo numérico, alineado a la derecha.
    void FilaNumero(const QString& etiqueta, int idCampo)
    {
        const int fila = m_rejilla->rowCount();
        QLineEdit* campo = CampoTexto(idCampo, true);
        // The width is capped and the field aligned left so that a short number does not stretch
        // across the column, which the file fields make at least 320 pixels wide.
        campo->setMaximumWidth(110);
        m_rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
        m_rejilla->addWidget(campo, fila, 1, Qt::AlignLeft);
    }

    // Etiqueta y texto estático con el valor.
    void FilaResultado(const QString& etiqueta, int idTexto)
    {
        const int fila = m_rejilla->rowCount();
        m_rejilla->addWidget(new QLabel(etiqueta, this), fila, 0);
        m_rejilla->addWidget(TextoEstatico(idTexto), fila, 1);
    }

    // Open to derived forms, which place widgets that fit none of the row helpers, such as a
    // checkbox or a heading.
    QGridLayout* m_rejilla;

private:
    QVBoxLayout* m_columna;
};

class CFormaDatosEntrenamiento : public CFormaVetra {
public:
    CFormaDatosEntrenamiento(CDialogo& dialogo, QWidget* padre)
        : CFormaVetra(dialogo, padre, "Datos de entrenamiento")
    {
        FilaFichero("Fichero de entrenamiento:", IDC_FICHERO_ENTRENAMIENTO, IDC_EXAMINAR_ENTRENAMIENTO);
        FilaFichero("Fichero de verificación:", IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION);
        FilaNumero("Límite de epocas:", IDC_EPOCAS);
        FilaNumero("Número de unidades ocultas:", IDC_OCULTAS);
        FilaNumero("Factor de aprendizaje:", IDC_APRENDIZAJE);
        // Two file rows and three number rows occupy rows 1 to 5, so the checkbox falls in row 6,
        // under the fields and with no label of its own.
        m_rejilla->addWidget(Casilla(IDC_GUARDAR_VALORES, "Guardar valores"), m_rejilla->rowCount(), 1);
        AnadirBotones(true);
    }
};

class CFormaSalidaOculta : public CFormaVetra {
public:
    CFormaSalidaOculta(CDialogo& dialogo, QWidget* padre)
        : CFormaVetra(dialogo, padre, "Salida de la capa oculta")
    {
        FilaFichero("Fichero de Datos:", IDC_FICHERO_DATOS, IDC_EXAMINAR_DATOS);
        FilaFichero("Fichero de Salida:", IDC_FICHERO_SALIDA, IDC_EXAMINAR_SALIDA);
        AnadirBotones(true);
    }
};

class CFormaPeticionFichero : public CFormaVetra {
public:
    CFormaPeticionFichero(CDialogo& dialogo, QWidget* padre)
        : CFormaVetra(dialogo, padre, "Verificación")
    {
        FilaFichero("Datos de verificación:", IDC_FICHERO_PETICION, IDC_EXAMINAR_PETICION);
        AnadirBotones(true);
    }
};

class CFormaResultadosVerificacion : public CFormaVetra {
public:
    CFormaResultadosVerificacion(CDialogo& dialogo, QWidget* padre)
        : CFormaVetra(dialogo, padre, "Resultados de la verificación")
    {
        // The file line takes row 0 across both columns. The grid then still counts one row, so
        // the next result goes in row 1.
        m_rejilla->addWidget(TextoEstatico(IDC_RESULTADO_FICHERO), 0, 0, 1, 2);
        FilaResultado("Número de muestras:", IDC_RESULTADO_MUESTRAS);
        FilaResultado("Error máximo:", IDC_RESULTADO_ERROR_MAXIMO);
        FilaResultado("Error total:", IDC_RESULTADO_ERROR_TOTAL);
        FilaResultado("Aciertos:", IDC_RESULTADO_ACIERTOS);
        // Valid because this form is registered only for the results dialog. The matrix is handed
        // over while the form is being built, so it must be filled in before DoModal, as
        // OnVerificar does.
        const auto& resultados = static_cast<const CResultadosVerificacionDlg&>(dialogo);
        AnadirBotones(false,
                      BotonDetalles(this, resultados.m_matriz, CResultadosVerificacionDlg::LineaDeAciertos()));
        setMinimumWidth(360);
    }
};

// The lambda captures nothing: the form type is fixed by the template argument. The compiler
// cannot check that it suits the id, so a wrong pair would only show up when the dialog opens.
template <typename Forma> void Registrar(InterfazQt& interfaz, int idPlantilla)
{
    interfaz.RegistrarForma(idPlantilla, [](CDialogo& dialogo, QWidget* padre) -> std::unique_ptr<CFormaDialogo> {
        return std::make_unique<Forma>(dialogo, padre);
    });
}

} // namespace

// Each dialog template needs its line here, paired with the form that creates its controls.
void RegistrarFormasVetra(InterfazQt& interfaz)
{
    Registrar<CFormaDatosEntrenamiento>(interfaz, IDD_DATOS_ENTRENAMIENTO);
    Registrar<CFormaSalidaOculta>(interfaz, IDD_SALIDA_OCULTA);
    Registrar<CFormaPeticionFichero>(interfaz, IDD_PETICION_FICHERO);
    Registrar<CFormaResultadosVerificacion>(interfaz, IDD_RESULTADOS_VERIFICACION);
}

} // namespace redes::vetra

// Las formas de los diálogos de nodra: los textos del diálogo de mapa nuevo,
// controles dependientes que aparecen y desaparecen con las casillas, y
// valores recordados que vuelven en el siguiente diálogo.

#include "AutomataModal.h"
#include "DetallesMatriz.h"

#include "nodra/CDatosEntrenamientoDlg.h"
#include "nodra/CVerificacionDlg.h"
#include "nodra/IdentificadoresNodra.h"
#include "nodra/qt/FormasNodra.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "soporte/Soporte.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace redes::nodra {

namespace {

class DialogosNodra : public ::testing::Test {
protected:
    // The forms must be registered before a dialog opens. The cast is unchecked, so the test
    // program has to be running with the Qt interface.
    void SetUp() override { RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual())); }

    AutomataModal automata;
};

struct Visibles {
    bool porNeuronas, rotulo, campo, examinar;
    bool operator==(const Visibles&) const = default;
};

// Must be called while the dialog is open: isVisible is false for a control whose window is not
// shown, whatever its own state.
Visibles Dependientes(const CFormaDialogo& forma)
{
    return {forma.Control(IDC_POR_NEURONAS)->isVisible(), forma.Control(IDC_ROTULO_VERIFICACION)->isVisible(),
            forma.Control(IDC_FICHERO_VERIFICACION)->isVisible(), forma.Control(IDC_EXAMINAR_VERIFICACION)->isVisible()};
}

void Escribir(CFormaDialogo& forma, int id, const std::string& texto)
{
    // The cast is unchecked, so the id must be that of a text field.
    static_cast<QLineEdit*>(forma.Control(id))->setText(QString::fromStdString(texto));
}

void Pulsar(CFormaDialogo& forma, int id)
{
    // Control returns a plain QWidget, so click is called by name through the meta-object. This
    // works for check boxes and push buttons alike, and goes through the same signals as a real
    // click.
    forma.Control(id)->metaObject()->invokeMethod(forma.Control(id), "click");
}

// El texto que acompaña a cada control: el rótulo del que es compañero un
// campo, el suyo propio una casilla o un botón.
QString TextoJunto(const CFormaDialogo& forma, int id)
{
    QWidget* control = forma.Control(id);
    if (auto* boton = qobject_cast<QAbstractButton*>(control))
        return boton->text();
    // A text field has no caption of its own; the label that names it is the one that has it as
    // its buddy.
    for (QLabel* rotulo : forma.findChildren<QLabel*>())
        if (rotulo->buddy() == control)
            return rotulo->text();
    return "(sin rótulo)";
}

TEST_F(DialogosNodra, TextosDelDialogoDeMapaNuevo)
{
    const std::pair<int, QString> esperados[] = {
        {IDC_COLUMNAS, "Nº Columnas NODRA:"},
        {IDC_FICHERO_DATOS, "Fichero de Datos:"},
        {IDC_FILAS, "Número Filas NODRA:"},
        {IDC_MAX_EPOCAS, "Nº Máximo de Épocas:"},
        {IDC_CON_ETIQUETADO, "Entrenamiento con Etiquetado."},
        {IDC_CON_VERIFICACION, "Entrenamiento con Verificación."},
        {IDC_POR_NEURONAS, "Etiquetado por neuronas"},
        {IDC_GUARDAR_VALORES, "Guardar valores"},
        {IDC_FICHERO_VERIFICACION, "Fichero de Verificación:"},
        {IDC_EXAMINAR_DATOS, "Examinar"},
        {IDC_EXAMINAR_VERIFICACION, "Examinar"},
        {IDOK, "OK"},
        {IDCANCEL, "Cancel"},
    };
    QString titulo;
    std::vector<QString> vistos;
    // DoModal blocks until the dialog closes, so what has to happen inside is queued beforehand.
    // The texts are gathered there and compared afterwards, once the form is gone.
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        titulo = forma.windowTitle();
        for (const auto& [id, texto] : esperados)
            vistos.push_back(TextoJunto(forma, id));
        // Without this the dialog would stay open and DoModal would not return.
        Pulsar(forma, IDCANCEL);
    });
    CDatosEntrenamientoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(titulo, "Datos Entrenamiento NODRA");
    // Checked first because both lists are then walked with the same index.
    ASSERT_EQ(vistos.size(), std::size(esperados));
    for (std::size_t i = 0; i < vistos.size(); ++i)
        EXPECT_EQ(vistos[i], esperados[i].second) << "control " << esperados[i].first;
}

TEST_F(DialogosNodra, ControlesDependientesYValoresRecordados)
{
    const std::string datos = DatoCompartido("iris-entrenamiento.txt");
    const std::string verificacion = DatoCompartido("iris-verificacion.txt");
    std::vector<Visibles> vistos;
    QString titulo;
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        titulo = forma.windowTitle();
        // The first dialog has to show the built-in values, 5, 8 and 60, before anything has been
        // remembered.
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_FILAS))->text(), "5");
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_COLUMNAS))->text(), "8");
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_MAX_EPOCAS))->text(), "60");
        vistos.push_back(Dependientes(forma));
        // Labelling is switched on and off by itself first: only the by-neurons box follows it.
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_VERIFICACION);
        vistos.push_back(Dependientes(forma));
        // Two clicks leave labelling off again, now with verification on, so the by-neurons box
        // must stay visible for the other reason.
        Pulsar(forma, IDC_CON_ETIQUETADO);
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma)); // sin etiquetado sigue por la verificación
        Escribir(forma, IDC_FICHERO_DATOS, datos);
        Escribir(forma, IDC_FILAS, "10");
        Escribir(forma, IDC_FICHERO_VERIFICACION, verificacion);
        // Accepting with this box ticked is what makes the values come back in the next dialog.
        Pulsar(forma, IDC_GUARDAR_VALORES);
        Pulsar(forma, IDOK);
    });
    {
        CDatosEntrenamientoDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_EQ(titulo, "Datos Entrenamiento NODRA");
    // One row per recorded moment: at the start, labelling on, labelling off, verification on, and
    // verification still on after labelling was toggled twice.
    const std::vector<Visibles> esperados = {
        {false, false, false, false}, {true, false, false, false}, {false, false, false, false},
        {true, true, true, true},     {true, true, true, true}};
    EXPECT_EQ(vistos, esperados);

    // El siguiente diálogo vuelve con lo guardado y sus controles a la vista;
    // cancelarlo no cambia lo recordado.
    for (int vez = 0; vez < 2; ++vez) {
        automata.Encolar([&](QWidget* modal) {
            auto& forma = *static_cast<CFormaDialogo*>(modal);
            EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_FILAS))->text(), "10");
            EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_FICHERO_DATOS))->text().toStdString(), datos);
            EXPECT_TRUE(static_cast<QCheckBox*>(forma.Control(IDC_CON_VERIFICACION))->isChecked());
            // The save box itself is not remembered, so keeping new values takes a fresh tick each
            // time.
            EXPECT_FALSE(static_cast<QCheckBox*>(forma.Control(IDC_GUARDAR_VALORES))->isChecked());
            EXPECT_EQ(Dependientes(forma), (Visibles{true, true, true, true}));
            Escribir(forma, IDC_FILAS, "3");
            Pulsar(forma, IDCANCEL);
        });
        CDatosEntrenamientoDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // Checks made inside a queued function count only if it ran, so none may be left over.
    EXPECT_EQ(automata.Pendientes(), 0u);
}

TEST_F(DialogosNodra, UnCampoRechazadoDejaElDialogoAbiertoConElFoco)
{
    bool focoEnFilas = false;
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        Escribir(forma, IDC_FICHERO_DATOS, DatoCompartido("iris-entrenamiento.txt"));
        // The first value above the accepted range of 1 to 200, with a valid data file so that the
        // rows are the only thing to reject.
        Escribir(forma, IDC_FILAS, "201");
        Pulsar(forma, IDOK);
    });
    // The warning is a modal window of its own, so the queue needs three steps in this order: fill
    // in and accept, dismiss the warning, and look at the dialog again.
    automata.Encolar(automata.AceptarMensaje());
    // Tras el mensaje el diálogo sigue abierto, con el foco en las filas.
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        // Taken before cancelling, since the form cannot be asked once it has closed.
        focoEnFilas = forma.focusWidget() == forma.Control(IDC_FILAS);
        Pulsar(forma, IDCANCEL);
    });
    CDatosEntrenamientoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(focoEnFilas);
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 200.");
}

// «Detalles» abre la matriz que lleva el diálogo de resultados, con su
// columna «sin etiqueta» y la línea de aciertos de nodra.
TEST_F(DialogosNodra, DetallesEnseñaLaMatrizDeLosResultados)
{
    CVerificacionDlg resultados;
    // Two classes plus the column for samples without a label, which takes index 2, just after the
    // last class.
    resultados.m_matriz = CMatrizConfusion(2, true);
    // Class 0 is hit once and left without a label once; class 1 is hit once and taken for 0 once.
    // That gives the rows 1, 0, 1 and 1, 1, 0, with 2 hits out of 4.
    for (const auto& [deseada, obtenida] : {std::pair{0u, 0u}, {0u, 2u}, {1u, 1u}, {1u, 0u}})
        resultados.m_matriz.Anotar(deseada, obtenida);
    VistaMatriz vista;
    // The steps that open the matrix and copy it into vista are queued before DoModal, and vista
    // is read only after it returns.
    EncolarDetalles(automata, vista);
    EXPECT_EQ(resultados.DoModal(), IDOK);
    EXPECT_EQ(vista.columnas, (QStringList{"0", "1", "sin etiqueta"}));
    EXPECT_EQ(vista.cuentas, (std::vector<QStringList>{{"1", "0", "1"}, {"1", "1", "0"}}));
    EXPECT_EQ(vista.aciertos, "Aciertos: 50.000000%");
    EXPECT_EQ(automata.Pendientes(), 0u);
}

} // namespace

} // namespace redes::nodra

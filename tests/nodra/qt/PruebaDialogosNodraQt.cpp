// Las formas de los diálogos de nodra: controles dependientes del diálogo de
// mapa nuevo que aparecen y desaparecen con las casillas, y valores
// recordados que vuelven en el siguiente diálogo.

#include "AutomataModal.h"

#include "nodra/CDatosEntrenamientoDlg.h"
#include "nodra/IdentificadoresNodra.h"
#include "nodra/qt/FormasNodra.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "plataforma/qt/InterfazQt.h"
#include "soporte/Soporte.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DialogosNodra : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistrarFormasNodra(static_cast<InterfazQt&>(InterfazActual()));
        CDatosEntrenamientoDlg::OlvidarValoresRecordados();
    }
    void TearDown() override { CDatosEntrenamientoDlg::OlvidarValoresRecordados(); }

    AutomataModal automata;
};

struct Visibles {
    bool porNeuronas, rotulo, campo, examinar;
    bool operator==(const Visibles&) const = default;
};

Visibles Dependientes(const CFormaDialogo& forma)
{
    return {forma.Control(IDC_POR_NEURONAS)->isVisible(), forma.Control(IDC_ROTULO_VERIFICACION)->isVisible(),
            forma.Control(IDC_FICHERO_VERIFICACION)->isVisible(), forma.Control(IDC_EXAMINAR_VERIFICACION)->isVisible()};
}

void Escribir(CFormaDialogo& forma, int id, const std::string& texto)
{
    static_cast<QLineEdit*>(forma.Control(id))->setText(QString::fromStdString(texto));
}

void Pulsar(CFormaDialogo& forma, int id)
{
    forma.Control(id)->metaObject()->invokeMethod(forma.Control(id), "click");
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
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_FILAS))->text(), "5");
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_COLUMNAS))->text(), "8");
        EXPECT_EQ(static_cast<QLineEdit*>(forma.Control(IDC_MAX_EPOCAS))->text(), "60");
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_VERIFICACION);
        vistos.push_back(Dependientes(forma));
        Pulsar(forma, IDC_CON_ETIQUETADO);
        Pulsar(forma, IDC_CON_ETIQUETADO);
        vistos.push_back(Dependientes(forma)); // sin etiquetado sigue por la verificación
        Escribir(forma, IDC_FICHERO_DATOS, datos);
        Escribir(forma, IDC_FILAS, "10");
        Escribir(forma, IDC_FICHERO_VERIFICACION, verificacion);
        Pulsar(forma, IDC_GUARDAR_VALORES);
        Pulsar(forma, IDOK);
    });
    {
        CDatosEntrenamientoDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_EQ(titulo, "Datos Entrenamiento NODRA");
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
            EXPECT_FALSE(static_cast<QCheckBox*>(forma.Control(IDC_GUARDAR_VALORES))->isChecked());
            EXPECT_EQ(Dependientes(forma), (Visibles{true, true, true, true}));
            Escribir(forma, IDC_FILAS, "3");
            Pulsar(forma, IDCANCEL);
        });
        CDatosEntrenamientoDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(automata.Pendientes(), 0u);
}

TEST_F(DialogosNodra, UnCampoRechazadoDejaElDialogoAbiertoConElFoco)
{
    bool focoEnFilas = false;
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        Escribir(forma, IDC_FICHERO_DATOS, DatoCompartido("iris-entrenamiento.txt"));
        Escribir(forma, IDC_FILAS, "201");
        Pulsar(forma, IDOK);
    });
    automata.Encolar(automata.AceptarMensaje());
    // Tras el mensaje el diálogo sigue abierto, con el foco en las filas.
    automata.Encolar([&](QWidget* modal) {
        auto& forma = *static_cast<CFormaDialogo*>(modal);
        focoEnFilas = forma.focusWidget() == forma.Control(IDC_FILAS);
        Pulsar(forma, IDCANCEL);
    });
    CDatosEntrenamientoDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(focoEnFilas);
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 200.");
}

} // namespace

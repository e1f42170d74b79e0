// Diálogos de nodra: valores iniciales y recordados, controles que se
// muestran y ocultan, rangos y botones de opción.

#include "SoporteNodra.h"

#include "nodra/CContinuarReiniciarDlg.h"
#include "nodra/CDatosEntrenamientoDlg.h"
#include "nodra/CExponenteDlg.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

namespace redes::nodra {

namespace {

// Drives the three dialogs through their control table and checks the texts, marks, visibility and
// results they leave there. A test either queues an answer in the shared interfaz and then calls
// DoModal, or calls OnInitDialog, OnComando and OnOK by hand. The answer must be queued first,
// because a dialog with none left ends as cancelled, which is also how a rejected OK shows up
// here. SetUp writes a data file and a verification file, both with 2 inputs and 2 outputs per
// sample.
class DialogosNodra : public PruebaNodra {
protected:
    void SetUp() override
    {
        PruebaNodra::SetUp();
        datos = carpeta.Ruta("datos.txt");
        verificacion = carpeta.Ruta("verif.txt");
        EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}}, {{1, 0}, {0, 1}}));
        EscribirFichero(verificacion, FicheroDatos({{1, 2}}, {{1, 0}}));
    }
    std::string datos;
    std::string verificacion;
};

bool Visible(CDialogo& dlg, int id)
{
    return dlg.m_controles[id].visible;
}

TEST_F(DialogosNodra, PrimerDialogoConLosValoresIniciales)
{
    CDatosEntrenamientoDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_controles[IDC_FILAS].texto, "5");
    EXPECT_EQ(dlg.m_controles[IDC_COLUMNAS].texto, "8");
    EXPECT_EQ(dlg.m_controles[IDC_MAX_EPOCAS].texto, "60");
    EXPECT_EQ(dlg.m_controles[IDC_FICHERO_DATOS].texto, "");
    for (int id : {IDC_CON_ETIQUETADO, IDC_CON_VERIFICACION, IDC_POR_NEURONAS, IDC_GUARDAR_VALORES})
        EXPECT_EQ(dlg.m_controles[id].marca, 0) << id;
    // The per-neuron box is in both lists: it starts unmarked and also hidden, since neither box
    // that reveals it is marked.
    for (int id : {IDC_POR_NEURONAS, IDC_ROTULO_VERIFICACION, IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION})
        EXPECT_FALSE(Visible(dlg, id)) << id;
}

TEST_F(DialogosNodra, GuardarValoresLosRecuerdaYCancelarNo)
{
    {
        CDatosEntrenamientoDlg dlg;
        interfaz.EncolarDialogo(ResponderCampos(
            {{IDC_FILAS, "10"}, {IDC_FICHERO_DATOS, datos}, {IDC_FICHERO_VERIFICACION, verificacion}},
            {{IDC_CON_VERIFICACION, 1}, {IDC_GUARDAR_VALORES, 1}}));
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
    {
        CDatosEntrenamientoDlg dlg;
        // Only the rows are given, so the data file has to come from what the first dialog saved.
        interfaz.EncolarDialogo(ResponderCampos({{IDC_FILAS, "20"}}));
        dlg.DoModal(); // aceptado sin "Guardar valores": no cambia lo recordado
    }
    {
        CDatosEntrenamientoDlg dlg;
        dlg.m_controles[IDC_GUARDAR_VALORES].marca = 1;
        interfaz.EncolarDialogo(ResponderBoton(IDCANCEL));
        dlg.DoModal();
    }
    {
        // Un OK rechazado con la casilla marcada, y luego Cancelar.
        CDatosEntrenamientoDlg dlg;
        // The remembered verification box is still marked, so clearing its path makes OK fail. The
        // 30 rows must not be kept, although the save box was marked at that moment.
        interfaz.EncolarDialogo(ResponderCampos({{IDC_FILAS, "30"}, {IDC_FICHERO_VERIFICACION, ""}},
                                                {{IDC_GUARDAR_VALORES, 1}}));
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    CDatosEntrenamientoDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_controles[IDC_FILAS].texto, "10");
    EXPECT_EQ(dlg.m_controles[IDC_CON_VERIFICACION].marca, 1);
    EXPECT_EQ(dlg.m_controles[IDC_FICHERO_VERIFICACION].texto, verificacion);
    // The save box is not remembered itself, although the first dialog was accepted with it
    // marked.
    EXPECT_EQ(dlg.m_controles[IDC_GUARDAR_VALORES].marca, 0);
    for (int id : {IDC_POR_NEURONAS, IDC_ROTULO_VERIFICACION, IDC_FICHERO_VERIFICACION, IDC_EXAMINAR_VERIFICACION})
        EXPECT_TRUE(Visible(dlg, id)) << id;
}

TEST_F(DialogosNodra, LasCasillasMuestranYOcultanSusControles)
{
    CDatosEntrenamientoDlg dlg;
    dlg.OnInitDialog();
    // Imitates a click: the mark flips first (1 - 0 = 1, 1 - 1 = 0), so OnComando already sees the
    // new state.
    auto pulsar = [&](int id) {
        dlg.m_controles[id].marca = 1 - dlg.m_controles[id].marca;
        dlg.OnComando(id);
    };
    // The clicks go through labelling only, both, verification only and none. Either box keeps the
    // per-neuron control visible, while the verification path depends on its own box alone.
    pulsar(IDC_CON_ETIQUETADO);
    EXPECT_TRUE(Visible(dlg, IDC_POR_NEURONAS));
    EXPECT_FALSE(Visible(dlg, IDC_FICHERO_VERIFICACION));
    pulsar(IDC_CON_VERIFICACION);
    EXPECT_TRUE(Visible(dlg, IDC_FICHERO_VERIFICACION));
    pulsar(IDC_CON_ETIQUETADO);
    EXPECT_TRUE(Visible(dlg, IDC_POR_NEURONAS)); // sigue la verificación
    pulsar(IDC_CON_VERIFICACION);
    EXPECT_FALSE(Visible(dlg, IDC_POR_NEURONAS));
    EXPECT_FALSE(Visible(dlg, IDC_ROTULO_VERIFICACION));
    EXPECT_FALSE(Visible(dlg, IDC_EXAMINAR_VERIFICACION));
}

TEST_F(DialogosNodra, RangosYComprobacionesEnSuOrden)
{
    struct Caso {
        std::map<int, std::string> campos;
        std::map<int, int> marcas;
        std::string mensaje; // vacío: aceptado
    };
    // The limits are tried from both sides where it matters: 0 and 201 for rows, 400 and 401 for
    // epochs. The case with two errors fixes the order, since a bad column count is reported
    // before the empty file.
    const Caso casos[] = {
        {{{IDC_FILAS, "0"}}, {}, "Introduzca un número entero entre 1 y 200."},
        {{{IDC_FILAS, "201"}}, {}, "Introduzca un número entero entre 1 y 200."},
        {{{IDC_MAX_EPOCAS, "401"}}, {}, "Introduzca un número entero entre 1 y 400."},
        {{{IDC_MAX_EPOCAS, "400"}}, {}, ""},
        {{{IDC_COLUMNAS, "x"}, {IDC_FICHERO_DATOS, ""}}, {}, "Introduzca un número entero positivo."},
        {{{IDC_FICHERO_DATOS, ""}}, {}, "No ha introducido un fichero"},
        {{{IDC_FICHERO_DATOS, "/no/existe.txt"}}, {}, "No se ha podido abrir el fichero o fichero inexistente"},
        {{}, {{IDC_CON_VERIFICACION, 1}}, "No ha introducido un fichero"},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        CDatosEntrenamientoDlg dlg;
        // Starts from a valid data file so that a case fails only through what it overrides; an
        // empty string in the case also replaces it.
        std::map<int, std::string> campos = {{IDC_FICHERO_DATOS, datos}};
        for (const auto& [id, texto] : caso.campos)
            campos[id] = texto;
        interfaz.EncolarDialogo(ResponderCampos(campos, caso.marcas));
        const int resultado = dlg.DoModal();
        EXPECT_EQ(resultado, caso.mensaje.empty() ? IDOK : IDCANCEL) << caso.mensaje;
        if (!caso.mensaje.empty()) {
            // Comparing the whole list proves that checking stops at the first error, with one
            // message.
            EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje});
        }
    }
}

TEST_F(DialogosNodra, ExponenteCeroRechazado)
{
    CExponenteDlg dlg;
    // The exponent is left out of the answer, so the value being rejected is the one the dialog
    // starts with.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_FICHERO_DATOS, datos}}));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Introduzca un número entero entre 1 y 100."});
}

TEST_F(DialogosNodra, ContinuarReiniciarUnaSolaOpcion)
{
    CContinuarReiniciarDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_controles[IDC_REINICIAR].marca, 0);
    EXPECT_EQ(dlg.m_controles[IDC_CONTINUAR].marca, 0);
    dlg.OnComando(IDC_REINICIAR);
    // Choosing the second option must clear the first, as the two members read after OnOK confirm.
    dlg.OnComando(IDC_CONTINUAR);
    dlg.m_controles[IDC_NUEVO_LIMITE].texto = "80";
    ASSERT_TRUE(dlg.OnOK());
    EXPECT_FALSE(dlg.m_reiniciar);
    EXPECT_TRUE(dlg.m_continuar);
    EXPECT_EQ(dlg.m_nuevoLimite, 80u);
}

} // namespace

} // namespace redes::nodra

// Las copias de recuperación en la ventana principal: Archivo >
// Preferencias cambia el intervalo de las copias, lo guarda en la
// configuración y lo lleva a las copias, también en el arranque siguiente;
// al arrancar, las copias recuperadas se abren en marcos con el título
// marcado hasta que se guardan; sin copias, el arranque y las preferencias
// dicen por qué; y el arranque las ofrece con la ventana ya en pantalla.

#include "AutomataModal.h"
#include "ProgramaFicticio.h"
#include "VentanaBajoPrueba.h"

#include "plataforma/Mensajes.h"
#include "shell/CopiasRecuperacion.h"
#include "shell/Preferencias.h"
#include "shell/RecuperacionInicio.h"
#include "shell/qt/AlSalirEnPantalla.h"
#include "shell/qt/CMarcoHijo.h"
#include "soporte/InstanciaMuerta.h"
#include "soporte/Soporte.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QWindow>

#include <gtest/gtest.h>

namespace redes {

namespace {

class RecuperacionVentana : public ::testing::Test {
protected:
    void SetUp() override { QSettings("Local AppWizard-Generated Applications", "ficticio").clear(); }
    void TearDown() override { CerrarVentana(ventana, automata); }

    // Un arranque: su instancia de copias y la ventana con ellas.
    void Arrancar()
    {
        ventana.reset();
        copias = std::make_unique<CCopiasRecuperacion>(estado, descripcion.extension, kIntervaloRecuperacion);
        ventana = std::make_unique<CVentanaPrincipal>(descripcion, copias.get());
        RegistrarFormas(static_cast<InterfazQt&>(InterfazActual()), descripcion, ventana->Icono());
        ventana->show();
    }

    void DejarCopia(const std::string& titulo, const std::string& ruta, std::uint32_t epoca)
    {
        DejarCopiaMuertaDe<CDocumentoPrueba>(estado, descripcion.extension, titulo, ruta, epoca);
    }

    CarpetaTemporal carpeta;
    std::string estado = carpeta.Ruta("estado");
    DescripcionPrograma descripcion = DescripcionFicticia(carpeta.Ruta("ayuda"));
    AutomataModal automata;
    std::unique_ptr<CCopiasRecuperacion> copias;
    std::unique_ptr<CVentanaPrincipal> ventana;
};

// Forma de las preferencias: escribe los minutos y pulsa Aceptar.
AutomataModal::Respuesta EscribirMinutos(const QString& minutos)
{
    return [minutos](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        static_cast<QLineEdit*>(forma->Control(IDC_MINUTOS_RECUPERACION))->setText(minutos);
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    };
}

TEST_F(RecuperacionVentana, PreferenciasGuardaElIntervaloYLoLlevaALasCopias)
{
    Arrancar();
    QMenu* archivo = ventana->menuBar()->actions().front()->menu();
    emit archivo->aboutToShow();
    QStringList entradas;
    for (QAction* accion : archivo->actions())
        entradas << (accion->isSeparator() ? "-" : accion->text());
    EXPECT_EQ(entradas.mid(entradas.size() - 4), (QStringList{"-", "Pr&eferencias...", "-", "&Salir"}));
    EXPECT_FALSE(ventana->Accion(ID_PREFERENCIAS)->statusTip().isEmpty());

    automata.Encolar([this](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        auto* carpetaCopias = static_cast<QLineEdit*>(forma->Control(IDC_CARPETA_RECUPERACION));
        EXPECT_EQ(carpetaCopias->text().toStdString(), estado);
        EXPECT_TRUE(carpetaCopias->isReadOnly());
        EXPECT_EQ(static_cast<QLineEdit*>(forma->Control(IDC_MINUTOS_RECUPERACION))->text(), "5");
        EXPECT_EQ(forma->Control(IDC_COPIAS_DESACTIVADAS), nullptr); // con copias, sin aviso
        EscribirMinutos("0")(modal);
    });
    automata.Encolar(automata.AceptarMensaje());
    automata.Encolar(EscribirMinutos("2"));
    ASSERT_TRUE(ventana->EjecutarComando(ID_PREFERENCIAS));
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto, "Introduzca un número entero entre 1 y 1440.");
    EXPECT_EQ(copias->Intervalo(), std::chrono::minutes(2));
    EXPECT_EQ(QSettings("Local AppWizard-Generated Applications", "ficticio").value("Preferencias/MinutosRecuperacion"),
              2);

    // Cancelar no cambia nada; el arranque siguiente lee lo guardado.
    automata.Encolar([](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        static_cast<QLineEdit*>(forma->Control(IDC_MINUTOS_RECUPERACION))->setText("9");
        static_cast<QPushButton*>(forma->Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_PREFERENCIAS));
    Arrancar();
    EXPECT_EQ(copias->Intervalo(), std::chrono::minutes(2));
}

TEST_F(RecuperacionVentana, LaRecuperadaSeAbreModificadaConElTituloMarcadoHastaGuardarla)
{
    const std::string ruta = carpeta.Ruta("red.fict");
    DejarCopia("red.fict", ruta, 3);
    DejarCopia("Ficticio 2", "", 6);
    Arrancar();
    // Descartar en una fila no toca la otra.
    automata.Encolar([](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        for (std::size_t i = 0; i < 2; ++i) {
            const QString texto = static_cast<QLabel*>(forma->Control(CRecuperacionDlg::IdTexto(i)))->text();
            if (texto.startsWith("Ficticio 2 — época 6 — "))
                static_cast<QRadioButton*>(forma->Control(CRecuperacionDlg::IdDescartar(i)))->click();
            else
                EXPECT_TRUE(texto.startsWith("red.fict — época 3 — ")) << texto.toStdString();
        }
        for (std::size_t i = 0; i < 2; ++i) {
            const bool recuperar = static_cast<QRadioButton*>(forma->Control(CRecuperacionDlg::IdRecuperar(i)))->isChecked();
            const bool descartar = static_cast<QRadioButton*>(forma->Control(CRecuperacionDlg::IdDescartar(i)))->isChecked();
            EXPECT_NE(recuperar, descartar) << i;
        }
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    ventana->RecuperarCopias();
    // La búsqueda va en otro hilo: la ventana vuelve a su bucle sin esperarla.
    EXPECT_EQ(automata.Pendientes(), 1u);
    EXPECT_TRUE(ventana->Marcos().empty());
    ASSERT_TRUE(AtenderHasta([&] { return !ventana->BuscandoCopias(); }));

    ASSERT_EQ(ventana->Marcos().size(), 1u);
    CMarcoHijo* marco = ventana->Marcos().front();
    EXPECT_EQ(marco->Documento().GetPathName(), ruta);
    EXPECT_EQ(marco->Documento().EpocaActual(), 3u);
    EXPECT_TRUE(marco->Documento().IsModified());
    EXPECT_EQ(marco->Documento().DestinoCopias(), copias.get());
    EXPECT_EQ(marco->windowTitle(), "red.fict (recuperado, sin guardar)");
    EXPECT_EQ(ventana->windowTitle(), "Programa Ficticio - red.fict (recuperado, sin guardar)");
    EXPECT_TRUE(copias->Recuperables().empty()) << "la descartada sigue";

    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_GUARDAR));
    EXPECT_TRUE(std::filesystem::exists(ruta));
    EXPECT_EQ(marco->windowTitle(), "red.fict");
    // Ni tras entrenar otra vez vuelve la marca: ya no es sólo la copia.
    marco->Documento().SetModifiedFlag(true);
    ventana->ActualizarComandos();
    EXPECT_EQ(marco->windowTitle(), "red.fict");
}

// La carpeta de estado es un enlace: al arrancar, un mensaje dice que no
// hay copias y por qué, y las preferencias lo siguen diciendo.
TEST_F(RecuperacionVentana, SinCopiasLoDicenElArranqueYLasPreferencias)
{
    std::filesystem::create_directory(carpeta.Ruta("otra"));
    std::filesystem::create_directory_symlink(carpeta.Ruta("otra"), estado);
    Arrancar();
    ASSERT_FALSE(copias->Activas());
    automata.Encolar(automata.AceptarMensaje());
    ventana->RecuperarCopias();
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_EQ(automata.mensajes[0].texto.toStdString(), copias->PorQueInactivas());
    EXPECT_NE(automata.mensajes[0].texto.indexOf("es un enlace simbólico"), -1) << automata.mensajes[0].texto.toStdString();

    automata.Encolar([this](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        auto* aviso = dynamic_cast<QLabel*>(forma->Control(IDC_COPIAS_DESACTIVADAS));
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->text().toStdString(), copias->PorQueInactivas());
        EXPECT_TRUE(aviso->isVisible());
        static_cast<QPushButton*>(forma->Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_PREFERENCIAS));
    EXPECT_EQ(automata.mensajes.size(), 1u);
}

// Lo que espera a la ventana en pantalla no se hace antes de mostrarla, y
// sí en cuanto está expuesta, una sola vez.
TEST(AlSalirEnPantalla, EsperaAQueLaVentanaEsteExpuesta)
{
    QWidget ventana;
    ventana.resize(200, 100);
    int veces = 0;
    bool expuesta = false;
    AlSalirEnPantalla(ventana, [&] {
        ++veces;
        expuesta = ventana.windowHandle()->isExposed();
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(veces, 0);
    ventana.show();
    ASSERT_TRUE(AtenderHasta([&] { return veces > 0; }));
    EXPECT_TRUE(expuesta);
    ventana.hide();
    ventana.show();
    ASSERT_TRUE(AtenderHasta([&] { return ventana.windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(veces, 1);
}

} // namespace

} // namespace redes

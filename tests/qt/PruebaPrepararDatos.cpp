// Archivo > Preparar datos...: el diálogo enseña el formato y las columnas de
// la tabla, escribe los mismos ficheros que la orden preparar del modo por
// lotes con las mismas opciones, no escribe nada ante un error, y desde el
// menú ofrece crear una red con los ficheros escritos.

#include "AutomataModal.h"
#include "ProgramaFicticio.h"
#include "VentanaBajoPrueba.h"

#include "shell/FicherosPropuestos.h"
#include "shell/qt/CDialogoPreparar.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace redes {

namespace {

// Punto y coma, coma decimal y cabecera; un identificador que sobra, un
// peso que puede ser objetivo, la especie en texto y una fila sin ancho.
std::string TablaFlores()
{
    std::string texto = "id;largo;ancho;peso;especie\r\n";
    const char* especies[] = {"roja", "azul", "verde"};
    // Eight rows per species, with ids 100 to 123. In largo the decimal digit repeats i, so it
    // runs from 0,0 to 27,7 (k = 2, i = 7); ancho runs from 0 to 9 (2 * 3 + 3). The statistics
    // expected in the first test come from these formulas, so changing one means working them out
    // again.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 8; ++i)
            texto += std::to_string(100 + 8 * k + i) + ";" + std::to_string(10 * k + i) + "," +
                     std::to_string(i) + ";" + std::to_string(k * 3 + i % 4) + ";" + std::to_string(50 - i) + ";" +
                     especies[k] + "\r\n";
    // The empty ancho makes preparing fail unless incomplete rows are removed, and both outcomes
    // are tested. The row still counts for the other columns: its 7,5 enters the mean of largo.
    texto += "124;7,5;;3;azul\r\n";
    return texto;
}

class PrepararDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base name matters: the proposed output names that Salidas() expects are built from
        // "flores".
        tabla = carpeta.Ruta("flores.csv");
        EscribirFichero(tabla, TablaFlores());
    }

    // El diálogo con la tabla ya leída.
    std::unique_ptr<CDialogoPreparar> DialogoCargado(bool ofrecerRed = false)
    {
        auto dialogo = std::make_unique<CDialogoPreparar>("ficticio", ofrecerRed, nullptr);
        dialogo->CampoFichero()->setText(QString::fromStdString(tabla));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function has to return the dialog.
        EXPECT_TRUE(dialogo->Cargar());
        return dialogo;
    }

    // The order is training, verification, scaling, and the tests rely on it when they index the
    // result.
    std::vector<std::string> Salidas() const
    {
        return {carpeta.Ruta("flores-entrenamiento.txt"), carpeta.Ruta("flores-verificacion.txt"),
                carpeta.Ruta("flores-escalado.txt")};
    }

    CarpetaTemporal carpeta;
    std::string tabla;
    AutomataModal automata;
};

TEST_F(PrepararDatos, EnsenaElFormatoLasEstadisticasYLosPapelesPorOmision)
{
    const auto dialogo = DialogoCargado();
    EXPECT_EQ(dialogo->RotuloFormato()->text(),
              "Separador: punto y coma. Cabecera: sí. Marca decimal: coma. 25 filas y 5 columnas.");
    QTableWidget* t = dialogo->TablaColumnas();
    ASSERT_EQ(t->columnCount(), 5);
    // Five rows come before the sample: row 0, which the lambda below skips, and the four
    // statistics in rows 1 to 4. The sample therefore starts at row 5.
    EXPECT_EQ(t->rowCount(), 5 + CDialogoPreparar::kFilasMuestra);
    EXPECT_EQ(t->horizontalHeaderItem(4)->text(), "especie");
    EXPECT_EQ(t->verticalHeaderItem(5)->text(), "Línea 2");
    // Mínimo, máximo, media y vacías de "ancho" (con una celda vacía)
    // y de "largo" con coma decimal; "especie" no tiene números.
    const auto columna = [t](int c) {
        QStringList textos;
        for (int f = 1; f < 5; ++f)
            textos << t->item(f, c)->text();
        return textos;
    };
    // The mean leaves the empty cell out of the divisor: the 24 values add up to 108, and 108 / 24
    // = 4.5. Dividing by 25 would give 4.32.
    EXPECT_EQ(columna(2), (QStringList{"0", "9", "4.5", "1"}));
    // Here the 25 cells are filled: 332.4 from the complete rows plus 7.5 makes 339.9, and 339.9 /
    // 25 = 13.596.
    EXPECT_EQ(columna(1), (QStringList{"0", "27.7", "13.596", "0"}));
    EXPECT_EQ(columna(4), (QStringList{"", "", "", "0"}));
    // The sample keeps the text as it is in the file, with its decimal comma, while the statistics
    // are written with a point.
    EXPECT_EQ(t->item(5, 1)->text(), "0,0");
    // La última columna de texto es la clase; las demás, entradas.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(dialogo->PapelColumna(c)->currentText(), c == 4 ? "Clase" : "Entrada") << c;
    // Una sola clase: elegir otra devuelve la anterior a entrada.
    dialogo->PapelColumna(3)->setCurrentText("Clase");
    EXPECT_EQ(dialogo->PapelColumna(4)->currentText(), "Entrada");
    // Salidas junto a la tabla, con su nombre.
    EXPECT_EQ(dialogo->CampoEntrenamiento()->text().toStdString(), Salidas()[0]);
    EXPECT_EQ(dialogo->CampoVerificacion()->text().toStdString(), Salidas()[1]);
    EXPECT_EQ(dialogo->CampoEscalado()->text().toStdString(), Salidas()[2]);
    // The fraction, the shuffling and the seed checked from here on are the defaults that the
    // first case of the next test leaves unnamed on the command line.
    EXPECT_EQ(dialogo->CampoFraccion()->text(), "1/3");
    EXPECT_TRUE(dialogo->OpcionBarajar()->isChecked());
    EXPECT_EQ(dialogo->CampoSemilla()->text(), "1");
}

// Cada caso: lo que se elige en el diálogo y las opciones de la orden que
// deben dar los mismos bytes.
struct Caso {
    const char* nombre;
    // Applied in order over the default roles, so an empty list leaves especie as the class and
    // the other columns as inputs.
    std::vector<std::pair<int, const char*>> papeles; // columna y papel
    const char* fraccion;
    const char* semilla; // nullptr: en el orden del fichero
    // Index in the dialog's scaling list; the cases pair 1 with "0-1" and 3 with "tipificado", so
    // reordering that list breaks them.
    int escalado;
    const char* extension;
    // When false, the dialog's scaling field is left empty, the command gets no
    // --fichero-escalado, and the file must not appear.
    bool conEscalado;
    std::vector<std::string> opciones;
};

TEST_F(PrepararDatos, EscribeLosMismosFicherosQueLaOrdenPreparar)
{
    // The first case gives the command neither fraction, seed nor scaling, so it also checks that
    // both sides share the same defaults. In the last one, ignoring especie leaves no class, which
    // is why its options carry no --clase.
    const Caso casos[] = {
        {"por omisión", {}, "1/3", "1", 0, ".txt", true, {"--clase", "especie"}},
        {"objetivo, ignorada, 0-1 y otra semilla",
         {{0, "Ignorar"}, {3, "Objetivo"}},
         "0.25",
         "7",
         1,
         ".bin",
         false,
         {"--clase", "especie", "--ignorar", "id", "--objetivos", "peso", "--verificacion", "0.25", "--semilla", "7",
          "--escalado", "0-1"}},
        {"en orden, tipificado, sin clase",
         {{4, "Ignorar"}, {3, "Objetivo"}},
         "0.5",
         nullptr,
         3,
         ".txt",
         true,
         {"--ignorar", "especie", "--objetivos", "peso", "--verificacion", "0.5", "--en-orden", "--escalado",
          "tipificado"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A separate folder for the command, since both sides write the same file names and one
        // run would otherwise overwrite the other.
        CarpetaTemporal lotes;
        const auto dialogo = DialogoCargado();
        for (const auto& [columna, papel] : caso.papeles)
            dialogo->PapelColumna(columna)->setCurrentText(papel);
        dialogo->CampoFraccion()->setText(caso.fraccion);
        if (caso.semilla != nullptr)
            dialogo->CampoSemilla()->setText(caso.semilla);
        else
            dialogo->OpcionEnOrden()->setChecked(true);
        dialogo->ListaEscalado()->setCurrentIndex(caso.escalado);
        // Needed in each case because of the row without ancho: without it the dialog reports an
        // error and writes nothing.
        dialogo->CasillaQuitarIncompletas()->setChecked(true);
        const std::vector<std::string> nombres{std::string("e") + caso.extension, std::string("v") + caso.extension,
                                               "escalado.txt"};
        dialogo->CampoEntrenamiento()->setText(QString::fromStdString(carpeta.Ruta(nombres[0])));
        dialogo->CampoVerificacion()->setText(QString::fromStdString(carpeta.Ruta(nombres[1])));
        dialogo->CampoEscalado()->setText(caso.conEscalado ? QString::fromStdString(carpeta.Ruta(nombres[2])) : "");
        // The answer has to be queued before the click: the message is modal, so click() does not
        // return until something closes it.
        automata.Encolar(automata.AceptarMensaje());
        dialogo->BotonPreparar()->click();
        EXPECT_EQ(dialogo->result(), QDialog::Accepted);
        ASSERT_EQ(automata.mensajes.size(), 1u);
        EXPECT_NE(automata.mensajes[0].texto.indexOf("Filas incompletas quitadas: 1\n"), -1)
            << automata.mensajes[0].texto.toStdString();
        // The list keeps growing between cases, and the check for exactly one message would fail
        // on the next turn.
        automata.mensajes.clear();

        std::vector<std::string> argumentos{"preparar", tabla, "--entrenamiento", nombres[0], "--fichero-verificacion",
                                            nombres[1], "--quitar-incompletas"};
        argumentos.insert(argumentos.end(), caso.opciones.begin(), caso.opciones.end());
        if (caso.conEscalado)
            argumentos.insert(argumentos.end(), {"--fichero-escalado", nombres[2]});
        OpcionesProceso opciones;
        // The command receives its output names without a folder, so its working directory decides
        // where they land.
        opciones.carpeta = lotes.Base();
        const ResultadoProceso r = EjecutarProceso(PELCA_BINARIO, argumentos, opciones);
        ASSERT_EQ(r.estado, 0) << r.errores;
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            // The first two files are expected in each case, the scaling file only where the case
            // asks for it.
            const bool escrito = i < 2 || caso.conEscalado;
            ASSERT_EQ(std::filesystem::exists(carpeta.Ruta(nombres[i])), escrito) << nombres[i];
            if (escrito) {
                EXPECT_EQ(LeerFichero(carpeta.Ruta(nombres[i])), LeerFichero(lotes.Ruta(nombres[i]))) << nombres[i];
            }
            // The cases share the fixture's folder. A leftover escalado.txt from the first case
            // would fail the second, which expects none, and a leftover e.txt could hide that the
            // third wrote nothing.
            std::filesystem::remove(carpeta.Ruta(nombres[i]));
        }
    }
}

TEST_F(PrepararDatos, UnErrorNoEscribeNadaYElDialogoSigueAbierto)
{
    struct Error {
        const char* nombre;
        // Introduces one single fault into a dialog that has just loaded the table with its
        // default roles.
        std::function<void(CDialogoPreparar&)> preparar;
        QString mensaje;
    };
    // Columns are counted from 1 here, so ancho, at index 2 in the dialog, is column 3.
    const QString fila = QString::fromStdString("Falta el valor de la columna 3 (\"ancho\") en la línea 26 del fichero \"" +
                                                tabla + "\".");
    // The first case changes nothing, as the table's incomplete row is enough to fail. That row is
    // present in the other cases too, yet each expects its own message, so those faults have to be
    // reported ahead of the missing value.
    const Error errores[] = {
        {"fila incompleta", [](CDialogoPreparar&) {}, fila},
        {"fracción", [](CDialogoPreparar& d) { d.CampoFraccion()->setText("1"); },
         "La fracción para verificación debe ser un número mayor que 0 y menor que 1 (por ejemplo 0.25 o 1/3)."},
        {"semilla", [](CDialogoPreparar& d) { d.CampoSemilla()->setText("-3"); },
         "La semilla debe ser un número entero entre 0 y 4294967295."},
        {"nombres repetidos",
         [](CDialogoPreparar& d) { d.CampoEscalado()->setText(d.CampoVerificacion()->text()); },
         "Dos ficheros de salida tienen el mismo nombre: \"" + QString::fromStdString(Salidas()[1]) + "\"."},
        {"salida sobre la tabla",
         [this](CDialogoPreparar& d) { d.CampoEntrenamiento()->setText(QString::fromStdString(tabla)); },
         "El fichero de salida \"" + QString::fromStdString(tabla) +
             "\" es uno de los que se leen: se perderían sus datos."},
        {"sin entradas",
         [](CDialogoPreparar& d) {
             // Stops before column 4: especie stays as the class, so the table has a class but no
             // inputs.
             for (int c = 0; c < 4; ++c)
                 d.PapelColumna(c)->setCurrentText("Ignorar");
         },
         "No queda ninguna columna de entrada en el fichero \"" + QString::fromStdString(tabla) + "\"."},
    };
    for (const Error& error : errores) {
        SCOPED_TRACE(error.nombre);
        const auto dialogo = DialogoCargado();
        // Without showing it first, the visibility check after the error would fail even if the
        // dialog had stayed open.
        dialogo->show();
        error.preparar(*dialogo);
        automata.Encolar(automata.AceptarMensaje());
        dialogo->BotonPreparar()->click();
        ASSERT_EQ(automata.mensajes.size(), 1u);
        EXPECT_EQ(automata.mensajes[0].texto, error.mensaje);
        EXPECT_EQ(automata.mensajes[0].titulo, "ficticio");
        automata.mensajes.clear();
        EXPECT_TRUE(dialogo->isVisible());
        // Visibility alone does not tell how the dialog ended; the result confirms that the error
        // did not count as accepting.
        EXPECT_NE(dialogo->result(), QDialog::Accepted);
        for (const std::string& salida : Salidas())
            EXPECT_FALSE(std::filesystem::exists(salida)) << salida;
    }
    // Un fichero ilegible se dice al leerlo.
    CDialogoPreparar dialogo("ficticio", false, nullptr);
    dialogo.CampoFichero()->setText(QString::fromStdString(carpeta.Ruta("no-esta.csv")));
    automata.Encolar(automata.AceptarMensaje());
    EXPECT_FALSE(dialogo.Cargar());
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_NE(automata.mensajes[0].texto.indexOf("no-esta.csv"), -1);
    // A failed read leaves the table of columns empty.
    EXPECT_EQ(dialogo.TablaColumnas()->columnCount(), 0);
}

// Desde el menú, sin documento abierto: tras escribir, "Sí" deja los ficheros
// para el diálogo de documento nuevo y lo abre.
TEST_F(PrepararDatos, DesdeElMenuOfreceCrearUnaRedConLosFicheros)
{
    // Settings outlive the process, so values left by an earlier run could change how the window
    // starts.
    QSettings("Local AppWizard-Generated Applications", "ficticio").clear();
    DescripcionPrograma descripcion = DescripcionFicticia(carpeta.Ruta("ayuda"));
    descripcion.prepararDatos = EntradaPrepararDatos();
    descripcion.redConDatosPreparados = true;
    std::unique_ptr<CVentanaPrincipal> ventana;
    ArrancarVentana(ventana, descripcion);

    QMenu* archivo = ventana->menuBar()->actions().front()->menu();
    // Emitted by hand, as the menu would do just before opening, so that its entries can be read
    // without showing it.
    emit archivo->aboutToShow();
    QStringList entradas;
    for (QAction* accion : archivo->actions())
        entradas << (accion->isSeparator() ? "-" : accion->text());
    EXPECT_EQ(entradas.mid(0, 5), (QStringList{"&Nuevo...", "&Abrir...", "-", "Preparar &datos...", "-"}));

    // The three answers are queued in the order in which the windows appear: the prepare dialog,
    // the question and the new document dialog. They must be in place before the command runs,
    // because it opens them one after another. Cargar() is not called here, so the dialog has to
    // read the table from the path alone.
    automata.Encolar([this](QWidget* modal) {
        auto* dialogo = dynamic_cast<CDialogoPreparar*>(modal);
        ASSERT_NE(dialogo, nullptr);
        dialogo->CampoFichero()->setText(QString::fromStdString(tabla));
        dialogo->CasillaQuitarIncompletas()->setChecked(true);
        dialogo->BotonPreparar()->click();
    });
    automata.Encolar(automata.PulsarBotonMensaje("Sí"));
    bool dialogoNuevo = false;
    std::vector<std::string> propuestos(2);
    automata.Encolar([&dialogoNuevo, &propuestos](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        dialogoNuevo = true;
        // El diálogo ficticio no los toma: se toman aquí.
        EXPECT_TRUE(TomarFicherosPropuestos(propuestos[0], propuestos[1]));
        // Cancelling ends the chain without creating a document; the prepared files stay on disk
        // and are checked below.
        static_cast<QPushButton*>(forma->Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_PREPARAR_DATOS));
    // The order counts: training first, verification second. They are the default names, since the
    // answer above did not touch the output fields.
    EXPECT_EQ(propuestos, (std::vector<std::string>{Salidas()[0], Salidas()[1]}));
    EXPECT_TRUE(dialogoNuevo);
    for (const std::string& salida : Salidas())
        EXPECT_TRUE(std::filesystem::exists(salida)) << salida;
    ASSERT_EQ(automata.mensajes.size(), 1u);
    EXPECT_NE(automata.mensajes[0].texto.indexOf("¿Desea crear una red nueva con estos ficheros?"), -1);
    CerrarVentana(ventana, automata);
}

} // namespace

} // namespace redes

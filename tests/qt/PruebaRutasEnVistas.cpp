// Las vistas de los tres programas enseñan los ficheros de datos enteros si
// caben; si no, recortados por el medio. Enteros siempre en la ayuda
// emergente.

#include "AutomataModal.h"
#include "TresProgramas.h"
#include "VentanaBajoPrueba.h"

#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVistaFormulario.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace redes {

namespace {

using RutasEnVistas = EnTresProgramas;

TEST_P(RutasEnVistas, RecortadasPorElMedioConLaRutaEnteraEnLaAyuda)
{
    const auto& [programa, larga] = GetParam();
    // A bare name keeps the derived paths short, such as "d-entrenamiento.txt", so that they fit
    // whole in the labels.
    std::string tabla = "d.csv";
    if (larga) {
        const std::filesystem::path honda = carpeta.Base() / "una carpeta con un nombre largo" /
                                            "y otra dentro con un nombre más largo todavía" / "y otra más";
        // The nested folders must exist before the table is written inside them; their long names
        // make the paths wider than the labels.
        std::filesystem::create_directories(honda);
        tabla = (honda / "datos de las medidas de todas las piezas.csv").string();
    }
    EscribirFichero(tabla, TablaDosClases());
    std::unique_ptr<CVentanaPrincipal> ventana;
    ArrancarVentana(ventana, programa.descripcion());
    QStringList rutas;
    PrepararYCrear(*ventana, automata, tabla, [&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        // The paths are taken from the dialog and not built here, so the view is compared with
        // exactly what was accepted.
        for (int id : {programa.campoEntrenamiento, programa.campoVerificacion})
            rutas << static_cast<QLineEdit*>(forma->Control(id))->text();
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    ASSERT_EQ(ventana->Marcos().size(), 1u);
    // The condition holds from the start, so no particular event is awaited. The widths compared
    // below mean something only once the view has been laid out.
    AtenderHasta([] { return true; });
    const CVistaFormulario* vista = ventana->Marcos().front()->Vista();

    ASSERT_EQ(rutas.size(), 2);
    for (const QString& ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        // nodra enseña el fichero de entrenamiento también como el de etiquetado.
        QList<QLabel*> textos;
        // A shortened label can be recognised only by its tooltip. Matching the text too brings in
        // a whole path that lacks the tooltip, which then fails the check below instead of going
        // unnoticed.
        for (QLabel* texto : vista->findChildren<QLabel*>())
            if (texto->text() == ruta || texto->toolTip() == ruta)
                textos << texto;
        // With no labels the inner loop would check nothing and the test would pass.
        ASSERT_FALSE(textos.empty());
        for (const QLabel* texto : textos) {
            const QString visto = texto->text();
            EXPECT_EQ(texto->toolTip().toStdString(), ruta.toStdString());
            // Measured with the label's own font against the room inside its margins, so text that
            // would be clipped when painted fails even if the string is complete.
            EXPECT_LE(texto->fontMetrics().horizontalAdvance(visto), texto->contentsRect().width());
            if (!larga) {
                EXPECT_EQ(visto.toStdString(), ruta.toStdString());
                continue;
            }
            // Quedan el principio de la ruta y el final del nombre del fichero.
            EXPECT_LT(visto.size(), ruta.size());
            EXPECT_TRUE(ruta.startsWith(visto.left(4))) << visto.toStdString();
            // The last four characters are the extension, ".txt", so a path cut at its end would
            // not pass.
            EXPECT_TRUE(ruta.endsWith(visto.right(4))) << visto.toStdString();
        }
    }
    CerrarVentana(ventana, automata);
}

INSTANTIATE_TEST_SUITE_P(TresProgramas, RutasEnVistas,
                         ::testing::Combine(::testing::ValuesIn(kTresProgramas), ::testing::Bool()),
                         RutasEnVistas::Nombres("Larga", "Corta"));

} // namespace

} // namespace redes

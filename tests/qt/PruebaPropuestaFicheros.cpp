// Archivo > Preparar datos > Sí en los tres programas: el diálogo de red
// nueva que se abre entonces trae los ficheros preparados, y sólo ése. El
// Nuevo siguiente vuelve a lo que el programa recordaba, salvo que el
// primero se aceptara con "Guardar valores".

#include "AutomataModal.h"
#include "TresProgramas.h"
#include "VentanaBajoPrueba.h"

#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"
#include "shell/qt/IdentificadoresMarco.h"
#include "soporte/Soporte.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

namespace redes {

namespace {

// Lo que enseña el diálogo de red nueva de sus ficheros.
struct Campos {
    std::string entrenamiento;
    std::string verificacion;
    // Whether the verification file is in use in the dialog, which LeerCampos works out from the
    // field and, where there is one, its checkbox.
    bool verificacionVisible;
    bool operator==(const Campos&) const = default;
};

// Lets a failed EXPECT_EQ print the fields instead of raw bytes. It must stay in the namespace of
// Campos, or the test library will not find it.
std::ostream& operator<<(std::ostream& salida, const Campos& c)
{
    return salida << "{\"" << c.entrenamiento << "\", \"" << c.verificacion << "\", "
                  << (c.verificacionVisible ? "visible" : "oculta") << "}";
}

Campos LeerCampos(const CFormaDialogo& forma, const ProgramaVentanas& programa)
{
    const auto texto = [&forma](int id) { return static_cast<QLineEdit*>(forma.Control(id))->text().toStdString(); };
    // isHidden() tells whether the field itself was hidden; isVisible() would also depend on its
    // parents being on screen.
    bool visible = !forma.Control(programa.campoVerificacion)->isHidden();
    // An identifier of 0 means that the program has no such checkbox, and the field alone decides.
    // Otherwise the box must be ticked as well.
    if (programa.casillaVerificacion != 0)
        visible = visible && static_cast<QCheckBox*>(forma.Control(programa.casillaVerificacion))->isChecked();
    return {texto(programa.campoEntrenamiento), texto(programa.campoVerificacion), visible};
}

using PropuestaFicheros = EnTresProgramas;

TEST_P(PropuestaFicheros, SoloParaElDialogoQueSeAbreTrasPreparar)
{
    const auto& [programa, guardarValores] = GetParam();
    const std::string tabla = carpeta.Ruta("dos-clases.csv");
    EscribirFichero(tabla, TablaDosClases());
    std::unique_ptr<CVentanaPrincipal> ventana;
    ArrancarVentana(ventana, programa.descripcion());

    Campos primero;
    PrepararYCrear(*ventana, automata, tabla, [&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        // Read before any button is pressed, so that it holds what the dialog proposed.
        primero = LeerCampos(*forma, programa);
        if (guardarValores)
            static_cast<QCheckBox*>(forma->Control(programa.casillaGuardarValores))->click();
        static_cast<QPushButton*>(forma->Control(guardarValores ? IDOK : IDCANCEL))->click();
    });
    Campos segundo;
    // Always cancelled, so this second dialog adds no window to the count checked at the end.
    automata.Encolar([&](QWidget* modal) {
        auto* forma = dynamic_cast<CFormaDialogo*>(modal);
        ASSERT_NE(forma, nullptr);
        segundo = LeerCampos(*forma, programa);
        static_cast<QPushButton*>(forma->Control(IDCANCEL))->click();
    });
    ASSERT_TRUE(ventana->EjecutarComando(ID_ARCHIVO_NUEVO));

    const Campos preparados{carpeta.Ruta("dos-clases-entrenamiento.txt"), carpeta.Ruta("dos-clases-verificacion.txt"),
                            true};
    EXPECT_EQ(primero, preparados);
    // With nothing remembered both names are empty. The verification field counts as visible only
    // in a program without the checkbox, because where there is one it starts unticked.
    const Campos alArrancar{"", "", programa.casillaVerificacion == 0};
    // This is where a proposal that outlived its dialog would show: after cancelling, the prepared
    // names must be gone, and they may return only through the saved values.
    EXPECT_EQ(segundo, guardarValores ? preparados : alArrancar);
    EXPECT_EQ(ventana->Marcos().size(), guardarValores ? 1u : 0u);
    CerrarVentana(ventana, automata);
}

// Each program runs twice, once accepting with the values saved and once cancelling.
INSTANTIATE_TEST_SUITE_P(TresProgramas, PropuestaFicheros,
                         ::testing::Combine(::testing::ValuesIn(kTresProgramas), ::testing::Bool()),
                         PropuestaFicheros::Nombres("GuardarValores", "SinGuardar"));

} // namespace

} // namespace redes

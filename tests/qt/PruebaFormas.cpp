// La forma genérica de un diálogo del núcleo: una casilla que muestra u
// oculta un campo por OnComando, un botón propio que cierra con su
// identificador y el estado de los controles reaplicado tras cada orden.

#include "AutomataModal.h"

#include "plataforma/CDialogo.h"
#include "plataforma/Mensajes.h"
#include "plataforma/qt/CFormaDialogo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace redes {

namespace {

// These identifiers link the dialog's m_controles entries to the form's widgets, so both classes
// must use the same ones.
constexpr int kCasilla = 1034;
constexpr int kCampo = 1001;
constexpr int kBotonPropio = 1044;

// The half without widgets: it changes only control states and data, and the form carries them to
// the screen.
class CDialogoCasilla : public CDialogo {
public:
    CDialogoCasilla() : CDialogo(600) {}
    int OnComando(int id) override
    {
        // Ticking the box gives a nonzero marca, so the field becomes visible and enabled;
        // unticking it reverses both.
        if (id == kCasilla) {
            m_controles[kCampo].visible = m_controles[kCasilla].marca != 0;
            m_controles[kCampo].habilitado = m_controles[kCasilla].marca != 0;
        }
        // A nonzero result closes the dialog with that value, while 0 keeps it open, as after a
        // click on the box.
        return id == kBotonPropio ? id : 0;
    }
    void OnInitDialog() override
    {
        CDialogo::OnInitDialog();
        // No order has arrived yet at opening, so the visibility comes from the stored value:
        // hidden the first time, when m_marcada is false, and shown once it has been accepted as
        // true.
        m_controles[kCampo].visible = m_marcada;
    }

    bool m_marcada = false;
    std::string m_texto = "inicial";

protected:
    void DoDataExchange(CIntercambioDatos& dx) override
    {
        DDX_Check(dx, kCasilla, m_marcada);
        DDX_Text(dx, kCampo, m_texto);
    }
};

class CFormaCasilla : public CFormaDialogo {
public:
    explicit CFormaCasilla(CDialogo& dialogo) : CFormaDialogo(dialogo, nullptr)
    {
        auto* columna = new QVBoxLayout(this);
        columna->addWidget(Casilla(kCasilla, "Con campo"));
        columna->addWidget(CampoTexto(kCampo));
        columna->addWidget(Boton(kBotonPropio, "Propio"));
        columna->addWidget(Boton(IDOK, "OK"));
        columna->addWidget(Boton(IDCANCEL, "Cancel"));
    }
};

TEST(FormaDialogo, CasillaQueMuestraUnCampoYCierres)
{
    AutomataModal automata;
    CDialogoCasilla dialogo;
    // Both flags start at the opposite of what is expected, so the test fails if the queued answer
    // never runs.
    bool visibleAlAbrir = true;
    bool visibleTrasMarcar = false;
    // Queued before Ejecutar, which does not return until the form has been closed.
    automata.Encolar([&](QWidget* modal) {
        auto* forma = static_cast<CFormaDialogo*>(modal);
        auto* campo = static_cast<QLineEdit*>(forma->Control(kCampo));
        visibleAlAbrir = campo->isVisible();
        EXPECT_EQ(campo->text(), "inicial");
        static_cast<QCheckBox*>(forma->Control(kCasilla))->click();
        visibleTrasMarcar = campo->isVisible() && campo->isEnabled();
        campo->setText("escrito");
        static_cast<QPushButton*>(forma->Control(IDOK))->click();
    });
    CFormaCasilla forma(dialogo);
    EXPECT_EQ(forma.Ejecutar(), IDOK);
    EXPECT_FALSE(visibleAlAbrir);
    EXPECT_TRUE(visibleTrasMarcar);
    EXPECT_TRUE(dialogo.m_marcada);
    EXPECT_EQ(dialogo.m_texto, "escrito");

    // Un botón propio cierra con su identificador y Cancelar no copia nada.
    automata.Encolar([&](QWidget* modal) {
        static_cast<QPushButton*>(static_cast<CFormaDialogo*>(modal)->Control(kBotonPropio))->click();
    });
    // A new form over the same dialog object, which keeps the ticked box and "escrito" from the
    // first round.
    CFormaCasilla otra(dialogo);
    EXPECT_EQ(otra.Ejecutar(), kBotonPropio);
    automata.Encolar([&](QWidget* modal) {
        auto* formaAbierta = static_cast<CFormaDialogo*>(modal);
        static_cast<QLineEdit*>(formaAbierta->Control(kCampo))->setText("descartado");
        formaAbierta->reject();
    });
    CFormaCasilla tercera(dialogo);
    EXPECT_EQ(tercera.Ejecutar(), IDCANCEL);
    EXPECT_EQ(dialogo.m_texto, "escrito");
    // Nothing left in the queue means that each of the three forms consumed its own answer.
    EXPECT_EQ(automata.Pendientes(), 0u);
}

} // namespace

} // namespace redes

// Intercambio de datos de los diálogos: lectura de los campos, mensajes de
// rango de la plataforma y foco en el campo que falla.

#include "plataforma/CDialogo.h"
#include "plataforma/Mensajes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

// Exercises a dialog whose single exchange routine works in both directions: OnInitDialog fills
// the controls from the members, and OnOK or DoModal brings the answers back into them. The tests
// either edit m_controles after OnInitDialog or queue an answer before DoModal, then compare
// members, messages and the failed control.
class DialogoPrueba : public CDialogo {
public:
    DialogoPrueba() : CDialogo(130) {}

    std::uint32_t m_epocas = 60;
    double m_factor = 0.1;
    std::string m_nombre = "a.txt";
    bool m_marca = true;
    int m_opcion = -1;

protected:
    // The DDV calls receive no control id, yet a range error is expected to point at its field, so
    // keep each one right after the DDX_Text of the same member.
    void DoDataExchange(CIntercambioDatos& dx) override
    {
        DDX_Text(dx, 1000, m_nombre);
        DDX_Text(dx, 1001, m_epocas);
        DDV_MinMaxUInt(dx, m_epocas, 1, 400);
        DDX_Text(dx, 1002, m_factor);
        DDV_MinMaxDouble(dx, m_factor, 0.0001, 1.0);
        DDX_Check(dx, 1003, m_marca);
        // m_opcion is a zero-based position in this list, not a control id: 1 marks 1005, and
        // marking 1004 gives 0.
        DDX_Radio(dx, {1004, 1005}, m_opcion);
    }
};

class IntercambioDatos : public PruebaConInterfaz {};

TEST_F(IntercambioDatos, LlenaLosControlesDesdeLosMiembros)
{
    DialogoPrueba dialogo;
    dialogo.m_opcion = 1;
    dialogo.OnInitDialog();
    EXPECT_EQ(dialogo.m_controles[1000].texto, "a.txt");
    EXPECT_EQ(dialogo.m_controles[1001].texto, "60");
    EXPECT_EQ(dialogo.m_controles[1002].texto, "0.1");
    EXPECT_EQ(dialogo.m_controles[1003].marca, 1);
    EXPECT_EQ(dialogo.m_controles[1004].marca, 0);
    EXPECT_EQ(dialogo.m_controles[1005].marca, 1);
}

TEST_F(IntercambioDatos, CamposRechazadosConSuMensajeYSuFoco)
{
    struct Caso {
        int campo;
        std::string texto;
        std::string mensaje;
    };
    // 0 and 401 parse but miss the range, so their message names the limits. 99999999999 does not
    // fit in 32 bits and gets the same message as text that is no number.
    const Caso casos[] = {
        {1001, "0", "Introduzca un número entero entre 1 y 400."},
        {1001, "401", "Introduzca un número entero entre 1 y 400."},
        {1001, "-3", "Introduzca un número entero positivo."},
        {1001, "12a", "Introduzca un número entero positivo."},
        {1001, "", "Introduzca un número entero positivo."},
        {1001, "99999999999", "Introduzca un número entero positivo."},
        {1002, "1.5", "Introduzca un número entre 0.0001 y 1."},
        {1002, "0,5", "Introduzca un número."},
        {1002, "nan", "Introduzca un número."},
    };
    for (const Caso& caso : casos) {
        // Emptying the list first lets the comparison below prove that each rejected field gives
        // exactly one message.
        interfaz.OlvidarMensajes();
        DialogoPrueba dialogo;
        dialogo.OnInitDialog();
        dialogo.m_controles[caso.campo].texto = caso.texto;
        EXPECT_FALSE(dialogo.OnOK()) << caso.texto;
        EXPECT_EQ(dialogo.ControlFallido(), caso.campo) << caso.texto;
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje}) << caso.texto;
    }
}

TEST_F(IntercambioDatos, AceptaYCopiaALosMiembros)
{
    DialogoPrueba dialogo;
    // 400 and 1e-4 sit exactly on their limits, which are inclusive; the spaces around 400 are
    // tolerated.
    interfaz.EncolarDialogo(ResponderCampos({{1000, "b.txt"}, {1001, " 400 "}, {1002, "1e-4"}},
                                            {{1003, 0}, {1004, 1}}));
    EXPECT_EQ(dialogo.DoModal(), IDOK);
    EXPECT_EQ(dialogo.m_nombre, "b.txt");
    EXPECT_EQ(dialogo.m_epocas, 400u);
    EXPECT_EQ(dialogo.m_factor, 0.0001);
    EXPECT_FALSE(dialogo.m_marca);
    EXPECT_EQ(dialogo.m_opcion, 0);
    EXPECT_EQ(interfaz.DialogosMostrados(), std::vector<int>{130});
    EXPECT_EQ(dialogo.DoModal(), IDCANCEL); // sin respuesta encolada
}

} // namespace

} // namespace redes

// Sesión: la interfaz y los valores recordados de una ejecución, anidables,
// y lo postado que no pasa de una sesión cerrada a la siguiente.

#include "plataforma/BucleMensajes.h"
#include "plataforma/CVista.h"
#include "plataforma/Interfaz.h"
#include "plataforma/InterfazGuionada.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Sesion.h"

#include <gtest/gtest.h>

#include <string>

namespace redes {

namespace {

struct Contador {
    int veces = 0;
    std::string ruta = "inicial";
};

struct Otro {
    int veces = 0;
};

int& Veces()
{
    return CSesion::Actual().Recordados<Contador>().veces;
}

TEST(Sesion, CadaSesionConSuInterfazYSusRecordadosYAlCerrarseVuelveLaAnterior)
{
    InterfazGuionada exterior;
    InterfazGuionada interior;
    {
        const CSesion sesion(exterior);
        EXPECT_EQ(&InterfazActual(), &exterior);
        Veces() = 5;
        {
            const CSesion anidada(interior);
            EXPECT_EQ(&InterfazActual(), &interior);
            EXPECT_EQ(Veces(), 0);
            EXPECT_EQ(CSesion::Actual().Recordados<Contador>().ruta, "inicial");
            Veces() = 9;
        }
        EXPECT_EQ(&InterfazActual(), &exterior);
        EXPECT_EQ(Veces(), 5);
        // Cada tipo guarda lo suyo.
        EXPECT_EQ(CSesion::Actual().Recordados<Otro>().veces, 0);
    }
    // Otra ejecución empieza con los valores iniciales.
    const CSesion siguiente(exterior);
    EXPECT_EQ(Veces(), 0);
}

class VistaContadora : public CVista {
public:
    void OnUpdate() override {}
    void HabilitarBoton(int, bool) override {}
    void RecibirMensaje(unsigned) override { ++recibidos; }

    int recibidos = 0;
};

TEST(Sesion, LoPostadoSinEntregarAcabaConLaUltimaSesion)
{
    InterfazGuionada interfaz;
    VistaContadora vista;
    BucleMensajes& bucle = BucleMensajes::Instancia();
    {
        const CSesion sesion(interfaz);
        bucle.Postar(vista.Handle(), WM_TRAINING_REFRESH);
        {
            // Una sesión anidada no se lleva lo de la que la contiene.
            const CSesion anidada(interfaz);
        }
        bucle.ProcesarPendientes();
        EXPECT_EQ(vista.recibidos, 1);
        bucle.Postar(vista.Handle(), WM_TRAINING_REFRESH);
    }
    const CSesion siguiente(interfaz);
    bucle.ProcesarPendientes();
    EXPECT_EQ(vista.recibidos, 1);
}

} // namespace

} // namespace redes

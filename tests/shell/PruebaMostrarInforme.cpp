// Lo que dijo una lectura de datos llega al usuario una vez y en orden: los
// avisos de las líneas completadas antes del motivo del rechazo, y un fichero
// sin líneas de datos sólo en la salida de error.

#include "shell/MostrarInforme.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

using Mensajes = std::vector<std::string>;

class MostrarInformeLectura : public PruebaConInterfaz {};

TEST_F(MostrarInformeLectura, CadaTextoUnaVezYEnOrden)
{
    struct Caso {
        InformeLectura informe;
        Mensajes cajas;
        std::string salidaError;
    };
    const Caso casos[] = {
        {{.valido = true, .avisos = {}, .motivo = {}, .sinLineasDeDatos = false}, {}, ""},
        {{.valido = true, .avisos = {"faltan datos", "faltan datos"}, .motivo = {}, .sinLineasDeDatos = false},
         {"faltan datos", "faltan datos"},
         ""},
        {{.valido = false, .avisos = {"faltan datos"}, .motivo = "Faltan datos.", .sinLineasDeDatos = false},
         {"faltan datos", "Faltan datos."},
         ""},
        {{.valido = false, .avisos = {}, .motivo = {}, .sinLineasDeDatos = false}, {}, ""},
        {{.valido = false, .avisos = {}, .motivo = {}, .sinLineasDeDatos = true}, {}, "Faltan datos.\n"},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        testing::internal::CaptureStderr();
        EXPECT_EQ(MostrarInforme(caso.informe), caso.informe.valido);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), caso.salidaError);
        EXPECT_EQ(interfaz.Mensajes(), caso.cajas);
    }
}

} // namespace

} // namespace redes

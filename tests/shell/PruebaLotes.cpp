// Modo por lotes común: análisis de la línea de órdenes y la orden de
// entrenar con su parada programada.

#include "DocumentoFicticio.h"
#include "shell/lotes/EntrenamientoLotes.h"
#include "shell/lotes/ProgramaLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const std::vector<DefinicionOrden> kOrdenes = {
    {"crear", 0, {"--salida", "--filas"}, {"--etiquetado"}, nullptr},
    {"verificar", 2, {}, {}, nullptr},
};

TEST(LineaOrdenes, AnalisisYErroresDeUso)
{
    std::string error;
    const auto linea = AnalizarLineaOrdenes({"crear", "--filas", "-3", "--etiquetado", "--salida", "m.nodra"},
                                            kOrdenes, error);
    ASSERT_TRUE(linea.has_value()) << error;
    EXPECT_EQ(linea->Orden(), "crear");
    EXPECT_EQ(linea->Valor("--filas"), "-3");
    EXPECT_EQ(linea->Valor("--salida"), "m.nodra");
    EXPECT_TRUE(linea->Tiene("--etiquetado"));
    EXPECT_FALSE(linea->Tiene("--columnas"));
    EXPECT_EQ(linea->Valor("--etiquetado"), std::nullopt);

    const auto posicional = AnalizarLineaOrdenes({"verificar", "a.nodra", "d.txt"}, kOrdenes, error);
    ASSERT_TRUE(posicional.has_value());
    EXPECT_EQ(posicional->Posicionales(), (std::vector<std::string>{"a.nodra", "d.txt"}));

    struct Caso {
        std::vector<std::string> argumentos;
        std::string error;
    };
    const Caso casos[] = {
        {{}, "falta la orden"},
        {{"borrar"}, "orden desconocida: borrar"},
        {{"crear", "--columnas", "3"}, "opción desconocida para crear: --columnas"},
        {{"crear", "--filas"}, "falta el valor de --filas"},
        {{"verificar", "a.nodra"}, "faltan argumentos para verificar"},
        {{"crear", "sobra"}, "sobran argumentos para crear"},
    };
    for (const Caso& caso : casos) {
        EXPECT_FALSE(AnalizarLineaOrdenes(caso.argumentos, kOrdenes, error).has_value());
        EXPECT_EQ(error, caso.error);
    }
}

class EntrenamientoLotes : public PruebaConInterfaz {};

// La parada programada cae justo tras la época pedida, sea cual sea la
// velocidad de la cola, y la reanudación sigue desde ahí.
TEST_F(EntrenamientoLotes, DetenerTrasKEpocasEsDeterminista)
{
    DocumentoFicticio doc(kReglasNodra, 1000);
    doc.m_duracionEpoca = std::chrono::milliseconds(0);
    OpcionesEntrenamientoLotes opciones;
    opciones.detenerTras = 7;
    testing::internal::CaptureStderr();
    const ResultadoEntrenamientoLotes primero = EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, opciones);
    EXPECT_FALSE(primero.fallo);
    EXPECT_EQ(primero.senal, 0);
    EXPECT_EQ(doc.EpocaActual(), 7u);
    EXPECT_EQ(doc.Estado(), "Entrenamiento Detenido");

    opciones.detenerTras = 5;
    EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, opciones);
    EXPECT_EQ(doc.EpocaActual(), 12u);
    const std::string progreso = testing::internal::GetCapturedStderr();
    EXPECT_NE(progreso.find("época 7/1000\n"), std::string::npos);
    EXPECT_NE(progreso.find("época 12/1000\n"), std::string::npos);
    EXPECT_FALSE(doc.Entrenando());
    EXPECT_TRUE(doc.Vistas().empty());
}

TEST_F(EntrenamientoLotes, HastaElFinalYFalloAlPreparar)
{
    DocumentoFicticio doc(kReglasPelca, 4);
    int terminados = 0;
    OpcionesEntrenamientoLotes opciones;
    opciones.alTerminar = [&] { ++terminados; };
    opciones.resumenEpoca = [] { return std::string("resumen"); };
    testing::internal::CaptureStderr();
    const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, opciones);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("época 4/4  resumen\n"), std::string::npos);
    EXPECT_FALSE(resultado.fallo);
    EXPECT_EQ(terminados, 1);
    EXPECT_EQ(doc.Estado(), "Entrenamiento Finalizado");

    DocumentoFicticio malo(kReglasPelca, 4);
    malo.m_fallarPreparacion = true;
    EXPECT_TRUE(EntrenarEnLotes(malo, [&] { malo.OnEntrenar(); }, {}).fallo);
    EXPECT_FALSE(malo.Entrenando());
}

// SIGTERM durante la ejecución actúa como Detener.
TEST_F(EntrenamientoLotes, SenalDetieneLaEjecucion)
{
    DocumentoFicticio doc(kReglasNodra, 1000000);
    const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(
        doc,
        [&] {
            doc.OnEntrenar();
            std::raise(SIGTERM);
        },
        {});
    EXPECT_EQ(resultado.senal, SIGTERM);
    EXPECT_EQ(SalidaPorSenal(resultado.senal), 143);
    EXPECT_FALSE(doc.Entrenando());
    EXPECT_LT(doc.EpocaActual(), 1000000u);
}

} // namespace

// Modo por lotes común: análisis de la línea de órdenes y la orden de
// entrenar con su parada programada.

#include "DocumentoFicticio.h"
#include "shell/lotes/EntrenamientoLotes.h"
#include "shell/lotes/OpcionesLotes.h"
#include "shell/lotes/ProgramaLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>

namespace redes {

namespace {

const std::vector<DefinicionOrden> kOrdenes = {
    {"crear", 0, {"--salida", "--filas"}, {"--etiquetado"}, nullptr, ""},
    {"verificar", 2, {}, {}, nullptr, ""},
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

// "--help" o "--ayuda" tras una orden conocida, en cualquier sitio y con
// lo que haya alrededor, sólo pide el uso de esa orden.
TEST(LineaOrdenes, AyudaTrasLaOrden)
{
    const std::vector<std::vector<std::string>> casos = {
        {"crear", "--help"},
        {"crear", "--salida", "m.nodra", "--ayuda"},
        {"verificar", "--help", "a.nodra"},
        {"crear", "--salida", "--help"},
        {"crear", "--columnas", "3", "--ayuda"},
    };
    std::string error;
    for (const auto& argumentos : casos) {
        const auto linea = AnalizarLineaOrdenes(argumentos, kOrdenes, error);
        ASSERT_TRUE(linea.has_value()) << argumentos.back() << ": " << error;
        EXPECT_TRUE(linea->PideAyuda());
        EXPECT_EQ(linea->Orden(), argumentos.front());
    }
    EXPECT_FALSE(AnalizarLineaOrdenes({"verificar", "a", "b"}, kOrdenes, error)->PideAyuda());
    EXPECT_FALSE(AnalizarLineaOrdenes({"borrar", "--help"}, kOrdenes, error).has_value());
    EXPECT_EQ(error, "orden desconocida: borrar");
}

// El uso de una orden es el texto de uso con sólo sus líneas.
TEST(LineaOrdenes, UsoDeUnaOrden)
{
    const TextoUso texto{"Uso: prueba --lote ORDEN\n\n", "\nPie.\n"};
    std::vector<DefinicionOrden> ordenes = kOrdenes;
    ordenes[0].uso = "crear --salida M\n      Crea.\n";
    ordenes[1].uso = "verificar M F\n";
    EXPECT_EQ(UsoDeOrdenes(texto, ordenes),
              "Uso: prueba --lote ORDEN\n\n  crear --salida M\n      Crea.\n  verificar M F\n\nPie.\n");
    EXPECT_EQ(UsoDeOrdenes(texto, {ordenes[1]}), "Uso: prueba --lote ORDEN\n\n  verificar M F\n\nPie.\n");
}

// Argumentos de main para EjecutarLotes.
int Ejecutar(const ProgramaLotes& programa, std::vector<std::string> argumentos)
{
    argumentos.insert(argumentos.begin(), {"prueba", "--lote"});
    std::vector<char*> argv;
    for (std::string& a : argumentos)
        argv.push_back(a.data());
    return EjecutarLotes(programa, static_cast<int>(argv.size()), argv.data());
}

// Una orden que se queda sin memoria a medias acaba con su mensaje y estado
// 1, no con el proceso abortado.
TEST(LineaOrdenes, OrdenSinMemoriaAcabaConMensaje)
{
    std::vector<DefinicionOrden> ordenes = kOrdenes;
    ordenes[1].ejecutar = [](const CLineaOrdenes&) -> int { throw std::bad_alloc(); };
    testing::internal::CaptureStderr();
    const int estado = Ejecutar({"prueba", {"Uso\n", ""}, ordenes}, {"verificar", "a", "b"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "prueba: No hay memoria suficiente para completar la orden.\n");
    EXPECT_EQ(estado, SALIDA_FALLO);
}

// La línea propia de una orden que falla sale sólo si el programa no dijo
// nada durante la orden: ningún rechazo se dice dos veces, y ninguno se
// queda sin decir.
TEST(LineaOrdenes, LaLineaPropiaDeUnFalloSoloSiElProgramaCallo)
{
    for (const bool programaHabla : {false, true}) {
        std::vector<DefinicionOrden> ordenes = kOrdenes;
        ordenes[1].ejecutar = [programaHabla](const CLineaOrdenes&) {
            if (programaHabla)
                MostrarMensaje("Error en apertura del fichero");
            return FalloSiNadaDicho("no se ha podido verificar");
        };
        testing::internal::CaptureStderr();
        const int estado = Ejecutar({"prueba", {"Uso\n", ""}, ordenes}, {"verificar", "a", "b"});
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  programaHabla ? "prueba: Error en apertura del fichero\n" : "prueba: no se ha podido verificar\n");
        EXPECT_EQ(estado, SALIDA_FALLO);
    }
}

// Las opciones que comparten las órdenes de los tres programas dicen su
// error de uso con el nombre del programa y su uso entero, y la orden acaba
// con estado 2 sin hacer nada; un valor válido llega a la orden.
TEST(LineaOrdenes, OpcionesComunesYSusErroresDeUso)
{
    std::optional<std::uint32_t> detenerTras;
    std::string salida;
    const ProgramaLotes programa{
        "prueba",
        {"Uso:\n", "Fin.\n"},
        {{"entrenar", 0, {"--detener-tras", "--salida"}, {},
          [&](const CLineaOrdenes& linea) {
              OpcionesEntrenamientoLotes opciones;
              if (!LeerOpcionesEntrenamiento(linea, opciones))
                  return SALIDA_USO;
              const auto valor = Obligatoria(linea, "--salida");
              if (!valor)
                  return SALIDA_USO;
              detenerTras = opciones.detenerTras;
              salida = *valor;
              return SALIDA_BIEN;
          },
          "entrenar\n"}}};
    const std::string uso = "\n\n" + programa.Uso();
    ASSERT_EQ(uso.rfind("\n\nUso:\n  entrenar\nFin.\n", 0), 0u) << uso;
    struct Caso {
        std::vector<std::string> argumentos;
        int estado;
        std::string error;
        std::optional<std::uint32_t> detenerTras;
    };
    const Caso casos[] = {
        {{"entrenar", "--salida", "s", "--detener-tras", "3"}, SALIDA_BIEN, "", 3u},
        {{"entrenar", "--salida", "s"}, SALIDA_BIEN, "", std::nullopt},
        {{"entrenar", "--detener-tras", "3"}, SALIDA_USO, "prueba: falta la opción --salida para entrenar" + uso,
         std::nullopt},
        {{"entrenar", "--salida", "s", "--detener-tras", "0"}, SALIDA_USO,
         "prueba: --detener-tras necesita un número entero mayor que 0: 0" + uso, std::nullopt},
        {{"entrenar", "--salida", "s", "--detener-tras", "-2"}, SALIDA_USO,
         "prueba: --detener-tras necesita un número entero mayor que 0: -2" + uso, std::nullopt},
        {{"entrenar", "--salida", "s", "--detener-tras", "dos"}, SALIDA_USO,
         "prueba: --detener-tras necesita un número entero mayor que 0: dos" + uso, std::nullopt},
    };
    for (const Caso& caso : casos) {
        detenerTras.reset();
        salida.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Ejecutar(programa, caso.argumentos), caso.estado) << caso.argumentos.back();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), caso.error) << caso.argumentos.back();
        EXPECT_EQ(detenerTras, caso.detenerTras);
        EXPECT_EQ(salida, caso.estado == SALIDA_BIEN ? "s" : "");
    }
}

class EntrenamientoLotes : public PruebaConInterfaz {};

const auto kGuardado = [] { return true; };

// La parada programada cae justo tras la época pedida, sea cual sea la
// velocidad de la cola, y la reanudación sigue desde ahí.
TEST_F(EntrenamientoLotes, DetenerTrasKEpocasEsDeterminista)
{
    DocumentoFicticio doc(kReglasNodra, 1000);
    doc.m_duracionEpoca = std::chrono::milliseconds(0);
    OpcionesEntrenamientoLotes opciones;
    opciones.detenerTras = 7;
    testing::internal::CaptureStderr();
    const ResultadoEntrenamientoLotes primero = EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, kGuardado, opciones);
    EXPECT_FALSE(primero.fallo);
    EXPECT_EQ(primero.senal, 0);
    EXPECT_EQ(doc.EpocaActual(), 7u);
    EXPECT_EQ(doc.Estado(), "Entrenamiento Detenido");

    opciones.detenerTras = 5;
    EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, kGuardado, opciones);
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
    opciones.resumenEpoca = [](std::uint32_t) { return std::string("resumen"); };
    int guardados = 0;
    const auto guardar = [&] {
        ++guardados;
        return true;
    };
    testing::internal::CaptureStderr();
    const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, guardar, opciones);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("época 4/4  resumen\n"), std::string::npos);
    EXPECT_TRUE(resultado.arrancado);
    EXPECT_FALSE(resultado.fallo);
    EXPECT_TRUE(resultado.guardado);
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(terminados, 1);
    EXPECT_EQ(doc.Estado(), "Entrenamiento Finalizado");

    // Ni un trabajador que falla al preparar ni una orden que no arranca guardan nada.
    DocumentoFicticio malo(kReglasPelca, 4);
    malo.m_fallarPreparacion = true;
    const ResultadoEntrenamientoLotes fallido = EntrenarEnLotes(malo, [&] { malo.OnEntrenar(); }, guardar, {});
    EXPECT_TRUE(fallido.fallo);
    EXPECT_FALSE(fallido.guardado);
    EXPECT_FALSE(malo.Entrenando());
    const ResultadoEntrenamientoLotes sinArrancar = EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, guardar, {});
    EXPECT_FALSE(sinArrancar.arrancado);
    EXPECT_FALSE(sinArrancar.guardado);
    EXPECT_EQ(guardados, 1);
}

// Sin terminal, una línea por época con las cifras de esa época, aunque el
// trabajador cuente muchas entre dos refrescos atendidos.
TEST_F(EntrenamientoLotes, UnaLineaPorEpocaConSusCifras)
{
    DocumentoFicticio doc(kReglasNodra, 300);
    doc.m_duracionEpoca = std::chrono::milliseconds(0);
    OpcionesEntrenamientoLotes opciones;
    opciones.resumenEpoca = [](std::uint32_t epoca) { return "cifras de la " + std::to_string(epoca); };
    testing::internal::CaptureStderr();
    EntrenarEnLotes(doc, [&] { doc.OnEntrenar(); }, kGuardado, opciones);
    std::string esperado;
    for (int e = 1; e <= 300; ++e)
        esperado += "época " + std::to_string(e) + "/300  cifras de la " + std::to_string(e) + "\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), esperado);
}

// SIGINT, SIGTERM y SIGHUP durante la ejecución actúan como Detener; la
// red se guarda y el estado de salida dice qué señal fue.
TEST_F(EntrenamientoLotes, SenalDetieneLaEjecucion)
{
    const std::pair<int, int> casos[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& [senal, salida] : casos) {
        DocumentoFicticio doc(kReglasNodra, 1000000);
        const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(
            doc,
            [&] {
                doc.OnEntrenar();
                std::raise(senal);
            },
            kGuardado, {});
        EXPECT_EQ(resultado.senal, senal);
        EXPECT_EQ(SalidaPorSenal(resultado.senal), salida);
        EXPECT_TRUE(resultado.guardado);
        EXPECT_FALSE(doc.Entrenando());
        EXPECT_LT(doc.EpocaActual(), 1000000u);
    }
}

// Una señal mientras se guarda no interrumpe el guardado (sin su manejador
// mataría este proceso): se anota y la orden sale después con su estado.
TEST_F(EntrenamientoLotes, SenalDuranteElGuardadoNoLoInterrumpe)
{
    for (const int senal : {SIGINT, SIGTERM, SIGHUP}) {
        DocumentoFicticio doc(kReglasNodra, 3);
        bool guardado = false;
        const ResultadoEntrenamientoLotes resultado = EntrenarEnLotes(
            doc, [&] { doc.OnEntrenar(); },
            [&] {
                std::raise(senal);
                guardado = true;
                return true;
            },
            {});
        EXPECT_TRUE(guardado) << senal;
        EXPECT_TRUE(resultado.guardado) << senal;
        EXPECT_EQ(resultado.senal, senal);
        EXPECT_EQ(doc.EpocaActual(), 3u);
    }
}

} // namespace

} // namespace redes

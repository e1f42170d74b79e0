// El trabajador de vetra de principio a fin: fase oculta calculada a mano,
// fase de salida, "HVETRA.txt", paradas en cada punto de sondeo, reanudar,
// fallos al preparar y la red de iris.

#include "SoporteVetra.h"
#include "common/CConjuntoDatos.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "plataforma/Mensajes.h"
#include "soporte/VistaLectora.h"
#include "vetra/RecursosVetra.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace redes::vetra {

namespace {

// Una entrada, dos clases: con 2 unidades el agrupamiento converge en 3
// iteraciones a los centros 0.5 y 10.5, y las dos anchuras son 10.
constexpr const char* kDosGrupos = "0\n1 0\n1\n1 0\n10\n0 1\n11\n0 1\n";

class EntrenamientoVetra : public PruebaVetra {
protected:
    void SetUp() override
    {
        PruebaVetra::SetUp();
        entrenamiento = Datos("grupos.txt", kDosGrupos);
        verificacion = Datos("grupos-v.txt", "0.2\n1 0\n10.4\n0 1\n5\n0 1\n");
    }

    std::unique_ptr<CVetraDoc> Red(std::uint32_t epocas, std::uint32_t ocultas = 2)
    {
        auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                          {IDC_FICHERO_VERIFICACION, verificacion},
                          {IDC_OCULTAS, std::to_string(ocultas)},
                          {IDC_EPOCAS, std::to_string(epocas)}});
        if (doc)
            doc->AddView(&vista);
        return doc;
    }

    static std::string Bloque(const CVetraDoc& doc, std::uint32_t primera, std::uint32_t ultima)
    {
        return BloqueHistorial(doc, primera, ultima);
    }

    static std::string Historial() { return LeerFichero("HVETRA.txt"); }

    VistaPrueba vista;
    std::string entrenamiento;
    std::string verificacion;
};

TEST_F(EntrenamientoVetra, EjecucionCompletaHastaElLimite)
{
    auto doc = Red(3);
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc);

    EXPECT_EQ(Contenido(*doc).m_iteraciones, 3u);
    EXPECT_TRUE(Contenido(*doc).m_ocultaEntrenada);
    EXPECT_EQ(Contenido(*doc).m_centros.m_ppFilas[0][0], 0.5);
    EXPECT_EQ(Contenido(*doc).m_centros.m_ppFilas[1][0], 10.5);
    EXPECT_EQ(Contenido(*doc).m_anchuras.m_pValores[0], 10.0);
    EXPECT_EQ(Contenido(*doc).m_anchuras.m_pValores[1], 10.0);

    EXPECT_EQ(Contenido(*doc).m_epoca, 3u);
    EXPECT_TRUE(Contenido(*doc).m_finalizado);
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Estado(), " Entrenamiento finalizado");
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Entrenamiento finalizado"});
    EXPECT_EQ(vista.recibidos[WM_TRAINING_FINISHED], 1);
    EXPECT_FALSE(vista.botones.at(ID_DETENER));
    EXPECT_FALSE(doc->OnUpdateEntrenar());
    EXPECT_TRUE(doc->OnUpdateVerificar());
    for (std::uint32_t e = 0; e < 3; ++e)
        EXPECT_GT(Contenido(*doc).m_historialErrorTotal.m_pValores[e], 0.0);
    EXPECT_EQ(Historial(), Bloque(*doc, 1, 3));

    // Finalizado: Entrenar no arranca nada.
    doc->OnEntrenar();
    EXPECT_FALSE(doc->HayHilo() && doc->TrabajadorActivo());
    doc->OnDetener();
    EXPECT_EQ(Contenido(*doc).m_epoca, 3u);
}

// Parar tras la época 2 de 5 y reanudar da la misma red, bit a bit, que
// entrenar las 5 seguidas; la fase oculta no se repite.
// Lo que lee la vista mientras el trabajador entrena: cada instantánea trae
// las cifras de la última entrada publicada del historial.
TEST_F(EntrenamientoVetra, LaVistaLeeLoPublicadoMientrasEntrena)
{
    auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                      {IDC_FICHERO_VERIFICACION, verificacion},
                      {IDC_OCULTAS, "2"},
                      {IDC_EPOCAS, "10"}});
    ASSERT_NE(doc, nullptr);
    VistaLectora<CVetraDoc> lectora;
    doc->AddView(&lectora);
    Entrenar(*doc);
    EXPECT_GT(lectora.lecturas, 0);
    EXPECT_EQ(lectora.incoherentes, 0);
    EXPECT_EQ(lectora.ultimaEpoca, 10u);
    doc->RemoveView(&lectora);
}

TEST_F(EntrenamientoVetra, PararTrasLaEpocaDosYReanudar)
{
    auto doc = Red(5);
    ASSERT_NE(doc, nullptr);
    CArchivo copia;
    doc->Serialize(copia);

    Entrenar(*doc, 2);
    EXPECT_EQ(Contenido(*doc).m_epoca, 2u);
    EXPECT_FALSE(Contenido(*doc).m_finalizado);
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
    EXPECT_TRUE(interfaz.Mensajes().empty());
    EXPECT_EQ(vista.recibidos[WM_TRAINING_FINISHED], 0);
    for (std::uint32_t e = 2; e < 5; ++e)
        EXPECT_EQ(Contenido(*doc).m_historialAciertos.m_pValores[e], 0.0);
    EXPECT_TRUE(doc->OnUpdateEntrenar());
    EXPECT_TRUE(doc->OnUpdateGuardarHistorial());
    const std::string primerBloque = Historial();
    EXPECT_EQ(primerBloque, Bloque(*doc, 1, 2));

    Entrenar(*doc);
    EXPECT_EQ(Contenido(*doc).m_epoca, 5u);
    EXPECT_TRUE(Contenido(*doc).m_finalizado);
    EXPECT_EQ(Contenido(*doc).m_iteraciones, 3u);
    EXPECT_EQ(Historial(), primerBloque + Bloque(*doc, 3, 5));

    CVetraDoc seguida;
    CArchivo carga(copia.Bytes());
    seguida.Serialize(carga);
    std::filesystem::remove("HVETRA.txt");
    Entrenar(seguida);
    CArchivo a;
    CArchivo b;
    doc->Serialize(a);
    seguida.Serialize(b);
    EXPECT_EQ(a.Bytes(), b.Bytes());
}

// La parada programada en la época 1 con el contador ya en 1 se ve en el
// primer sondeo de la ejecución: así se llega a cada punto de sondeo. Una
// parada en el agrupamiento, también en la iteración que converge, no da la
// capa por entrenada, y la siguiente ejecución empieza otra vez por las
// primeras entradas.
TEST_F(EntrenamientoVetra, PararEnElAgrupamientoLoReiniciaDesdeElPrincipio)
{
    struct Caso {
        std::string datos;
        std::uint32_t iteracionesAlReanudar; // 1 de la parada y las de un agrupamiento entero
    };
    // Desde los centros de la primera iteración de kDosGrupos bastarían 2
    // más; volver a empezar necesita 3. "dos.txt" converge en la primera.
    const Caso casos[] = {{kDosGrupos, 4}, {"0\n1 0\n10\n0 1\n", 2}};
    for (const Caso& c : casos) {
        entrenamiento = Datos("dos.txt", c.datos);
        auto doc = Red(3);
        ASSERT_NE(doc, nullptr);
        Contenido(*doc).m_epoca = 1;
        Publicar(*doc);
        doc->PedirParadaEnEpoca(1);
        Entrenar(*doc);
        EXPECT_EQ(Contenido(*doc).m_iteraciones, 1u);
        EXPECT_FALSE(Contenido(*doc).m_ocultaEntrenada);
        EXPECT_FALSE(doc->Entrenando());
        EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
        EXPECT_EQ(Historial(), ""); // la fase oculta no escribe en el historial

        Entrenar(*doc);
        EXPECT_EQ(Contenido(*doc).m_iteraciones, c.iteracionesAlReanudar);
        EXPECT_TRUE(Contenido(*doc).m_ocultaEntrenada);
        EXPECT_EQ(Contenido(*doc).m_centros.m_ppFilas[1][0], c.datos == kDosGrupos ? 10.5 : 10.0);
        doc->RemoveView(&vista);
        std::filesystem::remove("HVETRA.txt");
    }
}

TEST_F(EntrenamientoVetra, PararEntreLasFasesNoCambiaElEstado)
{
    auto doc = Red(3);
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc, 1);
    ASSERT_TRUE(Contenido(*doc).m_ocultaEntrenada);
    std::filesystem::remove("HVETRA.txt");
    doc->PedirParadaEnEpoca(1);
    Entrenar(*doc);
    EXPECT_FALSE(doc->Entrenando());
    EXPECT_EQ(doc->Estado(), "Entrenando...");
    EXPECT_EQ(Contenido(*doc).m_epoca, 1u);
    EXPECT_EQ(Historial(), "");
}

TEST_F(EntrenamientoVetra, FallosAlPrepararLaEjecucion)
{
    struct Caso {
        std::string nombre;
        std::string mensaje;
        std::string fichero; // a reescribir tras crear la red
        std::string contenido;
    };
    const Caso casos[] = {
        {"entrenamiento", "Error en apertura de fichero de entrenamiento.", "", ""},
        {"entrenamiento", "Dimensiones del espacio de entrada incorrectas.", "", "0 0\n1 0\n"},
        {"entrenamiento", "Dimensiones del espacio de salida incorrectas.", "", "0\n1\n"},
        {"verificacion", "Error en apertura de fichero de verificacion.", "", ""},
        {"verificacion", "Dimensiones del espacio de entrada incorrectas.", "", "0 0\n1 0\n"},
        {"verificacion", "Dimensiones del espacio de salida incorrectas.", "", "0\n1 0 0\n"},
        {"entrenamiento",
         "El fichero de entrenamiento tiene 1 muestras y la red 2 unidades ocultas: hacen falta al menos tantas "
         "muestras como unidades ocultas.",
         "", "0\n1 0\n"},
    };
    for (const Caso& c : casos) {
        entrenamiento = Datos("grupos.txt", kDosGrupos);
        verificacion = Datos("grupos-v.txt", kDosGrupos);
        auto doc = Red(3);
        ASSERT_NE(doc, nullptr);
        if (c.contenido.empty())
            std::filesystem::remove(c.nombre == "entrenamiento" ? entrenamiento : verificacion);
        else
            Datos(c.nombre == "entrenamiento" ? "grupos.txt" : "grupos-v.txt", c.contenido);
        interfaz.OlvidarMensajes();

        Entrenar(*doc);
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{c.mensaje}) << c.mensaje;
        EXPECT_TRUE(doc->Entrenando()) << c.mensaje;
        EXPECT_FALSE(doc->OnUpdateEntrenar());
        EXPECT_EQ(doc->Estado(), "");
        EXPECT_EQ(Contenido(*doc).m_iteraciones, 0u);
        doc->OnDetener();
        EXPECT_FALSE(doc->Entrenando());
        EXPECT_TRUE(doc->OnUpdateEntrenar());
        doc->RemoveView(&vista);
    }
}

// HVETRA.txt no se puede abrir (aquí es una carpeta): se dice una vez y la
// red se entrena igual, sin registrarse.
TEST_F(EntrenamientoVetra, SinHistorialSeEntrenaIgual)
{
    std::filesystem::create_directory("HVETRA.txt");
    auto doc = Red(3);
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc);
    EXPECT_EQ(interfaz.Mensajes(),
              (std::vector<std::string>{"No se ha podido escribir en el fichero de historial \"HVETRA.txt\": es una "
                                        "carpeta. El entrenamiento sigue sin registrarse.",
                                        "Entrenamiento finalizado"}));
    EXPECT_EQ(Contenido(*doc).m_epoca, 3u);
    EXPECT_TRUE(Contenido(*doc).m_finalizado);
    doc->RemoveView(&vista);
}

// Una sola unidad: anchura 0, φ = 0.000025 para todo, y la capa de salida aprende igual.
TEST_F(EntrenamientoVetra, UnaSolaUnidadOculta)
{
    auto doc = Red(2, 1);
    ASSERT_NE(doc, nullptr);
    const double sesgoInicial = Contenido(*doc).m_pesosSalida.m_ppFilas[0][1];
    Entrenar(*doc);
    EXPECT_EQ(Contenido(*doc).m_anchuras.m_pValores[0], 0.0);
    EXPECT_EQ(Contenido(*doc).m_epoca, 2u);
    EXPECT_NE(Contenido(*doc).m_pesosSalida.m_ppFilas[0][1], sesgoInicial);
}

// Sin salidas (binario sin ellas) toda muestra acierta con error 0. Un
// fichero de verificación que se quedó sin muestras después de crear la red
// no da una tasa de 0 muestras: el trabajador lo rechaza con su motivo.
TEST_F(EntrenamientoVetra, SinSalidasYSinMuestrasDeVerificacion)
{
    entrenamiento = DatosBinarios("e.bin", 1, 0, {0.0, 1.0, 10.0, 11.0});
    verificacion = DatosBinarios("v.bin", 1, 0, {0.5, 9.0});
    auto doc = Red(2);
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc);
    EXPECT_EQ(Contenido(*doc).m_epoca, 2u);
    EXPECT_EQ(Contenido(*doc).m_historialAciertos.m_pValores[1], 100.0);
    EXPECT_EQ(Contenido(*doc).m_historialErrorMaximo.m_pValores[1], 0.0);
    EXPECT_EQ(Contenido(*doc).m_historialErrorTotal.m_pValores[1], 0.0);
    doc->RemoveView(&vista);

    entrenamiento = DatosBinarios("e1.bin", 1, 1, {0.0, 0.0, 1.0, 1.0, 10.0, 10.0, 11.0, 11.0});
    verificacion = DatosBinarios("v1.bin", 1, 1, {0.5, 0.5});
    doc = Red(2);
    ASSERT_NE(doc, nullptr);
    DatosBinarios("v1.bin", 1, 1, {});
    interfaz.OlvidarMensajes();
    Entrenar(*doc);
    EXPECT_EQ(interfaz.Mensajes(), (std::vector<std::string>{"El fichero \"" + verificacion + "\" no tiene muestras.",
                                                             "Error en apertura de fichero de verificacion."}));
    doc->OnDetener();
    EXPECT_EQ(Contenido(*doc).m_epoca, 0u);
    doc->RemoveView(&vista);
}

// Con un factor de aprendizaje de 1 y cien unidades ocultas el LMS diverge
// hasta que los pesos dejan de ser números: la ejecución para en esa época
// con un mensaje y la red queda la de la época anterior, que se guarda y se
// vuelve a abrir.
TEST_F(EntrenamientoVetra, UnaRedQueDivergeParaConLaUltimaEpocaFinita)
{
    auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                      {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                      {IDC_OCULTAS, "100"},
                      {IDC_APRENDIZAJE, "1"},
                      {IDC_EPOCAS, "400"}});
    ASSERT_NE(doc, nullptr);
    doc->AddView(&vista);
    Entrenar(*doc);

    const std::uint32_t epoca = Contenido(*doc).m_epoca;
    ASSERT_GT(epoca, 0u);
    ASSERT_LT(epoca, 400u);
    EXPECT_EQ(interfaz.Mensajes(),
              std::vector<std::string>{FormatoC("El entrenamiento diverge en la época %u: los errores dejan de ser "
                                                "números finitos. La red queda como tras la época %u; pruebe con un "
                                                "factor de aprendizaje menor.",
                                                epoca + 1, epoca)});
    EXPECT_FALSE(Contenido(*doc).m_finalizado);
    EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.recibidos[WM_TRAINING_FINISHED], 0);
    // Los botones de la vista, como tras Detener, sin que nadie lo pulse.
    EXPECT_EQ(vista.botones, (std::map<int, bool>{{ID_ENTRENAR, true}, {ID_DETENER, false}}));
    for (std::uint32_t i = 0; i < Contenido(*doc).m_nSalidas; ++i)
        for (std::uint32_t j = 0; j <= Contenido(*doc).m_nOcultas; ++j)
            ASSERT_TRUE(std::isfinite(Contenido(*doc).m_pesosSalida.m_ppFilas[i][j])) << i << " " << j;
    EXPECT_TRUE(std::isfinite(Contenido(*doc).m_historialErrorTotal.m_pValores[epoca - 1]));
    // El registro acaba en la última época finita, con el bloque cerrado.
    const std::string historial = Historial();
    EXPECT_NE(historial.find(FormatoC("\r\n%u\t", epoca)), std::string::npos);
    EXPECT_EQ(historial.find(FormatoC("\r\n%u\t", epoca + 1)), std::string::npos);
    EXPECT_EQ(historial.substr(historial.size() - 76), "\r\n" + std::string(72, '-') + "\r\n");

    const std::string ruta = carpeta.Ruta("diverge.vetra");
    ASSERT_TRUE(doc->OnSaveDocument(ruta));
    CVetraDoc abierta;
    EXPECT_TRUE(abierta.OnOpenDocument(ruta));
    EXPECT_EQ(Contenido(abierta).m_epoca, epoca);
    doc->RemoveView(&vista);
}

// Entradas cerca del mayor double: las medias del agrupamiento o las
// distancias entre centros desbordan. Antes se guardaban anchuras infinitas
// y el documento ya no se podía abrir; ahora la capa oculta vuelve a la de
// una red nueva, tras un aviso, y la ejecución acaba como detenida.
TEST_F(EntrenamientoVetra, UnAgrupamientoQueDesbordaVuelveALaCapaNueva)
{
    entrenamiento = Datos("enormes.txt", "1e308\n1 0\n1e308\n1 0\n-1e308\n0 1\n-1e308\n0 1\n");
    auto doc = Red(3);
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc);
    EXPECT_EQ(interfaz.Mensajes(),
              std::vector<std::string>{"El agrupamiento de la capa oculta diverge: los centros o las anchuras dejan "
                                       "de ser números finitos. Los datos de entrenamiento tienen valores demasiado "
                                       "grandes; escálelos (Preparar datos) y vuelva a entrenar."});
    EXPECT_FALSE(Contenido(*doc).m_ocultaEntrenada);
    EXPECT_EQ(Contenido(*doc).m_epoca, 0u);
    for (std::uint32_t j = 0; j < 2; ++j) {
        EXPECT_EQ(Contenido(*doc).m_centros.m_ppFilas[j][0], 0.0);
        EXPECT_EQ(Contenido(*doc).m_anchuras.m_pValores[j], 0.0);
    }
    const std::string ruta = carpeta.Ruta("desborda.vetra");
    ASSERT_TRUE(doc->OnSaveDocument(ruta));
    CVetraDoc abierta;
    EXPECT_TRUE(abierta.OnOpenDocument(ruta));
    doc->RemoveView(&vista);
}

// 60 unidades ocultas con los demás valores por omisión sobre iris.
TEST_F(EntrenamientoVetra, IrisConSesentaUnidadesAciertaMasDelNoventaPorCiento)
{
    auto doc = Crear({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                      {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                      {IDC_OCULTAS, "60"}});
    ASSERT_NE(doc, nullptr);
    Entrenar(*doc);
    ASSERT_EQ(Contenido(*doc).m_epoca, 60u);
    EXPECT_GT(Contenido(*doc).m_historialAciertos.m_pValores[59], 90.0);
}

} // namespace

} // namespace redes::vetra

// El trabajador de nodra sobre los ficheros iris y sobre ficheros hechos a
// mano: épocas hasta el límite, parada y reanudación bit a bit, bloque de
// "HNODRA.txt", etiquetado final, fallos al preparar la ejecución y un mapa
// que otro proceso está entrenando.

#include "ReferenciaMapa.h"
#include "SoporteNodra.h"

#include "nodra/IdentificadoresNodra.h"
#include "nodra/MapaKohonen.h"
#include "plataforma/CArchivo.h"
#include "plataforma/CerrojoEntrenamiento.h"
#include "plataforma/FormatoC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace redes::nodra {

namespace {

class EntrenamientoNodra : public PruebaNodra {
protected:
    void SetUp() override
    {
        PruebaNodra::SetUp();
        iris = DatoCompartido("iris-entrenamiento.txt");
        irisVerificacion = DatoCompartido("iris-verificacion.txt");
    }

    std::unique_ptr<CNodraDoc> MapaIris(const std::string& epocas, bool porNeuronas = false)
    {
        std::map<int, int> marcas{{IDC_CON_VERIFICACION, 1}};
        if (porNeuronas)
            marcas[IDC_POR_NEURONAS] = 1;
        return CrearMapa({{IDC_FICHERO_DATOS, iris}, {IDC_FICHERO_VERIFICACION, irisVerificacion},
                          {IDC_MAX_EPOCAS, epocas}},
                         marcas);
    }

    // Copia del documento a través de su fichero, con una vista propia.
    std::unique_ptr<CNodraDoc> Copia(CNodraDoc& doc, VistaNodraPrueba& otraVista)
    {
        CArchivo guardar;
        doc.Serialize(guardar);
        auto copia = std::make_unique<CNodraDoc>();
        CArchivo cargar(guardar.Bytes());
        copia->Serialize(cargar);
        copia->AddView(&otraVista);
        return copia;
    }

    std::string iris;
    std::string irisVerificacion;
};

std::string Historial()
{
    return LeerFichero("HNODRA.txt");
}

TEST_F(EntrenamientoNodra, IrisConVerificacionHastaElLimite)
{
    auto doc = MapaIris("60");
    EntrenarHastaFin(*doc);
    EXPECT_EQ(Mapa(*doc).m_epoca, 60u);
    EXPECT_TRUE(doc->Finalizado());
    EXPECT_EQ(Mapa(*doc).m_radio, 0u);
    EXPECT_EQ(doc->Estado(), "Entrenamiento Finalizado");
    EXPECT_EQ(vista.terminados, 1);
    EXPECT_TRUE(Mapa(*doc).m_etiquetado);
    EXPECT_EQ(Mapa(*doc).m_nClases, 3u);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, iris);
    // Un mapa de 40 neuronas separa bien las tres clases de iris.
    EXPECT_GT(Mapa(*doc).m_tasaAciertos, 0.8);
    EXPECT_EQ(Mapa(*doc).m_tasaAciertos, Mapa(*doc).m_historialAciertos.m_pValores[59]);

    // Bloque de la ejecución: cabecera, una línea por época y una línea vacía.
    const std::string raya = "\r\n" + std::string(63, '-') + "\r\n";
    std::string esperado = "FICHERO ENTRENADO: " + iris + "\r\nFICHERO VERIFICACI\xD3N:      " + irisVerificacion +
                           "\r\n  N\xBA de \xC9poca Inicial: 0,\r\n  Par\xE1metros del NODRA:   \tN\xBA de Filas: 5,  "
                           "N\xBA de Columnas: 8\r\n" +
                           raya + "   Epoca \t  Aciertos \t  Radio" + raya;
    for (std::uint32_t t = 1; t <= 60; ++t)
        esperado += FormatoC("\t%2u \t %7.5f%% \t %u \r\n", t, Mapa(*doc).m_historialAciertos.m_pValores[t - 1] * 100,
                             t >= 2 ? 0u : 1u);
    esperado += "\r\n";
    EXPECT_EQ(Historial(), esperado);

    // Otra ejecución añade otro bloque.
    interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, "61"}}, {{IDC_CONTINUAR, 1}}));
    EntrenarHastaFin(*doc);
    EXPECT_EQ(Historial().substr(0, esperado.size()), esperado);
    EXPECT_NE(Historial().find("  N\xBA de \xC9poca Inicial: 60,\r\n", esperado.size()), std::string::npos);
}

TEST_F(EntrenamientoNodra, DetenerYReanudarDaLosMismosPesosBitABit)
{
    // Iris repetido 20 veces: épocas largas, para que Detener llegue antes del límite.
    const std::string largo = carpeta.Ruta("largo.txt");
    std::string texto;
    for (int i = 0; i < 20; ++i)
        texto += LeerFichero(iris);
    EscribirFichero(largo, texto);
    iris = largo;
    auto doc = MapaIris("400", true);
    VistaNodraPrueba otraVista;
    auto seguido = Copia(*doc, otraVista);
    EntrenarHastaFin(*seguido);

    doc->OnEntrenar();
    AtenderHasta([&] { return doc->EpocaActual() >= 3; });
    doc->OnDetener();
    const std::uint32_t t = Mapa(*doc).m_epoca;
    EXPECT_LT(t, 400u);
    EXPECT_FALSE(doc->Finalizado());
    EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.terminados, 0);
    EXPECT_EQ(Mapa(*doc).m_radio, t >= 2 ? 0u : 2u - t);
    EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_pValores[t], 0.0);
    EXPECT_GT(Mapa(*doc).m_historialAciertos.m_pValores[t - 1], 0.0);

    EntrenarHastaFin(*doc);
    EXPECT_EQ(Mapa(*doc).m_epoca, 400u);
    for (std::uint32_t k = 0; k < 40; ++k)
        for (std::uint32_t j = 0; j < 5; ++j)
            ASSERT_EQ(Mapa(*doc).m_pesos.m_ppFilas[k][j], Mapa(*seguido).m_pesos.m_ppFilas[k][j]) << k << "," << j;
    EXPECT_EQ(Mapa(*doc).m_etiquetas, Mapa(*seguido).m_etiquetas);
    for (std::uint32_t i = 0; i < 400; ++i)
        EXPECT_EQ(Mapa(*doc).m_historialAciertos.m_pValores[i], Mapa(*seguido).m_historialAciertos.m_pValores[i]);
    // Por neuronas ninguna neurona queda libre ni en conflicto.
    for (std::int32_t etiqueta : Mapa(*doc).m_etiquetas)
        EXPECT_GE(etiqueta, 0);
}

// Cada época del trabajador es la regla de aprendizaje con α(t) y el radio
// que le toca, sobre las muestras normalizadas en su orden.
TEST_F(EntrenamientoNodra, CadaEpocaConSuAlfaYSuRadio)
{
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, iris}, {IDC_MAX_EPOCAS, "3"}}, {{IDC_CON_ETIQUETADO, 1}});
    CMatrizReales esperados = Mapa(*doc).m_pesos;
    CConjuntoDatos datos(true);
    ASSERT_TRUE(LeerDatosMapa(datos, iris, 4).valido);
    for (std::uint32_t t = 1; t <= 3; ++t)
        ReferenciaAprenderEpoca(esperados, {5, 8}, datos, t == 1 ? 2 : t == 2 ? 1 : 0, TasaAprendizaje(t, 100));
    EntrenarHastaFin(*doc);
    for (std::uint32_t k = 0; k < 40; ++k)
        for (std::uint32_t j = 0; j < 5; ++j)
            ASSERT_EQ(Mapa(*doc).m_pesos.m_ppFilas[k][j], esperados.m_ppFilas[k][j]) << k << "," << j;
}

// Un documento puede traer cualquier peso finito. Con todas las neuronas en
// −α·x de la primera muestra, la ganadora se mueve a 0 / 0 en la época 3:
// la ejecución para con un mensaje, esa época no cuenta ni se registra y el
// mapa queda, y se guarda, como tras la época 2.
TEST_F(EntrenamientoNodra, UnMapaQueDivergeParaConLaUltimaEpocaFinita)
{
    auto doc = MapaIris("10");
    doc->PedirParadaEnEpoca(2);
    EntrenarHastaFin(*doc);
    doc->PedirParadaEnEpoca(0);
    doc->OnDetener();
    ASSERT_EQ(Mapa(*doc).m_epoca, 2u);
    CConjuntoDatos datos(true);
    ASSERT_TRUE(LeerDatosMapa(datos, iris, 4).valido);
    const double alfa = TasaAprendizaje(3, datos.m_nMuestras);
    for (std::uint32_t k = 0; k < 40; ++k)
        for (std::uint32_t j = 0; j < 5; ++j)
            Mapa(*doc).m_pesos.m_ppFilas[k][j] = -(alfa * datos.m_Entradas.m_ppFilas[0][j]);
    const std::string ruta = carpeta.Ruta("antes.nodra");
    ASSERT_TRUE(doc->OnSaveDocument(ruta));
    // Entrenar quita la marca de etiquetado; sólo una época la vuelve a poner.
    const std::string antes = LeerFichero(ruta).replace(24, 4, BytesU32(0));

    interfaz.OlvidarMensajes();
    EntrenarHastaFin(*doc);
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"El entrenamiento diverge en la época 3: los pesos dejan "
                                                            "de ser números finitos. El mapa queda como tras la "
                                                            "época 2."});
    EXPECT_EQ(Mapa(*doc).m_epoca, 2u);
    EXPECT_FALSE(doc->Finalizado());
    EXPECT_EQ(doc->Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.terminados, 0);
    // Los botones de la vista, como tras Detener, sin que nadie lo pulse.
    EXPECT_EQ(vista.botones, (std::map<int, bool>{{ID_ENTRENAR, true}, {ID_NODRA_DETENER, false}}));
    EXPECT_NE(Historial().find("\t 2 \t"), std::string::npos);
    EXPECT_EQ(Historial().find("\t 3 \t"), std::string::npos);
    const std::string despues = carpeta.Ruta("despues.nodra");
    ASSERT_TRUE(doc->OnSaveDocument(despues));
    EXPECT_EQ(LeerFichero(despues), antes);
    CNodraDoc abierto;
    EXPECT_TRUE(abierto.OnOpenDocument(despues));
}

TEST_F(EntrenamientoNodra, SinVerificacionNoEscribeHistorialYEtiquetaAlFinal)
{
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, iris}, {IDC_MAX_EPOCAS, "3"}}, {{IDC_CON_ETIQUETADO, 1}});
    EntrenarHastaFin(*doc);
    EXPECT_TRUE(std::filesystem::exists("HNODRA.txt"));
    EXPECT_EQ(Historial(), "");
    EXPECT_TRUE(Mapa(*doc).m_etiquetado);
    EXPECT_EQ(Mapa(*doc).m_ficheroEtiquetado, iris);
    EXPECT_NE(std::count(Mapa(*doc).m_etiquetas.begin(), Mapa(*doc).m_etiquetas.end(), ETIQUETA_LIBRE), 40);
    EXPECT_FALSE(doc->ComandoHabilitado(ID_NODRA_GUARDAR_HISTORIAL));
    EXPECT_TRUE(doc->ComandoHabilitado(ID_NODRA_VERIFICAR));
}

// El fichero de datos cambió desde que se creó el mapa: sin muestras no se
// entrena (ni 0 % de aciertos tras sus épocas), y el motivo de un binario
// que ya no es lo que dice su cabecera sale antes del mensaje del trabajador.
TEST_F(EntrenamientoNodra, DatosSinMuestrasOEstropeadosNoSeEntrenan)
{
    const std::string datos = carpeta.Ruta("datos.bin");
    const std::string dosMuestras = BytesU32(2) + BytesU32(0) + BytesU32(2) + BytesDouble(1) + BytesDouble(2) +
                                    BytesDouble(3) + BytesDouble(4);
    const std::string abrir = "Error al intentar abrir el fichero de datos.";
    struct Caso {
        std::string bytes;
        std::vector<std::string> mensajes;
    };
    const Caso casos[] = {
        {BytesU32(2) + BytesU32(0) + BytesU32(0), {"El fichero \"" + datos + "\" no tiene muestras.", abrir}},
        {dosMuestras.substr(0, 30),
         {"El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.", abrir}},
    };
    for (const Caso& caso : casos) {
        EscribirFichero(datos, dosMuestras);
        auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}});
        ASSERT_TRUE(doc);
        EscribirFichero(datos, caso.bytes);
        interfaz.OlvidarMensajes();
        doc->OnEntrenar();
        // Un trabajador que aceptara el fichero acabaría sus épocas sin mensajes.
        AtenderHasta([&] { return interfaz.Mensajes().size() >= caso.mensajes.size() || !doc->Entrenando(); });
        EXPECT_EQ(interfaz.Mensajes(), caso.mensajes);
        doc->OnDetener();
        EXPECT_EQ(Mapa(*doc).m_epoca, 0u);
        doc->RemoveView(&vista);
    }
}

TEST_F(EntrenamientoNodra, FicherosQueFaltanAlEntrenar)
{
    const std::string datos = carpeta.Ruta("datos.txt");
    const std::string verificacion = carpeta.Ruta("verif.txt");
    EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}}, {{1, 0, 0}, {0, 1, 0}}));
    EscribirFichero(verificacion, FicheroDatos({{1, 2}}, {{1, 0, 0}}));
    struct Caso {
        std::string quitado;
        std::string mensaje;
        bool conCabecera;
    };
    const Caso casos[] = {
        {datos, "Error al intentar abrir el fichero de datos.", false},
        {verificacion, "Error al intentar abrir el fichero con datos para verificación.", true},
    };
    for (const Caso& caso : casos) {
        EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}}, {{1, 0, 0}, {0, 1, 0}}));
        EscribirFichero(verificacion, FicheroDatos({{1, 2}}, {{1, 0, 0}}));
        std::filesystem::remove("HNODRA.txt");
        auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}, {IDC_FICHERO_VERIFICACION, verificacion}},
                             {{IDC_CON_VERIFICACION, 1}});
        ASSERT_TRUE(doc);
        const std::vector<double> pesos(Mapa(*doc).m_pesos.m_ppFilas[0], Mapa(*doc).m_pesos.m_ppFilas[0] + 3);
        std::filesystem::remove(caso.quitado);
        interfaz.OlvidarMensajes();
        doc->OnEntrenar();
        AtenderHasta([&] { return !interfaz.Mensajes().empty(); });
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje});
        // Sigue marcado en ejecución hasta Detener.
        EXPECT_TRUE(doc->Entrenando());
        EXPECT_FALSE(doc->ComandoHabilitado(ID_NODRA_ENTRENAR));
        doc->OnDetener();
        EXPECT_FALSE(doc->Entrenando());
        EXPECT_EQ(Mapa(*doc).m_epoca, 0u);
        EXPECT_EQ(std::vector<double>(Mapa(*doc).m_pesos.m_ppFilas[0], Mapa(*doc).m_pesos.m_ppFilas[0] + 3), pesos);
        EXPECT_EQ(Historial().find("FICHERO ENTRENADO") == 0, caso.conCabecera);
        doc->RemoveView(&vista);
    }
}

TEST_F(EntrenamientoNodra, HistorialQueNoSePuedeAbrir)
{
    // Se dice una vez y el mapa se entrena igual, sin registrarse.
    std::filesystem::create_directory("HNODRA.txt");
    auto doc = MapaIris("2");
    EntrenarHastaFin(*doc);
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"No se ha podido escribir en el fichero de historial "
                                                            "\"HNODRA.txt\": es una carpeta. El entrenamiento sigue "
                                                            "sin registrarse."});
    EXPECT_EQ(Mapa(*doc).m_epoca, 2u);

    // Sin verificación no se escribe en él: se entrena igual.
    auto sinVerificacion = CrearMapa({{IDC_FICHERO_DATOS, iris}, {IDC_MAX_EPOCAS, "2"}}, {{IDC_CON_ETIQUETADO, 1}});
    EntrenarHastaFin(*sinVerificacion);
    EXPECT_EQ(Mapa(*sinVerificacion).m_epoca, 2u);
    EXPECT_EQ(interfaz.Mensajes().size(), 1u);
}

// Entrenar un mapa acabado que otro proceso entrena (la prueba toma su
// cerrojo como un programa): ni se pregunta si continuar o reiniciar, que
// ya cambiaría el mapa; el mensaje lo nombra y nada cambia. Suelto, sí.
TEST_F(EntrenamientoNodra, MapaQueOtroEntrenaNiSePregunta)
{
    auto doc = MapaIris("2");
    EntrenarHastaFin(*doc);
    const std::string ruta = carpeta.Ruta("mapa.nodra");
    ASSERT_TRUE(doc->OnSaveDocument(ruta));
    interfaz.OlvidarMensajes();
    CCerrojoEntrenamiento otro;
    ASSERT_EQ(otro.Tomar(ruta), CCerrojoEntrenamiento::Toma::Tomado);
    const std::size_t dialogos = interfaz.DialogosMostrados().size(); // el del mapa nuevo
    for (const bool reentrenar : {false, true}) {
        if (reentrenar)
            doc->OnReentrenar();
        else
            doc->OnEntrenar();
        EXPECT_EQ(interfaz.DialogosMostrados().size(), dialogos) << reentrenar;
        EXPECT_FALSE(doc->HayHilo()) << reentrenar;
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{MensajeDocumentoOcupado(ruta)}) << reentrenar;
        EXPECT_EQ(Mapa(*doc).m_maxEpocas, 2u);
        EXPECT_TRUE(doc->Finalizado());
        interfaz.OlvidarMensajes();
    }

    otro.Soltar();
    interfaz.EncolarDialogo(ResponderCampos({{IDC_NUEVO_LIMITE, "3"}}, {{IDC_CONTINUAR, 1}}));
    EntrenarHastaFin(*doc);
    EXPECT_EQ(Mapa(*doc).m_epoca, 3u);
    EXPECT_TRUE(interfaz.Mensajes().empty());
}

TEST_F(EntrenamientoNodra, FicheroDeDatosCambiadoDeDimensionNoSeEntrena)
{
    const std::string datos = carpeta.Ruta("datos.txt");
    EscribirFichero(datos, FicheroDatos({{1, 2}, {3, 4}}));
    auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}});
    EscribirFichero(datos, FicheroDatos({{1, 2, 3}, {3, 4, 5}}));
    doc->OnEntrenar();
    AtenderHasta([&] { return !interfaz.Mensajes().empty(); });
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"El fichero de datos no tiene las entradas del mapa."});
    doc->OnDetener();
    EXPECT_EQ(Mapa(*doc).m_epoca, 0u);
}

} // namespace

} // namespace redes::nodra

// Trabajador de pelca: cómo acaba cada ejecución, parar y reanudar, el
// bloque de HPELCA.TXT, los ficheros que cambiaron y la red de iris.

#include "AyudasPelca.h"
#include "pelca/CResultadosVerificacionDlg.h"
#include "pelca/CVerificarRedDlg.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "soporte/VistaLectora.h"

#include <thread>

namespace redes::pelca {

namespace {

std::vector<std::string> LineasDeEpoca(const std::string& registro)
{
    std::vector<std::string> lineas;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = registro.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        if (registro.compare(inicio, 3, "   ") == 0)
            lineas.push_back(registro.substr(inicio, fin - inicio));
    return lineas;
}

class EntrenamientoPelca : public PruebaPelca {
protected:
    static void EsperarIguales(const CMatrizReales& a, const CMatrizReales& b)
    {
        ASSERT_EQ(a.m_nFilas, b.m_nFilas);
        ASSERT_EQ(a.m_nColumnas, b.m_nColumnas);
        for (std::uint32_t f = 0; f < a.m_nFilas; ++f)
            for (std::uint32_t c = 0; c < a.m_nColumnas; ++c)
                EXPECT_EQ(a.m_ppFilas[f][c], b.m_ppFilas[f][c]) << f << "," << c;
    }
    static void EsperarIguales(const CArrayReales& a, const CArrayReales& b)
    {
        ASSERT_EQ(a.m_nValores, b.m_nValores);
        for (std::uint32_t i = 0; i < a.m_nValores; ++i)
            EXPECT_EQ(a.m_pValores[i], b.m_pValores[i]) << i;
    }
};

TEST_F(EntrenamientoPelca, ObjetivoAlcanzadoEnLaPrimeraEpoca)
{
    // Con salidas en (0, 1) y dos clases el error de una muestra no llega a 1.
    auto red = CrearRedXor("50", "1");
    ASSERT_NE(red, nullptr);
    VistaFicticia& vista = Vista(*red);
    EntrenarHastaElFinal(*red);
    EXPECT_EQ(red->EpocasEntrenadas(), 1u);
    EXPECT_EQ(red->EpocasRegistradas(), 1u);
    EXPECT_TRUE(Contenido(*red).m_objetivoAlcanzado);
    EXPECT_EQ(red->Estado(), "Entrenamiento Finalizado");
    EXPECT_EQ(vista.terminados, 1);
    EXPECT_FALSE(red->Entrenando());
    EXPECT_FALSE(red->OnUpdateEntrenar());
    EXPECT_TRUE(red->IsModified());
    EXPECT_LT(Contenido(*red).m_historialErrorMaximo.m_pValores[0], 1.0);
    EXPECT_EQ(Contenido(*red).m_historialErrorMaximo.m_pValores[1], 0.0);

    // Finalizada: Entrenar no arranca nada.
    red->OnEntrenar();
    EXPECT_FALSE(red->Entrenando());
    EXPECT_EQ(red->EpocasEntrenadas(), 1u);
}

TEST_F(EntrenamientoPelca, LimiteDeEpocasSinObjetivoTerminaDetenido)
{
    auto red = CrearRedXor("3", "0");
    ASSERT_NE(red, nullptr);
    VistaFicticia& vista = Vista(*red);
    EntrenarHastaElFinal(*red);
    EXPECT_EQ(red->EpocasEntrenadas(), 3u);
    EXPECT_FALSE(Contenido(*red).m_objetivoAlcanzado);
    EXPECT_EQ(red->Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.terminados, 1); // "Terminado entrenamiento" aunque el estado diga Detenido
    EXPECT_FALSE(red->OnUpdateEntrenar());
    for (int e = 0; e < 3; ++e) {
        EXPECT_GT(Contenido(*red).m_historialErrorMaximo.m_pValores[e], 0.0);
        EXPECT_GT(Contenido(*red).m_historialErrorTotal.m_pValores[e], 0.0);
    }
}

// Parar tras la quinta época y reanudar da, bit a bit, lo mismo que una
// ejecución seguida: la numeración, los pesos y los momentos continúan.
// Lo que lee la vista mientras el trabajador entrena: cada instantánea trae
// las cifras de la última entrada publicada de la historia.
TEST_F(EntrenamientoPelca, LaVistaLeeLoPublicadoMientrasEntrena)
{
    auto red = CrearRedXor("10", "0");
    ASSERT_NE(red, nullptr);
    VistaLectora<COndalDoc> lectora;
    red->AddView(&lectora);
    EntrenarHastaElFinal(*red);
    EXPECT_GT(lectora.lecturas, 0);
    EXPECT_EQ(lectora.incoherentes, 0);
    EXPECT_EQ(lectora.ultimaEpoca, 10u);
    red->RemoveView(&lectora);
}

TEST_F(EntrenamientoPelca, PararYReanudarEsComoNoParar)
{
    auto seguida = CrearRedXor("12", "0");
    ASSERT_NE(seguida, nullptr);
    CArchivo inicial;
    seguida->Serialize(inicial);
    COndalDoc reanudada;
    CArchivo carga(inicial.Bytes());
    reanudada.Serialize(carga);
    VistaFicticia& vista = Vista(reanudada);

    EntrenarHastaElFinal(*seguida);
    const std::string registroSeguida = LeerFichero("HPELCA.TXT");
    std::filesystem::remove("HPELCA.TXT");

    reanudada.PedirParadaEnEpoca(5);
    EntrenarHastaElFinal(reanudada);
    reanudada.PedirParadaEnEpoca(0);
    EXPECT_EQ(reanudada.EpocasEntrenadas(), 5u);
    EXPECT_EQ(reanudada.EpocasRegistradas(), 5u);
    EXPECT_EQ(reanudada.Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.terminados, 0);
    reanudada.OnDetener();
    EXPECT_TRUE(reanudada.OnUpdateEntrenar());
    EXPECT_TRUE(vista.botones.at(ID_ENTRENAR));

    EntrenarHastaElFinal(reanudada);
    EXPECT_EQ(reanudada.EpocasEntrenadas(), 12u);
    EXPECT_EQ(vista.terminados, 1);
    EsperarIguales(Contenido(reanudada).m_pesosOculta, Contenido(*seguida).m_pesosOculta);
    EsperarIguales(Contenido(reanudada).m_pesosSalida, Contenido(*seguida).m_pesosSalida);
    EsperarIguales(Contenido(reanudada).m_incrementosOculta, Contenido(*seguida).m_incrementosOculta);
    EsperarIguales(Contenido(reanudada).m_incrementosSalida, Contenido(*seguida).m_incrementosSalida);
    EsperarIguales(Contenido(reanudada).m_historialErrorMaximo, Contenido(*seguida).m_historialErrorMaximo);
    EsperarIguales(Contenido(reanudada).m_historialErrorTotal, Contenido(*seguida).m_historialErrorTotal);
    EsperarIguales(Contenido(reanudada).m_historialAciertos, Contenido(*seguida).m_historialAciertos);

    // Dos bloques: el segundo empieza en la época 5, y las líneas de las
    // épocas son las mismas que las de la ejecución seguida.
    const std::string registro = LeerFichero("HPELCA.TXT");
    EXPECT_NE(registro.find(TextoWindows("  Nº de Época Inicial: 0,\n")), std::string::npos);
    EXPECT_NE(registro.find(TextoWindows("  Nº de Época Inicial: 5,\n")), std::string::npos);
    EXPECT_EQ(LineasDeEpoca(registro), LineasDeEpoca(registroSeguida));
    EXPECT_EQ(LineasDeEpoca(registro).size(), 12u);
}

// Unos pesos enormes, pero finitos (el documento se abre), desbordan en la
// época siguiente. La sigmoide satura y los errores pueden seguir siendo
// finitos; los pesos no. La ejecución para con un mensaje, esa época no
// cuenta ni se registra, y la red queda y se guarda como tras la anterior.
TEST_F(EntrenamientoPelca, UnaRedQueDivergeParaConLaUltimaEpocaFinita)
{
    auto red = CrearRedXor("10", "0");
    ASSERT_NE(red, nullptr);
    VistaFicticia& vista = Vista(*red);
    red->PedirParadaEnEpoca(2);
    EntrenarHastaElFinal(*red);
    red->PedirParadaEnEpoca(0);
    red->OnDetener();
    ASSERT_EQ(red->EpocasEntrenadas(), 2u);
    for (CMatrizReales* matriz : {&Contenido(*red).m_pesosOculta, &Contenido(*red).m_incrementosOculta})
        for (std::uint32_t f = 0; f < matriz->m_nFilas; ++f)
            std::fill_n(matriz->m_ppFilas[f], matriz->m_nColumnas, 1e308);
    const std::string ruta = carpeta.Ruta("enorme.pelca");
    ASSERT_TRUE(red->OnSaveDocument(ruta));
    const std::string antes = LeerFichero(ruta);

    interfaz.OlvidarMensajes();
    EntrenarHastaElFinal(*red);
    EXPECT_EQ(interfaz.Mensajes(),
              std::vector<std::string>{"El entrenamiento diverge en la época 3: los pesos o los errores dejan de ser "
                                       "números finitos. La red queda como tras la época 2; pruebe con un factor de "
                                       "aprendizaje menor."});
    EXPECT_EQ(red->EpocasEntrenadas(), 2u);
    EXPECT_EQ(red->Estado(), "Entrenamiento Detenido");
    EXPECT_EQ(vista.terminados, 0);
    EXPECT_TRUE(red->OnUpdateEntrenar());
    // Los botones de la vista, como tras Detener, sin que nadie lo pulse.
    EXPECT_EQ(vista.botones, (std::map<int, bool>{{ID_ENTRENAR, true}, {ID_DETENER_PELCA, false}}));
    EXPECT_EQ(LineasDeEpoca(LeerFichero("HPELCA.TXT")).size(), 2u);
    // Pesos, incrementos, historias y contadores: los de antes, byte a byte.
    const std::string despues = carpeta.Ruta("tras-divergir.pelca");
    ASSERT_TRUE(red->OnSaveDocument(despues));
    EXPECT_EQ(LeerFichero(despues), antes);
    COndalDoc abierta;
    EXPECT_TRUE(abierta.OnOpenDocument(despues));
}

TEST_F(EntrenamientoPelca, BloqueDelHistorialHPELCA)
{
    auto red = CrearRedXor("2", "0");
    ASSERT_NE(red, nullptr);
    EscribirFichero("HPELCA.TXT", "anterior\r\n");
    EntrenarHastaElFinal(*red);
    const std::string ruta = carpeta.Ruta("xor.txt");
    std::string esperado = "anterior\r\n";
    esperado += TextoWindows("FICHERO ENTRENADO: " + ruta + "\n" + "FICHERO TEST:      " + ruta + "\n" +
                             "  Nº de Época Inicial: 0,\n" +
                             "  Factor de Aprendizaje: 0.100000,  Factor de Momento: 0.900000\n" +
                             "\n--------------------------------------------\n" +
                             "Epoca  Error Máximo  Error Total  Aciertos " +
                             "\n--------------------------------------------\n");
    for (int e = 0; e < 2; ++e)
        esperado += FormatoC(
            "   %2i \t %7.6f \t %7.5f \t %7.4f%%\r\n", e, Contenido(*red).m_historialErrorMaximo.m_pValores[e],
            Contenido(*red).m_historialErrorTotal.m_pValores[e], Contenido(*red).m_historialAciertos.m_pValores[e]);
    esperado += "\r\n";
    EXPECT_EQ(LeerFichero("HPELCA.TXT"), esperado);
}

TEST_F(EntrenamientoPelca, FicherosQueNoSePuedenUsarAlEntrenar)
{
    struct Caso {
        std::string contenido; // nuevo contenido del fichero de entrenamiento
        std::string mensaje;
    };
    const std::string ruta = carpeta.Ruta("cambia.txt");
    const Caso casos[] = {
        {"", "Error en apertura de fichero."},
        {"0 0 1\n1 0\n", "Las dimensiones del fichero \"" + ruta +
                             "\" ya no son las de la red (2 entradas y 2 salidas)."},
    };
    for (const Caso& caso : casos) {
        EscribirFichero(ruta, kXor);
        interfaz.EncolarDialogo(ResponderCampos({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, ruta},
                                                 {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, ruta}}));
        COndalDoc red;
        ASSERT_TRUE(red.OnNewDocument());
        Vista(red);
        if (caso.contenido.empty())
            std::filesystem::remove(ruta);
        else
            EscribirFichero(ruta, caso.contenido);
        interfaz.OlvidarMensajes();
        EntrenarHastaElFinal(red);
        EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{caso.mensaje});
        // Nada cambia; la ejecución queda marcada hasta Detener.
        EXPECT_EQ(red.EpocasRegistradas(), 0u);
        EXPECT_EQ(red.Estado(), "");
        EXPECT_TRUE(red.Entrenando());
        EXPECT_FALSE(red.OnUpdateEntrenar());
        red.OnDetener();
        EXPECT_TRUE(red.OnUpdateEntrenar());
        EXPECT_FALSE(std::filesystem::exists("HPELCA.TXT"));
    }
}

// HPELCA.TXT no se puede abrir (aquí es una carpeta): se avisa y se entrena igual.
TEST_F(EntrenamientoPelca, SinHistorialSeEntrenaIgual)
{
    auto red = CrearRedXor("2", "0");
    ASSERT_NE(red, nullptr);
    std::filesystem::create_directory("HPELCA.TXT");
    EntrenarHastaElFinal(*red);
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{
                                       "No se ha podido escribir en el fichero de historial \"HPELCA.TXT\": es una "
                                       "carpeta. El entrenamiento sigue sin registrarse."});
    EXPECT_EQ(red->EpocasEntrenadas(), 2u);
    EXPECT_EQ(red->Estado(), "Entrenamiento Detenido");
}

// Cerrar un documento que entrena detiene al trabajador tras su época.
TEST_F(EntrenamientoPelca, DestruirEnMarchaDetieneAlTrabajador)
{
    using namespace std::chrono_literals;
    auto red = CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris.txt")},
                         {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, DatoCompartido("iris.txt")},
                         {CDatosEntrenamientoDlg::IDC_MAX_EPOCAS, "400"},
                         {CDatosEntrenamientoDlg::IDC_ERROR_MAXIMO, "0"}});
    ASSERT_NE(red, nullptr);
    Vista(*red);
    red->OnEntrenar();
    // Cada época postea su refresco: se espera a la primera sin sondear.
    BucleMensajes& bucle = BucleMensajes::Instancia();
    const auto limite = std::chrono::steady_clock::now() + 20s;
    while (red->EpocasRegistradas() == 0 && std::chrono::steady_clock::now() < limite) {
        bucle.EsperarPendientes(1s);
        bucle.ProcesarPendientes();
    }
    red.reset();
    // El trabajador acabó su ejecución como Detener: el bloque quedó escrito.
    const std::string registro = LeerFichero("HPELCA.TXT");
    EXPECT_EQ(registro.substr(registro.size() - 4), "\r\n\r\n");
    EXPECT_FALSE(LineasDeEpoca(registro).empty());
}

TEST_F(EntrenamientoPelca, VerificacionBinariaSinMuestrasSeRechaza)
{
    auto red = CrearRedXor("5", "1");
    ASSERT_NE(red, nullptr);
    // Binario de 2 entradas, 2 salidas y 0 muestras.
    EscribirFichero("vacio.bin", BytesU32(2) + BytesU32(2) + BytesU32(0));
    Contenido(*red).m_ficheroVerificacion = "vacio.bin";
    EntrenarHastaElFinal(*red);
    EXPECT_EQ(interfaz.Mensajes(), (std::vector<std::string>{"El fichero \"vacio.bin\" no tiene muestras.",
                                                             "Error en apertura de fichero."}));
    EXPECT_FALSE(Contenido(*red).m_objetivoAlcanzado);
    EXPECT_EQ(red->EpocasEntrenadas(), 0u);
}

// La red de iris 4-40-3 con factores pequeños aprende: los valores por
// omisión saturan las neuronas con estas entradas sin escalar.
TEST_F(EntrenamientoPelca, IrisSuperaElNoventaPorCientoYVerificarCoincide)
{
    const std::string verificacion = DatoCompartido("iris-verificacion.txt");
    auto red = CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                         {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, verificacion},
                         {CDatosEntrenamientoDlg::IDC_FACTOR_APRENDIZAJE, "0.02"},
                         {CDatosEntrenamientoDlg::IDC_FACTOR_MOMENTO, "0.5"},
                         {CDatosEntrenamientoDlg::IDC_MAX_EPOCAS, "200"}});
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(Contenido(*red).m_nEntradas, 4u);
    EXPECT_EQ(Contenido(*red).m_nOcultas, 40u);
    EXPECT_EQ(Contenido(*red).m_nSalidas, 3u);
    EntrenarHastaElFinal(*red);
    const std::uint32_t ultima = red->EpocasEntrenadas() - 1;
    EXPECT_GT(Contenido(*red).m_historialAciertos.m_pValores[ultima], 90.0);

    // Verificar con el fichero de verificación repite la última época.
    std::vector<std::string> resultados;
    interfaz.EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, verificacion}}));
    interfaz.EncolarDialogo([&](CDialogo& d) {
        const auto& r = dynamic_cast<CResultadosVerificacionDlg&>(d);
        resultados = {r.m_fichero, r.m_muestras, r.m_tasaAciertos, r.m_errorTotal};
        return IDOK;
    });
    red->OnVerificar();
    EXPECT_EQ(resultados, (std::vector<std::string>{
                              verificacion, "50",
                              FormatoC("%7.4f %%", Contenido(*red).m_historialAciertos.m_pValores[ultima]),
                              FormatoC("%8.6f", Contenido(*red).m_historialErrorTotal.m_pValores[ultima])}));
}

} // namespace

} // namespace redes::pelca

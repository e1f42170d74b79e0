// Diálogos de pelca y la creación de una red: comprobaciones en su orden,
// valores recordados, Examinar y los reintentos de Verificar.

#include "AyudasPelca.h"
#include "pelca/CResultadosVerificacionDlg.h"
#include "pelca/CVerificarRedDlg.h"
#include "shell/TextoMatrizConfusion.h"

namespace redes::pelca {

namespace {

using Dlg = CDatosEntrenamientoDlg;

class DialogosPelca : public PruebaPelca {
protected:
    void SetUp() override
    {
        PruebaPelca::SetUp();
        EscribirFichero(carpeta.Ruta("tres-salidas.txt"), "0 0\n1 0 0\n");
        EscribirFichero(carpeta.Ruta("tres-entradas.txt"), "0 0 0\n1 0\n");
    }

    // Campos válidos con los ficheros del o exclusivo, cambiados por los dados.
    std::map<int, std::string> Campos(std::map<int, std::string> cambios = {})
    {
        std::map<int, std::string> campos{{Dlg::IDC_FICHERO_ENTRENAMIENTO, carpeta.Ruta("xor.txt")},
                                          {Dlg::IDC_FICHERO_VERIFICACION, carpeta.Ruta("xor.txt")}};
        for (auto& [id, texto] : cambios)
            campos[id] = texto;
        return campos;
    }
};

TEST_F(DialogosPelca, ComprobacionesDeLosCampos)
{
    struct Caso {
        std::map<int, std::string> cambios;
        std::string mensaje; // vacío: se acepta
        int control = 0;
    };
    const std::string rango128 = "Introduzca un número entero entre 1 y 128.";
    const Caso casos[] = {
        {{}, ""},
        {{{Dlg::IDC_OCULTAS, "0"}}, rango128, Dlg::IDC_OCULTAS},
        {{{Dlg::IDC_OCULTAS, "129"}}, rango128, Dlg::IDC_OCULTAS},
        {{{Dlg::IDC_OCULTAS, "128"}}, ""},
        {{{Dlg::IDC_OCULTAS, "-1"}}, "Introduzca un número entero positivo.", Dlg::IDC_OCULTAS},
        {{{Dlg::IDC_FACTOR_APRENDIZAJE, "0.5"}}, ""},
        {{{Dlg::IDC_FACTOR_APRENDIZAJE, "0.51"}}, "Introduzca un número entre 0 y 0.5.", Dlg::IDC_FACTOR_APRENDIZAJE},
        {{{Dlg::IDC_FACTOR_MOMENTO, "1"}, {Dlg::IDC_ERROR_MAXIMO, "0"}}, ""},
        {{{Dlg::IDC_FACTOR_MOMENTO, "x"}}, "Introduzca un número.", Dlg::IDC_FACTOR_MOMENTO},
        {{{Dlg::IDC_MAX_EPOCAS, "401"}}, "Introduzca un número entero entre 1 y 400.", Dlg::IDC_MAX_EPOCAS},
        // El límite de épocas se comprueba antes que las neuronas ocultas.
        {{{Dlg::IDC_MAX_EPOCAS, "0"}, {Dlg::IDC_OCULTAS, "0"}}, "Introduzca un número entero entre 1 y 400.",
         Dlg::IDC_MAX_EPOCAS},
        {{{Dlg::IDC_FICHERO_ENTRENAMIENTO, ""}}, "No ha introducido un fichero", Dlg::IDC_FICHERO_ENTRENAMIENTO},
        {{{Dlg::IDC_FICHERO_ENTRENAMIENTO, "no-existe.txt"}}, "No se ha podido abrir el fichero o fichero inexistente",
         Dlg::IDC_FICHERO_ENTRENAMIENTO},
        {{{Dlg::IDC_FICHERO_VERIFICACION, ""}}, "No ha introducido un fichero", Dlg::IDC_FICHERO_VERIFICACION},
        {{{Dlg::IDC_FICHERO_VERIFICACION, carpeta.Ruta("tres-salidas.txt")}}, " Dimensiones incorrectas. ",
         Dlg::IDC_FICHERO_VERIFICACION},
        {{{Dlg::IDC_FICHERO_VERIFICACION, "no-existe.txt"}}, " No se han podido dimensionar los datos. ",
         Dlg::IDC_FICHERO_VERIFICACION},
    };
    for (const Caso& caso : casos) {
        interfaz.OlvidarMensajes();
        Dlg dialogo;
        dialogo.OnInitDialog();
        for (const auto& [id, texto] : Campos(caso.cambios))
            dialogo.m_controles[id].texto = texto;
        const bool aceptado = dialogo.OnOK();
        const std::string descripcion = caso.cambios.empty() ? "válido" : caso.cambios.begin()->second;
        EXPECT_EQ(aceptado, caso.mensaje.empty()) << descripcion;
        EXPECT_EQ(interfaz.Mensajes(),
                  caso.mensaje.empty() ? std::vector<std::string>{} : std::vector<std::string>{caso.mensaje})
            << descripcion;
        EXPECT_EQ(dialogo.ControlFallido(), caso.control) << descripcion;
    }
}

TEST_F(DialogosPelca, ValoresIniciales)
{
    Dlg dialogo;
    dialogo.OnInitDialog();
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_OCULTAS].texto, "40");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_ERROR_MAXIMO].texto, "0.7");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_MAX_EPOCAS].texto, "100");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_FACTOR_APRENDIZAJE].texto, "0.1");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_FACTOR_MOMENTO].texto, "0.9");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_FICHERO_ENTRENAMIENTO].texto, "");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_GUARDAR_VALORES].marca, 0);
}

TEST_F(DialogosPelca, GuardarValoresRecuerdaParaElSiguienteDialogo)
{
    {
        // Sin marcar: los valores iniciales no cambian.
        Dlg dialogo;
        dialogo.OnInitDialog();
        dialogo.m_controles[Dlg::IDC_OCULTAS].texto = "7";
        for (const auto& [id, texto] : Campos())
            dialogo.m_controles[id].texto = texto;
        ASSERT_TRUE(dialogo.OnOK());
    }
    EXPECT_EQ(Dlg().m_nOcultas, 40u);
    {
        Dlg dialogo;
        dialogo.OnInitDialog();
        for (const auto& [id, texto] : Campos({{Dlg::IDC_OCULTAS, "7"}, {Dlg::IDC_FACTOR_MOMENTO, "0.25"}}))
            dialogo.m_controles[id].texto = texto;
        dialogo.m_controles[Dlg::IDC_GUARDAR_VALORES].marca = 1;
        ASSERT_TRUE(dialogo.OnOK());
    }
    Dlg siguiente;
    EXPECT_EQ(siguiente.m_nOcultas, 7u);
    EXPECT_EQ(siguiente.m_factorMomento, 0.25);
    EXPECT_EQ(siguiente.m_ficheroEntrenamiento, carpeta.Ruta("xor.txt"));
    EXPECT_FALSE(siguiente.m_guardarValores);
    // Otra ejecución del programa empieza con los valores iniciales, y al
    // acabar vuelven los de esta.
    {
        InterfazGuionada otra;
        const CSesion otraEjecucion(otra);
        EXPECT_EQ(Dlg().m_nOcultas, 40u);
        EXPECT_EQ(Dlg().m_ficheroEntrenamiento, "");
    }
    EXPECT_EQ(Dlg().m_nOcultas, 7u);
}

TEST_F(DialogosPelca, ExaminarCambiaSoloSuCampo)
{
    Dlg dialogo;
    dialogo.OnInitDialog();
    dialogo.m_controles[Dlg::IDC_OCULTAS].texto = "12";
    interfaz.EncolarFichero("/datos/v.txt");
    dialogo.OnComando(Dlg::IDC_EXAMINAR_VERIFICACION);
    EXPECT_EQ(dialogo.m_ficheroVerificacion, "/datos/v.txt");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_FICHERO_VERIFICACION].texto, "/datos/v.txt");
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_OCULTAS].texto, "12");
    EXPECT_EQ(interfaz.PeticionesFichero().back().titulo, "Examinar Archivos");
    EXPECT_FALSE(interfaz.PeticionesFichero().back().bGuardar);
    interfaz.EncolarFichero(std::nullopt);
    dialogo.OnComando(Dlg::IDC_EXAMINAR_ENTRENAMIENTO);
    EXPECT_EQ(dialogo.m_controles[Dlg::IDC_FICHERO_ENTRENAMIENTO].texto, "");

    // En Verificar red, Examinar vuelve a llenar el campo desde el miembro
    // aunque se cancele: lo escrito y no aceptado se pierde.
    CVerificarRedDlg verificar;
    verificar.OnInitDialog();
    verificar.m_controles[CVerificarRedDlg::IDC_FICHERO].texto = "escrito.txt";
    interfaz.EncolarFichero(std::nullopt);
    verificar.OnComando(CVerificarRedDlg::IDC_EXAMINAR);
    EXPECT_EQ(verificar.m_controles[CVerificarRedDlg::IDC_FICHERO].texto, "");
}

TEST_F(DialogosPelca, CrearRedCanceladaOConFicherosQueCambian)
{
    COndalDoc cancelada;
    EXPECT_FALSE(cancelada.OnNewDocument());
    EXPECT_EQ(interfaz.DialogosMostrados(), std::vector<int>{Dlg::IDD});

    // El diálogo acepta y el fichero cambia antes de la sonda del documento
    // (aquí, justo al cerrarse el diálogo): el diálogo vuelve a salir.
    const std::string ruta = carpeta.Ruta("cambia.txt");
    EscribirFichero(ruta, kXor);
    auto aceptarYCambiar = [&](const std::string& nuevo) {
        return [&, nuevo](CDialogo& d) {
            EscribirFichero(ruta, kXor);
            const int r = ResponderCampos(Campos({{Dlg::IDC_FICHERO_VERIFICACION, ruta}}))(d);
            EscribirFichero(ruta, nuevo);
            return r;
        };
    };
    interfaz.EncolarDialogo(aceptarYCambiar(kXor + std::string()));
    COndalDoc bien;
    EXPECT_TRUE(bien.OnNewDocument());

    interfaz.OlvidarMensajes();
    interfaz.EncolarDialogo(aceptarYCambiar("0 0\n1 0 0\n"));
    interfaz.EncolarDialogo(aceptarYCambiar(""));
    interfaz.EncolarDialogo([](CDialogo& d) {
        // Se muestra otra vez el mismo diálogo con lo que había.
        EXPECT_EQ(d.m_controles[Dlg::IDC_OCULTAS].texto, "40");
        return IDCANCEL;
    });
    COndalDoc red;
    EXPECT_FALSE(red.OnNewDocument());
    // Un fichero vacío no tiene muestras: lo dice antes del mensaje de la
    // orden, como un binario sin muestras.
    EXPECT_EQ(interfaz.Mensajes(),
              (std::vector<std::string>{"Dimensiones Erroneas", "El fichero \"" + ruta + "\" no tiene muestras.",
                                        "Error en apertura de fichero"}));
}

// Un binario sin salidas deseadas pasa las comprobaciones del diálogo, pero
// un perceptrón sin salidas no se podría entrenar: el diálogo vuelve a salir.
TEST_F(DialogosPelca, FicheroSinSalidasNoCreaRed)
{
    const std::string ruta = carpeta.Ruta("sin-salidas.bin");
    EscribirFichero(ruta, BytesU32(2) + BytesU32(0) + BytesU32(1) + BytesDouble(0.5) + BytesDouble(1.5));
    interfaz.EncolarDialogo(ResponderCampos(Campos({{Dlg::IDC_FICHERO_ENTRENAMIENTO, ruta},
                                                    {Dlg::IDC_FICHERO_VERIFICACION, ruta}})));
    COndalDoc red;
    EXPECT_FALSE(red.OnNewDocument());
    EXPECT_EQ(interfaz.Mensajes(),
              std::vector<std::string>{"El fichero de entrenamiento no tiene entradas y salidas deseadas."});
    EXPECT_EQ(interfaz.DialogosMostrados().size(), 2u);
}

TEST_F(DialogosPelca, VerificarConDimensionesIncorrectasVuelveAPreguntar)
{
    auto red = CrearRedXor("5", "0.7");
    ASSERT_NE(red, nullptr);
    interfaz.OlvidarMensajes();
    interfaz.EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, carpeta.Ruta("tres-salidas.txt")}}));
    interfaz.EncolarDialogo([](CDialogo& d) {
        // El mismo diálogo, con la ruta elegida.
        d.OnInitDialog();
        EXPECT_NE(d.m_controles[CVerificarRedDlg::IDC_FICHERO].texto.find("tres-salidas.txt"), std::string::npos);
        return IDCANCEL;
    });
    red->OnVerificar();
    EXPECT_EQ(interfaz.Mensajes(), std::vector<std::string>{"Dimensiones Incorrectas del Fichero de Verificación"});
    EXPECT_EQ(interfaz.DialogosMostrados().back(), CVerificarRedDlg::IDD);

    // Red sin entrenar y fichero con todo acierto posible: se verifica igual.
    std::vector<std::string> resultado;
    interfaz.EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, carpeta.Ruta("xor.txt")}}));
    interfaz.EncolarDialogo([&](CDialogo& d) {
        const auto& r = dynamic_cast<CResultadosVerificacionDlg&>(d);
        resultado = {r.m_fichero, r.m_muestras};
        return IDOK;
    });
    red->OnVerificar();
    EXPECT_EQ(resultado, (std::vector<std::string>{carpeta.Ruta("xor.txt"), "4"}));
    EXPECT_EQ(red->EpocasEntrenadas(), 0u);
}

// La matriz de la verificación con la red de pesos a mano: la diagonal son
// los aciertos del diálogo, con su mismo texto.
TEST_F(DialogosPelca, VerificarDaLaMatrizDeConfusion)
{
    auto red = RedTresClases();
    ASSERT_NE(red, nullptr);
    CResultadosVerificacionDlg resultados;
    interfaz.EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, carpeta.Ruta("tres.txt")}}));
    interfaz.EncolarDialogo([&](CDialogo& d) {
        resultados = dynamic_cast<CResultadosVerificacionDlg&>(d);
        return IDOK;
    });
    red->OnVerificar();
    EXPECT_EQ(CsvMatrizConfusion(resultados.m_matriz), "clase,0,1,2\n0,1,0,0\n1,0,1,1\n2,1,0,1\n");
    EXPECT_EQ(resultados.m_tasaAciertos, "60.0000 %");
    EXPECT_EQ(CResultadosVerificacionDlg::LineaDeAciertos().Texto(resultados.m_matriz), "Tasa Aciertos: 60.0000 %");

    // Con una sola salida no hay matriz.
    EscribirFichero(carpeta.Ruta("una.txt"), "0\n1\n1\n0\n");
    auto unaSalida = CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, carpeta.Ruta("una.txt")},
                               {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, carpeta.Ruta("una.txt")}});
    ASSERT_NE(unaSalida, nullptr);
    interfaz.EncolarDialogo(ResponderCampos({{CVerificarRedDlg::IDC_FICHERO, carpeta.Ruta("una.txt")}}));
    interfaz.EncolarDialogo([&](CDialogo& d) {
        resultados = dynamic_cast<CResultadosVerificacionDlg&>(d);
        return IDOK;
    });
    unaSalida->OnVerificar();
    EXPECT_EQ(resultados.m_tasaAciertos, "100.0000 %");
    EXPECT_FALSE(resultados.m_matriz.TieneTabla());
}

} // namespace

} // namespace redes::pelca

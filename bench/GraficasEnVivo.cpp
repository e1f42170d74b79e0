// Lo que cuesta seguir un entrenamiento de pelca en la ventana de gráficas:
// el programa de ventanas entero (ventana principal, vista con sus gráficos
// pequeños y, en la mitad de las ejecuciones, la ventana de gráficas con su
// lectura a 10 Hz), en la plataforma sin pantalla de Qt, entrenando las
// mismas épocas con la ventana cerrada y abierta, alternando.
//
//   bench_graficas ENTRENAMIENTO VERIFICACION OCULTAS EPOCAS REPETICIONES
//
// Escribe, de cada ejecución, los milisegundos por época de reloj y de CPU
// (del proceso entero y del hilo de interfaz, el que gastan la vista y,
// abierta, la ventana de gráficas), y al final las medianas y las razones
// abierta / cerrada. Cada época se mide entre la primera y la última que ve
// el hilo de interfaz: la lectura de los ficheros queda fuera. El tiempo de
// CPU apenas depende de lo que hagan otros procesos; el de reloj sí, y mucho
// en una máquina cargada (el trabajador corre con nice 15). Con los dos
// núcleos ocupados por el cálculo, la razón de CPU del proceso es lo que
// tardaría de más cada época.

#include "Medidas.h"

#include "pelca/CDatosEntrenamientoDlg.h"
#include "pelca/COndalDoc.h"
#include "pelca/qt/DescripcionPelca.h"
#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"
#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/qt/CMarcoHijo.h"
#include "shell/qt/CVentanaGraficas.h"
#include "shell/qt/CVentanaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace redes;
using namespace redes::pelca;

namespace {

using Reloj = std::chrono::steady_clock;

// Una red nueva guardada en ruta, creada con su diálogo como en Archivo > Nuevo.
bool CrearRed(const std::string& ruta, const std::string& entrenamiento, const std::string& verificacion,
              const char* ocultas, std::uint32_t limite)
{
    InterfazGuionada guion("pelca", true);
    CSesion sesion(guion);
    guion.EncolarDialogo(ResponderCampos({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                                          {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, verificacion},
                                          {CDatosEntrenamientoDlg::IDC_OCULTAS, ocultas},
                                          {CDatosEntrenamientoDlg::IDC_FACTOR_APRENDIZAJE, "0.02"},
                                          {CDatosEntrenamientoDlg::IDC_FACTOR_MOMENTO, "0.5"},
                                          {CDatosEntrenamientoDlg::IDC_MAX_EPOCAS, std::to_string(limite)},
                                          {CDatosEntrenamientoDlg::IDC_ERROR_MAXIMO, "0"}}));
    COndalDoc red;
    return red.OnNewDocument() && red.OnSaveDocument(ruta);
}

// Por época, en milisegundos.
struct Medida {
    double reloj;
    double cpuInterfaz; // del hilo de interfaz
    double cpuProceso;  // de todos los hilos: trabajador, cálculo e interfaz
};

// Una ejecución de `epocas` épocas sobre la red guardada.
Medida Ejecucion(const std::string& ruta, std::uint32_t epocas, bool conGraficas)
{
    CVentanaPrincipal ventana(DescripcionPelca());
    ventana.show();
    if (!ventana.AbrirDocumento(ruta))
        return {-1, -1, -1};
    CMarcoHijo* marco = ventana.Marcos().front();
    CDocumentoEntrenable& documento = marco->Documento();
    if (conGraficas)
        marco->Vista()->MostrarGraficas();
    QCoreApplication::processEvents();

    documento.PedirParadaEnEpoca(epocas);
    documento.OnEntrenar();
    std::uint32_t primera = 0, ultima = 0;
    Reloj::time_point desde{}, hasta{};
    double cpuDesde = 0, cpuHasta = 0, procesoDesde = 0, procesoHasta = 0;
    while (documento.TrabajadorActivo() || ultima < documento.EpocaActual()) {
        // Como el bucle de eventos del programa: duerme hasta el siguiente aviso
        // (el trabajador tras cada época, los temporizadores de las ventanas).
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::uint32_t epoca = documento.EpocaActual();
        if (epoca == 0 || epoca == ultima)
            continue;
        if (primera == 0) {
            primera = epoca;
            desde = Reloj::now();
            cpuDesde = CpuMs(CLOCK_THREAD_CPUTIME_ID);
            procesoDesde = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        }
        ultima = epoca;
        hasta = Reloj::now();
        cpuHasta = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        procesoHasta = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    }
    if (ultima <= primera)
        return {-1, -1, -1};
    const double n = ultima - primera;
    return {std::chrono::duration<double, std::milli>(hasta - desde).count() / n, (cpuHasta - cpuDesde) / n,
            (procesoHasta - procesoDesde) / n};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "uso: %s ENTRENAMIENTO VERIFICACION OCULTAS EPOCAS REPETICIONES\n", argv[0]);
        return 2;
    }
    const auto epocas = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const int repeticiones = std::atoi(argv[5]);
    // La ejecución para en EPOCAS, antes del límite de la red (400, el mayor
    // que admite su diálogo), como Detener: sin la caja del final.
    constexpr std::uint32_t kLimite = 400;
    if (epocas < 2 || epocas >= kLimite || repeticiones < 1) {
        std::fprintf(stderr, "EPOCAS ha de ir de 2 a 399 y REPETICIONES ser 1 o más\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    InterfazQt interfaz("pelca");
    CSesion sesion(interfaz);
    ConectarBucleMensajes();
    // Cada ejecución escribe HPELCA.TXT en la carpeta actual: una temporal,
    // con los ficheros de datos por su ruta completa.
    const std::string entrenamiento = QFileInfo(argv[1]).absoluteFilePath().toStdString();
    const std::string verificacion = QFileInfo(argv[2]).absoluteFilePath().toStdString();
    QTemporaryDir carpeta;
    QDir::setCurrent(carpeta.path());
    const std::string ruta = carpeta.filePath("red.pelca").toStdString();
    if (!CrearRed(ruta, entrenamiento, verificacion, argv[3], kLimite)) {
        std::fprintf(stderr, "no se pudo crear la red\n");
        return 1;
    }

    std::vector<double> reloj[2], cpu[2], proceso[2]; // [0] cerrada, [1] abierta
    for (int r = 0; r < repeticiones; ++r) {
        // Alternando, y empezando una vez por cada una.
        for (const bool conGraficas : {r % 2 == 1, r % 2 == 0}) {
            const Medida medida = Ejecucion(ruta, epocas, conGraficas);
            if (medida.reloj < 0) {
                std::fprintf(stderr, "la ejecución no entrenó\n");
                return 1;
            }
            reloj[conGraficas].push_back(medida.reloj);
            cpu[conGraficas].push_back(medida.cpuInterfaz);
            proceso[conGraficas].push_back(medida.cpuProceso);
            std::printf("%s\t%.3f ms/época\tCPU/época: %.3f ms el proceso, %.3f ms la interfaz\n",
                        conGraficas ? "abierta" : "cerrada", medida.reloj, medida.cpuProceso, medida.cpuInterfaz);
            std::fflush(stdout);
        }
    }
    for (const bool abierta : {false, true})
        std::printf("mediana %s: %.3f ms/época; CPU/época %.3f ms el proceso, %.3f ms la interfaz\n",
                    abierta ? "abierta" : "cerrada", Mediana(reloj[abierta]), Mediana(proceso[abierta]),
                    Mediana(cpu[abierta]));
    std::printf("razón abierta / cerrada: %.3f en reloj, %.3f en CPU del proceso\n",
                Mediana(reloj[1]) / Mediana(reloj[0]), Mediana(proceso[1]) / Mediana(proceso[0]));
    return 0;
}

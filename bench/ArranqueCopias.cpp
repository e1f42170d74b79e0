// Lo que tarda en poderse usar un programa de ventanas que arranca con
// muchas copias de recuperación de instancias muertas en su carpeta de
// estado: la ventana de pelca entera, en la plataforma sin pantalla de Qt,
// desde que abre su instancia de copias hasta que vuelve a su bucle de
// eventos (la búsqueda de las copias sigue en otro hilo) y hasta que el
// diálogo de recuperación está en pantalla (se cancela, y las copias se quedan para
// la repetición siguiente), en tiempo de reloj y de CPU del proceso: en una
// máquina cargada el de reloj crece con lo que hacen los demás.
//
//   bench_arranque_copias COPIAS REPETICIONES
//
// Cada copia es de una instancia distinta que murió sin despedirse (lo peor:
// un cerrojo por copia). La primera la deja un proceso hijo de verdad, que
// muere con _exit; las demás son esa misma con otro nombre de instancia.

#include "Medidas.h"

#include "pelca/COndalDoc.h"
#include "pelca/qt/DescripcionPelca.h"
#include "plataforma/CArchivo.h"
#include "plataforma/Sesion.h"
#include "plataforma/qt/BucleQt.h"
#include "plataforma/qt/InterfazQt.h"
#include "shell/CopiasRecuperacion.h"
#include "shell/qt/CVentanaPrincipal.h"
#include "shell/qt/EjecutarPrograma.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace redes;

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

// Un proceso hijo abre su instancia, deja la copia de una red nueva y muere
// sin destructores, como tras SIGKILL.
bool DejarCopiaMuerta(const fs::path& carpeta)
{
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        pelca::COndalDoc red;
        red.SetTitle("Pelca 1");
        CArchivo ar;
        red.Serialize(ar);
        CCopiasRecuperacion copias(carpeta.string(), "pelca", std::chrono::seconds(60));
        copias.Copiar(red, ar.Bytes(), 0, false);
        copias.EsperarEscrituras();
        ::_exit(copias.Activas() ? 0 : 1);
    }
    int estado = -1;
    return ::waitpid(hijo, &estado, 0) == hijo && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

std::string Leer(const fs::path& fichero)
{
    std::ifstream entrada(fichero, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

// Repite n-1 veces los ficheros de la única instancia de la carpeta con
// otros nombres de instancia ("<instancia>-<n>-..." y "<instancia>.cerrojo"),
// también en la línea de la descripción que nombra su copia.
void Multiplicar(const fs::path& carpeta, int n)
{
    std::vector<fs::path> ficheros;
    std::string instancia;
    for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta)) {
        ficheros.push_back(entrada.path());
        if (entrada.path().extension() == ".cerrojo")
            instancia = entrada.path().stem().string();
    }
    for (int i = 1; i < n; ++i) {
        const std::string otra = instancia + "0" + std::to_string(i);
        for (const fs::path& fichero : ficheros) {
            const std::string nombre = otra + fichero.filename().string().substr(instancia.size());
            std::string contenido = Leer(fichero);
            const std::size_t documento = contenido.find("documento=" + instancia);
            if (documento != std::string::npos)
                contenido.replace(documento + 10, instancia.size(), otra);
            std::ofstream(carpeta / nombre, std::ios::binary) << contenido;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("uso: bench_arranque_copias COPIAS REPETICIONES\n", stderr);
        return 2;
    }
    const int copias = std::atoi(argv[1]);
    const int repeticiones = std::atoi(argv[2]);
    const fs::path estado = fs::temp_directory_path() / ("bench_arranque-" + std::to_string(::getpid()));
    const fs::path carpeta = estado / "pelca";
    if (!DejarCopiaMuerta(carpeta)) {
        std::fprintf(stderr, "bench_arranque_copias: no se pudo dejar la copia en %s\n", carpeta.c_str());
        return 1;
    }
    Multiplicar(carpeta, copias);

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argcQt = 1;
    QApplication aplicacion(argcQt, argv);
    const DescripcionPrograma descripcion = pelca::DescripcionPelca();
    InterfazQt interfaz(descripcion.nombre);
    const CSesion sesion(interfaz);
    ConectarBucleMensajes();

    std::vector<double> bucle, medidas, medidasCpu;
    for (int r = 0; r < repeticiones; ++r) {
        const Reloj::time_point inicio = Reloj::now();
        const double inicioCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        CCopiasRecuperacion instancia(carpeta.string(), "pelca", kIntervaloRecuperacion);
        CVentanaPrincipal ventana(descripcion, &instancia);
        RegistrarFormas(interfaz, descripcion, ventana.Icono());
        ventana.show();
        double ms = -1;
        double msCpu = -1;
        QTimer mirar;
        QObject::connect(&mirar, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
                ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
                msCpu = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - inicioCpu;
                modal->close();
            }
        });
        mirar.start(1);
        ventana.RecuperarCopias();
        // La búsqueda va en otro hilo: lo que tarda la ventana en volver a su bucle.
        const double msBucle = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
        while (ventana.BuscandoCopias())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("arranque %d: %.1f ms hasta volver al bucle de eventos; %.1f ms de reloj y %.1f de CPU hasta el "
                    "diálogo\n",
                    r + 1, msBucle, ms, msCpu);
        bucle.push_back(msBucle);
        medidas.push_back(ms);
        medidasCpu.push_back(msCpu);
    }
    std::printf("%d copias de instancias muertas: medianas de %.1f ms hasta volver al bucle de eventos, %.1f ms de "
                "reloj y %.1f de CPU hasta el diálogo\n",
                copias, Mediana(bucle), Mediana(medidas), Mediana(medidasCpu));
    std::error_code error;
    fs::remove_all(estado, error);
    return 0;
}

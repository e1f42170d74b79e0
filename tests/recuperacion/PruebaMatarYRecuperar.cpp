// Un programa de ventanas entrenando muere por SIGKILL: al arrancar otra vez
// se ofrece su última copia de recuperación; recuperada, entrenada hasta su
// límite y guardada, da el mismo documento, byte a byte, que una ejecución
// sin interrupción.

#include "Programas.h"

#include "plataforma/BucleMensajes.h"
#include "shell/RecuperacionInicio.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace redes {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Muestras de cuatro entradas y tres clases que se solapan: ninguna red las
// separa del todo, así que cada ejecución llega a su límite de épocas. Sin
// salidas, para el mapa.
std::string DatosSolapados(std::uint32_t muestras, std::uint32_t semilla, bool conSalidas)
{
    std::string texto;
    std::uint32_t estado = semilla;
    const auto siguiente = [&estado] {
        estado = estado * 1664525u + 1013904223u;
        return static_cast<double>(estado >> 8) / static_cast<double>(1u << 24);
    };
    for (std::uint32_t i = 0; i < muestras; ++i) {
        const std::uint32_t clase = i % 3;
        for (int j = 0; j < 4; ++j)
            texto += std::to_string(clase * 0.3 + siguiente()) + (j < 3 ? " " : "\n");
        if (conSalidas)
            texto += clase == 0 ? "1 0 0\n" : clase == 1 ? "0 1 0\n" : "0 0 1\n";
    }
    return texto;
}

// La época que anuncia la descripción de una copia; 0 si no se puede leer.
std::uint32_t EpocaDeLaCopia(const fs::path& descripcion)
{
    std::ifstream entrada(descripcion);
    std::string linea;
    while (std::getline(entrada, linea))
        if (linea.rfind("epoca=", 0) == 0)
            return static_cast<std::uint32_t>(std::strtoul(linea.c_str() + 6, nullptr, 10));
    return 0;
}

class MatarYRecuperar : public PruebaEnCarpeta, public ::testing::WithParamInterface<ProgramaProbado> {
protected:
    void Ejecutar(const std::vector<std::string>& argumentos)
    {
        const ResultadoProceso resultado = EjecutarProceso(GetParam().ejecutable, argumentos, {carpeta.Base()});
        ASSERT_TRUE(resultado.terminado && resultado.estado == 0) << resultado.errores;
    }

    // El hijo (main) con la ventana del programa sobre el documento, su
    // carpeta de estado y su configuración en la carpeta de la prueba.
    pid_t ArrancarHijo(const std::string& documento)
    {
        std::vector<std::string> variables{
            std::string(kVariablePrograma) + "=" + GetParam().nombre,
            std::string(kVariableDocumento) + "=" + documento,
            "XDG_STATE_HOME=" + carpeta.Ruta("estado"),
            "XDG_CONFIG_HOME=" + carpeta.Ruta("configuracion"),
            "HOME=" + carpeta.Ruta(""),
            "QT_QPA_PLATFORM=offscreen",
        };
        for (char** v = environ; *v != nullptr; ++v) {
            const std::string variable = *v;
            const std::string nombre = variable.substr(0, variable.find('='));
            if (nombre != kVariablePrograma && nombre != kVariableDocumento && nombre != "XDG_STATE_HOME" &&
                nombre != "XDG_CONFIG_HOME" && nombre != "HOME" && nombre != "QT_QPA_PLATFORM" &&
                nombre.rfind("GTEST_", 0) != 0)
                variables.push_back(variable);
        }
        std::vector<char*> entorno;
        for (std::string& variable : variables)
            entorno.push_back(variable.data());
        entorno.push_back(nullptr);
        fs::create_directories(carpeta.Ruta("hijo"));
        const std::string carpetaHijo = carpeta.Ruta("hijo");
        char nombre[] = "pruebas_recuperacion";
        char* argv[] = {nombre, nullptr};
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            // Sus registros de entrenamiento, aparte.
            if (::chdir(carpetaHijo.c_str()) == 0)
                ::execve("/proc/self/exe", argv, entorno.data());
            ::_exit(127);
        }
        return hijo;
    }

    // Espera, sin dormir, a que en la carpeta aparezca una copia de la época
    // dada o posterior; false si el hijo muere antes o no llega en un minuto.
    bool EsperarCopia(const fs::path& estado, pid_t hijo, std::uint32_t epoca)
    {
        const int avisos = ::inotify_init1(IN_CLOEXEC);
        if (avisos < 0 || ::inotify_add_watch(avisos, estado.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
            return false;
        const auto limite = std::chrono::steady_clock::now() + 60s;
        bool vista = false;
        while (!vista && std::chrono::steady_clock::now() < limite) {
            pollfd espera{avisos, POLLIN, 0};
            if (::poll(&espera, 1, 1000) <= 0) {
                if (::waitpid(hijo, nullptr, WNOHANG) != 0)
                    break;
                continue;
            }
            alignas(inotify_event) char eventos[4096];
            const ssize_t leidos = ::read(avisos, eventos, sizeof eventos);
            for (ssize_t i = 0; i < leidos;) {
                const auto* evento = reinterpret_cast<const inotify_event*>(eventos + i);
                const fs::path fichero = estado / (evento->len > 0 ? evento->name : "");
                if (fichero.extension() == ".copia" && EpocaDeLaCopia(fichero) >= epoca)
                    vista = true;
                i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
            }
        }
        ::close(avisos);
        return vista;
    }

    // Entrena el documento recuperado hasta que el trabajador acaba.
    void EntrenarHastaElFinal(CDocumentoEntrenable& documento)
    {
        documento.OnEntrenar();
        const auto limite = std::chrono::steady_clock::now() + 120s;
        BucleMensajes& bucle = BucleMensajes::Instancia();
        while (documento.TrabajadorActivo()) {
            ASSERT_LT(std::chrono::steady_clock::now(), limite) << "la ejecución no acaba";
            bucle.EsperarPendientes(5ms);
            bucle.ProcesarPendientes();
        }
        bucle.ProcesarPendientes();
    }

    std::string Documento(const std::string& nombre) const { return carpeta.Ruta(nombre + "." + GetParam().nombre); }
};

TEST_P(MatarYRecuperar, LaCopiaRecuperadaAcabaComoLaEjecucionSinInterrumpir)
{
    const ProgramaProbado& programa = GetParam();
    EscribirFichero(carpeta.Ruta("datos.txt"), DatosSolapados(programa.muestras, 1, programa.conSalidas));
    EscribirFichero(carpeta.Ruta("verificacion.txt"), DatosSolapados(programa.muestras / 4, 2, true));
    std::vector<std::string> crear{"crear", "--salida", Documento("red")};
    for (const std::string& opcion : programa.crear)
        crear.push_back(opcion == "DATOS"          ? carpeta.Ruta("datos.txt")
                        : opcion == "VERIFICACION" ? carpeta.Ruta("verificacion.txt")
                                                   : opcion);
    ASSERT_NO_FATAL_FAILURE(Ejecutar(crear));
    const std::string creado = LeerFichero(Documento("red"));
    fs::copy_file(Documento("red"), Documento("seguida"));
    ASSERT_NO_FATAL_FAILURE(Ejecutar({"entrenar", Documento("seguida")}));

    const fs::path estado = fs::path(carpeta.Ruta("estado")) / programa.nombre;
    fs::create_directories(estado);
    const pid_t hijo = ArrancarHijo(Documento("red"));
    ASSERT_GT(hijo, 0);
    const bool copiaVista = EsperarCopia(estado, hijo, 2);
    ::kill(hijo, SIGKILL);
    int final = 0;
    ASSERT_EQ(::waitpid(hijo, &final, 0), hijo);
    ASSERT_TRUE(copiaVista) << "el hijo no dejó una copia de la época 2";
    ASSERT_TRUE(WIFSIGNALED(final) && WTERMSIG(final) == SIGKILL);

    // El arranque siguiente, con "Recuperar" (la elección de partida).
    CCopiasRecuperacion copias(estado.string(), programa.nombre, std::chrono::minutes(5));
    interfaz.EncolarDialogo(ResponderCampos({}));
    auto recuperados = OfrecerRecuperables(copias, copias.Recuperables(), programa.descripcion().crearDocumento);
    EXPECT_EQ(interfaz.DialogosMostrados(), std::vector<int>{IDD_RECUPERACION});
    ASSERT_EQ(recuperados.size(), 1u);
    CDocumentoEntrenable& recuperado = *recuperados.front();
    EXPECT_EQ(recuperado.GetPathName(), Documento("red"));
    EXPECT_TRUE(recuperado.IsModified());
    EXPECT_GE(recuperado.EpocaActual(), 2u);
    ASSERT_LT(recuperado.EpocaActual(), programa.limiteEpocas) << "el hijo acabó antes de morir";
    // Las copias nunca van sobre el fichero del usuario.
    EXPECT_EQ(LeerFichero(Documento("red")), creado);

    ASSERT_NO_FATAL_FAILURE(EntrenarHastaElFinal(recuperado));
    EXPECT_EQ(recuperado.EpocaActual(), programa.limiteEpocas);
    ASSERT_TRUE(recuperado.OnSaveDocument(recuperado.GetPathName()));
    EXPECT_EQ(LeerFichero(Documento("red")), LeerFichero(Documento("seguida")));
    // Guardado: su copia sobra y el siguiente arranque no ofrece nada.
    CCopiasRecuperacion otra(estado.string(), programa.nombre, std::chrono::minutes(5));
    EXPECT_TRUE(otra.Recuperables().empty());
}

INSTANTIATE_TEST_SUITE_P(Programas, MatarYRecuperar, ::testing::ValuesIn(ProgramasProbados()),
                         [](const ::testing::TestParamInfo<ProgramaProbado>& programa) { return programa.param.nombre; });

} // namespace

} // namespace redes

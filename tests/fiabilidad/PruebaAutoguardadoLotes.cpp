// «entrenar --autoguardado» de los tres programas reales: un entrenamiento
// muerto con SIGKILL varias veces y reanudado cada vez con un «entrenar»
// normal acaba igual, byte a byte, que uno seguido, y lo que deja cada
// muerte es el documento detenido en esa época, el mismo que guarda
// «--detener-tras». Un autoguardado que falla siempre igual se dice una vez.

#include "ProgramasIris.h"

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace redes {

namespace {

// Espera, sin dormir, a que el proceso sustituya n veces el fichero (la
// escritura segura acaba renombrando encima) o a que termine; true si lo
// sustituyó n veces estando vivo.
bool EsperarSustituciones(const std::filesystem::path& carpeta, const std::string& nombre, int n, pid_t pid)
{
    const int avisos = inotify_init1(IN_CLOEXEC);
    const int proceso = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (avisos < 0 || proceso < 0 || inotify_add_watch(avisos, carpeta.c_str(), IN_MOVED_TO) < 0)
        return false;
    int vistas = 0;
    alignas(inotify_event) char bloque[4096];
    while (vistas < n) {
        pollfd fds[2] = {{avisos, POLLIN, 0}, {proceso, POLLIN, 0}};
        if (::poll(fds, 2, 60000) <= 0 || (fds[1].revents & POLLIN) != 0)
            break; // sin noticias en un minuto, o el proceso acabó
        const ssize_t leidos = ::read(avisos, bloque, sizeof bloque);
        for (ssize_t i = 0; i < leidos;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(bloque + i);
            if (evento->len > 0 && nombre == evento->name)
                ++vistas;
            i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
        }
    }
    ::close(avisos);
    ::close(proceso);
    return vistas >= n;
}

class AutoguardadoLotes : public ::testing::Test {
protected:
    // La época de un documento, de la columna «epocas» del resumen en CSV.
    std::uint32_t Epoca(const ProgramaIris& programa, const std::filesystem::path& trabajo, const std::string& documento)
    {
        const ResultadoProceso r =
            EjecutarProceso(programa.ruta, {"resumen", documento, "--csv", "resumen.csv"}, {trabajo});
        EXPECT_EQ(r.estado, 0) << r.errores;
        std::istringstream csv(LeerFichero((trabajo / "resumen.csv").string()));
        std::string cabecera, fila, celda;
        std::getline(csv, cabecera);
        std::getline(csv, fila);
        std::istringstream nombres(cabecera), valores(fila);
        std::string valor;
        while (std::getline(nombres, celda, ',') && std::getline(valores, valor, ','))
            if (celda == "epocas")
                return static_cast<std::uint32_t>(std::stoul(valor));
        ADD_FAILURE() << "sin columna epocas: " << cabecera;
        return 0;
    }

    // La carpeta de trabajo del programa, con iris.txt y el documento creado.
    std::filesystem::path CarpetaConDocumento(const ProgramaIris& programa, const std::string& documento)
    {
        const auto trabajo = carpeta.Base() / programa.nombre;
        std::filesystem::create_directory(trabajo);
        EscribirFichero((trabajo / "iris.txt").string(), LeerFichero(DatoCompartido("iris.txt")));
        std::vector<std::string> crear{"crear", "--salida", documento};
        crear.insert(crear.end(), programa.crear.begin(), programa.crear.end());
        EXPECT_EQ(EjecutarProceso(programa.ruta, crear, {trabajo}).estado, 0);
        return trabajo;
    }

    CarpetaTemporal carpeta;
};

TEST_F(AutoguardadoLotes, MuertoConSigkillYReanudadoAcabaComoSeguido)
{
    for (const ProgramaIris& programa : ProgramasIris()) {
        SCOPED_TRACE(programa.nombre);
        const auto trabajo = CarpetaConDocumento(programa, "inicial");
        for (const char* copia : {"seguido", "muerto"})
            std::filesystem::copy_file(trabajo / "inicial", trabajo / copia);

        const ResultadoProceso seguido = EjecutarProceso(programa.ruta, {"entrenar", "seguido"}, {trabajo});
        ASSERT_EQ(seguido.estado, 0) << seguido.errores;

        std::uint32_t anterior = 0;
        for (int muerte = 0; muerte < 3; ++muerte) {
            CProcesoLotes proceso(programa.ruta, {"entrenar", "muerto", "--autoguardado", "0"}, {trabajo});
            // Dos sustituciones: al menos una época de esta ejecución ya está en el fichero.
            ASSERT_TRUE(EsperarSustituciones(trabajo, "muerto", 2, proceso.Pid())) << "muerte " << muerte;
            ::kill(proceso.Pid(), SIGKILL);
            const ResultadoProceso muerto = proceso.Esperar();
            ASSERT_FALSE(muerto.terminado) << "acabó antes de la muerte " << muerte;
            EXPECT_EQ(muerto.estado, SIGKILL);

            const std::uint32_t epoca = Epoca(programa, trabajo, "muerto");
            EXPECT_GT(epoca, anterior) << "muerte " << muerte;
            ASSERT_LT(epoca, programa.limite);
            anterior = epoca;
            if (muerte == 0) {
                // Lo que dejó la muerte es el documento detenido en esa época.
                const ResultadoProceso detenido = EjecutarProceso(
                    programa.ruta,
                    {"entrenar", "inicial", "--detener-tras", std::to_string(epoca), "--salida", "detenido"},
                    {trabajo});
                ASSERT_EQ(detenido.estado, 0) << detenido.errores;
                EXPECT_TRUE(LeerFichero((trabajo / "detenido").string()) ==
                            LeerFichero((trabajo / "muerto").string()))
                    << "época " << epoca;
            }
        }

        const ResultadoProceso reanudado = EjecutarProceso(programa.ruta, {"entrenar", "muerto"}, {trabajo});
        ASSERT_EQ(reanudado.estado, 0) << reanudado.errores;
        EXPECT_TRUE(LeerFichero((trabajo / "muerto").string()) == LeerFichero((trabajo / "seguido").string()));
    }
}

// Un autoguardado que falla igual en cada época (el disco lleno, aquí un
// límite de tamaño de fichero menor que el documento) se dice una vez, no
// en cada época; el guardado final falla también y la orden acaba con 1.
TEST_F(AutoguardadoLotes, UnFalloQueSeRepiteSeDiceUnaVez)
{
    for (const ProgramaIris& programa : ProgramasIris()) {
        SCOPED_TRACE(programa.nombre);
        const auto trabajo = CarpetaConDocumento(programa, "red");

        // Cuatro épocas con su registro caben en el límite; el documento, no.
        OpcionesProceso lleno{trabajo};
        lleno.limiteFichero = 2048;
        const ResultadoProceso r = EjecutarProceso(
            programa.ruta, {"entrenar", "red", "--detener-tras", "4", "--autoguardado", "0", "--salida", "otra"}, lleno);
        EXPECT_EQ(r.estado, 1);
        EXPECT_NE(r.errores.find(programa.nombre + ": no se ha podido autoguardar \"otra\" en la época 1: el fichero "
                                                   "es demasiado grande\n"),
                  std::string::npos)
            << r.errores;
        std::size_t avisos = 0;
        for (std::size_t i = r.errores.find("autoguardar"); i != std::string::npos;
             i = r.errores.find("autoguardar", i + 1))
            ++avisos;
        EXPECT_EQ(avisos, 1u) << r.errores;
        EXPECT_NE(r.errores.find(programa.nombre + ": No se ha podido guardar el documento \"otra\""),
                  std::string::npos)
            << r.errores;
    }
}

TEST_F(AutoguardadoLotes, SegundosQueNoSonUnEnteroSonUnErrorDeUso)
{
    for (const ProgramaIris& programa : ProgramasIris()) {
        for (const char* valor : {"-1", "cinco", "1.5"}) {
            const ResultadoProceso r =
                EjecutarProceso(programa.ruta, {"entrenar", "falta", "--autoguardado", valor}, {carpeta.Base()});
            EXPECT_EQ(r.estado, 2) << programa.nombre << " " << valor;
            EXPECT_NE(r.errores.find("--autoguardado necesita un número entero de segundos: " + std::string(valor)),
                      std::string::npos)
                << r.errores;
        }
    }
}

} // namespace

} // namespace redes

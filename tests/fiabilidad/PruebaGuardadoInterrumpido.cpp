// Cada documento y exportación de los tres programas, escrito por el programa en
// modo por lotes cuando el disco se llena (límite de tamaño de fichero), cuando
// el proceso muere a medio escribir (SIGXFSZ sin ignorar) o cuando la carpeta
// de destino no puede existir (su padre es un fichero): el fallo se dice y el
// fichero anterior sigue entero bajo su nombre. El temporal que deja el
// proceso muerto lo borra el siguiente guardado que acaba bien.

#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Resultado {
    bool terminado = false; // salió por sí mismo (si no, lo mató una señal)
    int estado = -1;        // estado de salida o señal
    std::string errores;
};

// Ejecuta el programa en la carpeta dada con la salida de error en una tubería
// (a una tubería no le afecta el límite) y, si se pide, un límite de tamaño
// de fichero.
Resultado Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                   const std::filesystem::path& carpeta, rlim_t limite = RLIM_INFINITY,
                   bool ignorarSigxfsz = true)
{
    int tuberia[2];
    if (::pipe(tuberia) != 0)
        return {};
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(tuberia[1], STDERR_FILENO);
        ::dup2(tuberia[1], STDOUT_FILENO);
        ::close(tuberia[0]);
        if (::chdir(carpeta.c_str()) != 0)
            ::_exit(120);
        const rlimit limiteFichero{limite, limite};
        ::setrlimit(RLIMIT_FSIZE, &limiteFichero);
        std::signal(SIGXFSZ, ignorarSigxfsz ? SIG_IGN : SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(programa.c_str()), const_cast<char*>("--lote")};
        for (const std::string& a : argumentos)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(programa.c_str(), argv.data());
        ::_exit(121);
    }
    ::close(tuberia[1]);
    Resultado resultado;
    char bloque[4096];
    ssize_t n;
    while ((n = ::read(tuberia[0], bloque, sizeof bloque)) > 0)
        resultado.errores.append(bloque, static_cast<std::size_t>(n));
    ::close(tuberia[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    resultado.terminado = WIFEXITED(estado);
    resultado.estado = resultado.terminado ? WEXITSTATUS(estado) : WTERMSIG(estado);
    return resultado;
}

class GuardadoInterrumpido : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string entrenamiento = DatoCompartido("iris-entrenamiento.txt");
        const std::string verificacion = DatoCompartido("iris-verificacion.txt");
        // Redes grandes para que el documento abulte más que el registro de una época.
        for (const auto& [programa, red] : {std::pair{kPelca, Ruta("red.pelca")}, std::pair{kVetra, Ruta("red.vetra")}}) {
            ASSERT_EQ(Ejecutar(programa, {"crear", "--salida", red, "--entrenamiento", entrenamiento,
                                          "--verificacion", verificacion, "--ocultas", "40", "--epocas", "5"},
                               carpeta.Base()).estado, 0);
            ASSERT_EQ(Ejecutar(programa, {"entrenar", red, "--detener-tras", "1"}, carpeta.Base()).estado, 0);
        }
        // Un mapa etiquetado y con verificación, para que tenga todas sus exportaciones.
        ASSERT_EQ(Ejecutar(kNodra, {"crear", "--salida", Ruta("mapa.nodra"), "--datos", entrenamiento, "--etiquetado",
                                    "--verificacion", verificacion, "--filas", "10", "--columnas", "10", "--epocas", "5"},
                           carpeta.Base()).estado, 0);
        ASSERT_EQ(Ejecutar(kNodra, {"entrenar", Ruta("mapa.nodra"), "--detener-tras", "1"}, carpeta.Base()).estado, 0);
    }

    std::string Ruta(const std::string& nombre) const { return carpeta.Ruta(nombre); }

    // Temporales de guardado del destino que hay al lado.
    std::size_t Temporales(const std::string& destino) const
    {
        std::size_t n = 0;
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta.Base()))
            n += entrada.path().filename().string().rfind(destino + ".tmp-", 0) == 0;
        return n;
    }

    // Carpeta de trabajo nueva para cada ejecución: el registro de
    // entrenamiento (H*.txt) empieza vacío y no choca con el límite.
    std::filesystem::path CarpetaNueva()
    {
        const auto ruta = carpeta.Base() / ("trabajo" + std::to_string(++m_ejecuciones));
        std::filesystem::create_directory(ruta);
        return ruta;
    }

    static constexpr const char* kPelca = PROGRAMA_PELCA;
    static constexpr const char* kVetra = PROGRAMA_VETRA;
    static constexpr const char* kNodra = PROGRAMA_NODRA;
    CarpetaTemporal carpeta;
    int m_ejecuciones = 0;
};

TEST_F(GuardadoInterrumpido, ElFicheroAnteriorSobreviveYElFalloSeDice)
{
    struct Caso {
        const char* programa;
        std::vector<std::string> argumentos; // sin el destino
        std::string destino;
        rlim_t limite; // menor que lo que se escribe
    };
    const std::string iris = DatoCompartido("iris.txt");
    const std::vector<Caso> casos = {
        {kPelca, {"entrenar", Ruta("red.pelca"), "--detener-tras", "1", "--salida"}, "otra.pelca", 1024},
        {kPelca, {"pesos", Ruta("red.pelca"), "--fichero-salida"}, "pesos.txt", 16},
        {kPelca, {"pesos", Ruta("red.pelca"), "--fichero-salida"}, "pesos.bin", 16},
        {kPelca, {"historial", Ruta("red.pelca"), "--fichero-salida"}, "historial.txt", 16},
        {kVetra, {"entrenar", Ruta("red.vetra"), "--detener-tras", "1", "--salida"}, "otra.vetra", 1024},
        {kVetra, {"pesos", Ruta("red.vetra"), "--fichero-salida"}, "pesos.txt", 16},
        {kVetra, {"pesos", Ruta("red.vetra"), "--fichero-salida"}, "pesos.ie3", 16},
        {kVetra, {"historial", Ruta("red.vetra"), "--fichero-salida"}, "historial.txt", 16},
        {kVetra, {"capa-oculta", Ruta("red.vetra"), iris, "--fichero-salida"}, "capa.bin", 16},
        {kNodra, {"entrenar", Ruta("mapa.nodra"), "--detener-tras", "1", "--salida"}, "otro.nodra", 1024},
        {kNodra, {"etiquetar", Ruta("mapa.nodra"), "--por-neuronas", iris, "--salida"}, "etiquetado.nodra", 1024},
        {kNodra, {"pesos", Ruta("mapa.nodra"), "--fichero-salida"}, "pesos.txt", 16},
        {kNodra, {"pesos", Ruta("mapa.nodra"), "--fichero-salida"}, "pesos.bin", 16},
        {kNodra, {"historial", Ruta("mapa.nodra"), "--fichero-salida"}, "historial.txt", 4}, // una línea corta
        {kNodra, {"filtrar", Ruta("mapa.nodra"), "--identidad", iris, "--fichero-salida"}, "salidas.txt", 16},
        {kNodra, {"filtrar", Ruta("mapa.nodra"), "--potencia", "2", iris, "--fichero-salida"}, "salidas.ie3", 16},
    };
    const std::string anterior = "contenido anterior que no debe perderse\n";
    const auto redes = [&] {
        return LeerFichero(Ruta("red.pelca")) + LeerFichero(Ruta("red.vetra")) + LeerFichero(Ruta("mapa.nodra"));
    };
    const std::string red = redes();
    for (const Caso& caso : casos) {
        const std::string destino = Ruta(caso.destino);
        std::vector<std::string> argumentos = caso.argumentos;
        argumentos.push_back(destino);
        const std::string nombre = argumentos[0] + " " + caso.destino;
        EscribirFichero(destino, anterior);

        // Disco lleno: la escritura falla con EFBIG y el programa lo dice.
        const Resultado lleno = Ejecutar(caso.programa, argumentos, CarpetaNueva(), caso.limite);
        EXPECT_TRUE(lleno.terminado) << nombre;
        EXPECT_EQ(lleno.estado, 1) << nombre << "\n" << lleno.errores;
        EXPECT_NE(lleno.errores.find("demasiado grande"), std::string::npos) << nombre << "\n" << lleno.errores;
        EXPECT_EQ(LeerFichero(destino), anterior) << nombre;

        // Proceso muerto a medio escribir.
        const Resultado muerto = Ejecutar(caso.programa, argumentos, CarpetaNueva(), caso.limite, false);
        EXPECT_FALSE(muerto.terminado) << nombre << "\n" << muerto.errores;
        EXPECT_EQ(muerto.estado, SIGXFSZ) << nombre;
        EXPECT_EQ(LeerFichero(destino), anterior) << nombre;
        EXPECT_EQ(Temporales(caso.destino), 1u) << nombre;

        // Carpeta imposible: su padre es un fichero.
        std::vector<std::string> imposible = caso.argumentos;
        imposible.push_back(Ruta("red.pelca") + "/" + caso.destino);
        const Resultado sinCarpeta = Ejecutar(caso.programa, imposible, CarpetaNueva());
        EXPECT_EQ(sinCarpeta.estado, 1) << nombre << "\n" << sinCarpeta.errores;
        EXPECT_NE(sinCarpeta.errores.find("no es una carpeta"), std::string::npos) << nombre << "\n" << sinCarpeta.errores;

        // Sin límite la misma orden sí sustituye el fichero: la prueba mira
        // el destino que la orden escribe.
        EXPECT_EQ(Ejecutar(caso.programa, argumentos, CarpetaNueva()).estado, 0) << nombre;
        EXPECT_NE(LeerFichero(destino), anterior) << nombre;
        EXPECT_EQ(Temporales(caso.destino), 0u) << nombre;
    }
    // Ninguna orden tocó las redes de partida salvo para leerlas.
    EXPECT_EQ(redes(), red);
}

} // namespace

// Cada documento y exportación de los tres programas (también la matriz de
// confusión de verificar en CSV), escrito por el programa en modo por lotes
// cuando el disco se llena (límite de tamaño de fichero), cuando el proceso
// muere a medio escribir (SIGXFSZ sin ignorar) o cuando la carpeta
// de destino no puede existir (su padre es un fichero): el fallo se dice y el
// fichero anterior sigue entero bajo su nombre. El temporal que deja el
// proceso muerto lo borra el siguiente guardado que acaba bien. Un destino que
// no es un fichero normal no se sustituye; uno que es un enlace se sigue.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

namespace redes {

namespace {

// El programa en la carpeta dada, con un límite de tamaño de fichero si se pide.
ResultadoProceso Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                          const std::filesystem::path& carpeta, rlim_t limite = RLIM_INFINITY,
                          bool ignorarSigxfsz = true)
{
    return EjecutarProceso(programa, argumentos, {carpeta, limite, ignorarSigxfsz});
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

    struct Caso {
        const char* programa;
        std::vector<std::string> argumentos; // sin el destino
        std::string destino;
        rlim_t limite; // menor que lo que se escribe
    };

    // Cada documento y exportación de los tres programas.
    std::vector<Caso> Casos() const
    {
        const std::string iris = DatoCompartido("iris.txt");
        return {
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
            {kPelca, {"verificar", Ruta("red.pelca"), iris, "--matriz-csv"}, "matriz.csv", 16},
            {kVetra, {"verificar", Ruta("red.vetra"), iris, "--matriz-csv"}, "matriz.csv", 16},
            {kNodra, {"verificar", Ruta("mapa.nodra"), iris, "--matriz-csv"}, "matriz.csv", 16},
        };
    }

    static constexpr const char* kPelca = PROGRAMA_PELCA;
    static constexpr const char* kVetra = PROGRAMA_VETRA;
    static constexpr const char* kNodra = PROGRAMA_NODRA;
    CarpetaTemporal carpeta;
    int m_ejecuciones = 0;
};

TEST_F(GuardadoInterrumpido, ElFicheroAnteriorSobreviveYElFalloSeDice)
{
    const std::vector<Caso> casos = Casos();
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
        const ResultadoProceso lleno = Ejecutar(caso.programa, argumentos, CarpetaNueva(), caso.limite);
        EXPECT_TRUE(lleno.terminado) << nombre;
        EXPECT_EQ(lleno.estado, 1) << nombre << "\n" << lleno.errores;
        EXPECT_NE(lleno.errores.find("demasiado grande"), std::string::npos) << nombre << "\n" << lleno.errores;
        EXPECT_EQ(LeerFichero(destino), anterior) << nombre;

        // Proceso muerto a medio escribir.
        const ResultadoProceso muerto = Ejecutar(caso.programa, argumentos, CarpetaNueva(), caso.limite, false);
        EXPECT_FALSE(muerto.terminado) << nombre << "\n" << muerto.errores;
        EXPECT_EQ(muerto.estado, SIGXFSZ) << nombre;
        EXPECT_EQ(LeerFichero(destino), anterior) << nombre;
        EXPECT_EQ(Temporales(caso.destino), 1u) << nombre;

        // Carpeta imposible: su padre es un fichero.
        std::vector<std::string> imposible = caso.argumentos;
        imposible.push_back(Ruta("red.pelca") + "/" + caso.destino);
        const ResultadoProceso sinCarpeta = Ejecutar(caso.programa, imposible, CarpetaNueva());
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

// Un destino que no es un fichero normal (aquí una tubería, como lo sería un
// dispositivo) se rechaza con su razón y sigue como estaba; un enlace
// simbólico se sigue: se sustituye el fichero al que lleva y el enlace se queda.
TEST_F(GuardadoInterrumpido, TuberiasYEnlacesComoDestino)
{
    namespace fs = std::filesystem;
    int n = 0;
    for (const Caso& caso : Casos()) {
        const std::string nombre = caso.argumentos[0] + " " + caso.destino;
        const std::string propio = std::to_string(++n) + "-" + caso.destino;
        const std::string tubo = Ruta("tubo" + propio);
        ASSERT_EQ(::mkfifo(tubo.c_str(), 0644), 0) << nombre;
        std::vector<std::string> argumentos = caso.argumentos;
        argumentos.push_back(tubo);
        const ResultadoProceso rechazado = Ejecutar(caso.programa, argumentos, CarpetaNueva());
        EXPECT_EQ(rechazado.estado, 1) << nombre << "\n" << rechazado.errores;
        EXPECT_NE(rechazado.errores.find("\"" + tubo + "\": es una tubería, no un fichero normal."), std::string::npos)
            << nombre << "\n" << rechazado.errores;
        EXPECT_EQ(fs::symlink_status(tubo).type(), fs::file_type::fifo) << nombre;

        // El enlace lleva el mismo final que el destino: la forma (texto o
        // binario) se elige por el nombre dado.
        const std::string real = Ruta("real" + propio);
        const std::string enlace = Ruta("enlace" + propio);
        EscribirFichero(real, "anterior");
        fs::create_symlink("real" + propio, enlace);
        argumentos.back() = enlace;
        EXPECT_EQ(Ejecutar(caso.programa, argumentos, CarpetaNueva()).estado, 0) << nombre;
        EXPECT_EQ(fs::read_symlink(enlace), "real" + propio) << nombre;
        EXPECT_NE(LeerFichero(real), "anterior") << nombre;
    }
}

} // namespace

} // namespace redes

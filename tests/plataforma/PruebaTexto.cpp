// Ficheros de texto en Windows-1252 con CR LF, formato con punto decimal,
// escritura segura y el generador aleatorio compartido.

#include "plataforma/Aleatorio.h"
#include "plataforma/Cp1252.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(Cp1252, IdaYVuelta)
{
    const std::string utf8 = "Época ñ “€” Ÿ";
    const std::string cp = Utf8ACp1252(utf8);
    EXPECT_EQ(cp, std::string("\xC9poca \xF1 \x93\x80\x94 \x9F"));
    EXPECT_EQ(Cp1252AUtf8(cp), utf8);
    EXPECT_EQ(Utf8ACp1252("日本"), "??");
}

TEST(FicheroTexto, Windows1252ConCRLF)
{
    EXPECT_EQ(TextoWindows("Épocas\nTasa 0,5\n"), std::string("\xC9pocas\r\nTasa 0,5\r\n"));

    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.Ruta("HPRUEBA.txt");
    {
        CFicheroRegistro registro;
        ASSERT_TRUE(registro.Abrir(ruta));
        EXPECT_TRUE(registro.Escribir("uno\n"));
    }
    CFicheroRegistro registro;
    ASSERT_TRUE(registro.Abrir(ruta));
    EXPECT_TRUE(registro.Escribir("dos\n"));
    EXPECT_TRUE(registro.Cerrar());
    EXPECT_EQ(LeerFichero(ruta), "uno\r\ndos\r\n");
    EXPECT_FALSE(registro.Abrir(carpeta.Ruta("no/hay/carpeta.txt")));
}

// El usuario puede tener una configuración con coma decimal: los ficheros
// llevan punto igualmente.
TEST(FormatoC, PuntoDecimalConCualquierConfiguracion)
{
    const char* anterior = std::setlocale(LC_NUMERIC, nullptr);
    const std::string guardada = anterior ? anterior : "C";
    bool cambiada = false;
    for (const char* nombre : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, nombre) != nullptr) {
            cambiada = true;
            break;
        }
    EXPECT_EQ(FormatoC("%.3f|%d|%s", 1.5, 42, "x"), "1.500|42|x");
    EXPECT_EQ(FormatoC("%.15g", 0.7), "0.7");
    EXPECT_EQ(FormatoC("%s", std::string(600, 'a').c_str()).size(), 600u);
    std::setlocale(LC_NUMERIC, guardada.c_str());
    if (!cambiada)
        GTEST_SKIP() << "no hay configuraciones con coma decimal instaladas";
}

TEST(EscrituraSegura, SustituyeYNoDestruyeAlFallar)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.Ruta("doc.bin");
    std::string error;
    ASSERT_TRUE(EscribirFicheroSeguro(ruta, std::string_view("antes"), error));
    ASSERT_TRUE(EscribirFicheroSeguro(ruta, std::string_view("despues"), error));
    EXPECT_EQ(LeerFichero(ruta), "despues");

    // Destino imposible: una carpeta con ese nombre, o una carpeta que no existe.
    std::filesystem::create_directory(carpeta.Ruta("carpeta"));
    EXPECT_FALSE(EscribirFicheroSeguro(carpeta.Ruta("carpeta"), std::string_view("x"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(EscribirFicheroSeguro(carpeta.Ruta("no/existe"), std::string_view("x"), error));
    // Nada queda a medias al lado.
    std::size_t ficheros = 0;
    for ([[maybe_unused]] const auto& entrada : std::filesystem::directory_iterator(carpeta.Base()))
        ++ficheros;
    EXPECT_EQ(ficheros, 2u);
}

// Un guardado que acaba bien borra los temporales de su destino que dejaron
// procesos muertos, y sólo ésos.
TEST(EscrituraSegura, BorraLosTemporalesDeProcesosMuertos)
{
    CarpetaTemporal carpeta;
    // Un pid que ya no existe y otro vivo.
    const pid_t muerto = ::fork();
    if (muerto == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(muerto, nullptr, 0), muerto);
    const pid_t vivo = ::fork();
    if (vivo == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string m = std::to_string(muerto);
    const std::string v = std::to_string(vivo);
    const std::string propio = std::to_string(::getpid());

    const std::vector<std::string> borrados = {"doc.bin.tmp-" + m + "-a1B2c3", "doc.bin.tmp-" + m + "-XXXXXX"};
    const std::vector<std::string> conservados = {
        "doc.bin.tmp-" + v + "-a1B2c3",       // su proceso vive: puede estar escribiéndose
        "doc.bin.tmp-" + propio + "-a1B2c3",  // de este proceso
        "doc.bin.tmp-" + m + "-zZ9bLq",       // bloqueado abajo
        "otro.bin.tmp-" + m + "-a1B2c3",      // de otro destino
        "xdoc.bin.tmp-" + m + "-a1B2c3",
        "doc.bin.tmp-" + m + "-a1B2c",        // no es de la forma de mkstemp
        "doc.bin.tmp-" + m + "-a1B2c3.txt",
        "doc.bin.tmp-a1B2c3",                 // sin pid
        "doc.bin.tmp--a1B2c3",
        "doc.bin.tmp-" + m + "x-a1B2c3",
    };
    for (const std::string& nombre : borrados)
        EscribirFichero(carpeta.Ruta(nombre), "a medias");
    for (const std::string& nombre : conservados)
        EscribirFichero(carpeta.Ruta(nombre), "a medias");
    // Un temporal con un pid que aquí no existe pero que alguien escribe
    // (otra máquina que comparte la carpeta): lo dice su bloqueo.
    const int bloqueo = ::open(carpeta.Ruta(conservados[2]).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(bloqueo, LOCK_EX), 0);
    // Una carpeta con la forma de un temporal tampoco se toca.
    std::filesystem::create_directory(carpeta.Ruta("doc.bin.tmp-" + m + "-carpet"));

    std::string error;
    ASSERT_TRUE(EscribirFicheroSeguro(carpeta.Ruta("doc.bin"), std::string_view("nuevo"), error)) << error;
    ::close(bloqueo);
    ::kill(vivo, SIGKILL);
    ::waitpid(vivo, nullptr, 0);

    EXPECT_EQ(LeerFichero(carpeta.Ruta("doc.bin")), "nuevo");
    for (const std::string& nombre : borrados)
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta(nombre))) << nombre;
    for (const std::string& nombre : conservados)
        EXPECT_EQ(LeerFichero(carpeta.Ruta(nombre)), "a medias") << nombre;
    EXPECT_TRUE(std::filesystem::is_directory(carpeta.Ruta("doc.bin.tmp-" + m + "-carpet")));
}

// Cada hilo empieza en el estado 1: la misma secuencia en un hilo nuevo.
TEST(Aleatorio, SecuenciaDesdeElEstadoUno)
{
    std::vector<int> primeros;
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            primeros.push_back(Aleatorio());
    }).join();
    EXPECT_EQ(primeros, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    std::vector<int> otra;
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            otra.push_back(Aleatorio());
    }).join();
    EXPECT_EQ(otra, primeros);
}

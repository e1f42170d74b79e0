// Ficheros de texto en Windows-1252 con CR LF, formato con punto decimal,
// escritura segura y el generador aleatorio compartido.

#include "plataforma/Aleatorio.h"
#include "plataforma/Cp1252.h"
#include "plataforma/EscrituraSegura.h"
#include "plataforma/FicheroTexto.h"
#include "plataforma/FormatoC.h"
#include "soporte/Soporte.h"
#include "UmaskContada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace redes {

TEST(Cp1252, IdaYVuelta)
{
    const std::string utf8 = "Época ñ “€” Ÿ";
    const std::string cp = Utf8ACp1252(utf8);
    EXPECT_EQ(cp, std::string("\xC9poca \xF1 \x93\x80\x94 \x9F"));
    EXPECT_EQ(Cp1252AUtf8(cp), utf8);
    EXPECT_EQ(Utf8ACp1252("日本"), "??");
}

// Cada carácter UTF-8 se lee entero y sólo en su forma más corta; cabe en
// Windows-1252 lo que hace ida y vuelta sin cambiar.
TEST(Cp1252, LecturaUtf8YCaracteresQueCaben)
{
    struct Caso {
        std::string texto;
        char32_t codigo;
        std::size_t largo;
        bool valido;
        bool cabe;
    };
    const Caso casos[] = {
        {"a", U'a', 1, true, true},
        {"é", U'é', 2, true, true},
        {"€", U'€', 3, true, true},
        {"\xC2\x81", 0x81, 2, true, true}, // byte sin definir: vuelve a sí mismo
        {"π", U'π', 2, true, false},
        {"日", U'日', 3, true, false},
        {"😀", U'😀', 4, true, false},
        {"\xE9", 0xE9, 1, false, true},         // Latin-1 suelto
        {"\xC3", 0xC3, 1, false, true},         // secuencia cortada
        {"\xC0\xAF", 0xC0, 1, false, true},     // "/" con dos bytes
        {"\xED\xA0\x80", 0xED, 1, false, true}, // suplente
        {"\xF4\x90\x80\x80", 0xF4, 1, false, true}, // más allá de U+10FFFF
        {"\x80", 0x80, 1, false, true},
    };
    for (const Caso& caso : casos) {
        const CaracterUtf8 leido = LeerCaracterUtf8(caso.texto, 0);
        EXPECT_EQ(leido.codigo, caso.codigo) << caso.texto;
        EXPECT_EQ(leido.largo, caso.largo) << caso.texto;
        EXPECT_EQ(leido.valido, caso.valido) << caso.texto;
        if (!caso.valido)
            continue;
        EXPECT_EQ(CabeEnCp1252(caso.codigo), caso.cabe) << caso.texto;
        if (caso.cabe) {
            EXPECT_EQ(Cp1252AUtf8(Utf8ACp1252(caso.texto)), caso.texto) << caso.texto;
        }
    }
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
        "doc.bin.tmp-" + m + "-a1B2c",        // no es de la forma de un temporal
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

// Nombres de carpeta y fichero: sólo los ficheros normales que hay.
std::vector<std::string> Contenido(const std::filesystem::path& carpeta)
{
    std::vector<std::string> nombres;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta))
        nombres.push_back(entrada.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// Un nombre que se puede abrir se puede guardar, hasta el largo máximo de un
// nombre (255 bytes): el temporal de al lado siempre cabe.
TEST(EscrituraSegura, NombresHastaElLargoMaximo)
{
    CarpetaTemporal carpeta;
    std::string multibyte = "a";
    while (multibyte.size() < 255)
        multibyte += "é";
    for (const std::string& nombre : {std::string(200, 'n'), std::string(241, 'n'), std::string(250, 'n'),
                                      std::string(255, 'n'), multibyte}) {
        const std::string ruta = carpeta.Ruta(nombre);
        std::string error;
        ASSERT_TRUE(EscribirFicheroSeguro(ruta, std::string_view("primero"), error)) << nombre.size() << ": " << error;
        ASSERT_TRUE(EscribirFicheroSeguro(ruta, std::string_view("segundo"), error)) << nombre.size() << ": " << error;
        EXPECT_EQ(LeerFichero(ruta), "segundo");
        EXPECT_EQ(Contenido(carpeta.Base()), std::vector<std::string>{nombre});
        std::filesystem::remove(ruta);
    }
}

// Lo guardado conserva los permisos del fichero que sustituye; uno nuevo
// tiene los de cualquier fichero nuevo, 0666 menos la máscara del proceso. La
// máscara no se toca nunca, ni para leerla: otros hilos crean ficheros a la vez.
TEST(EscrituraSegura, PermisosSinTocarLaMascaraDelProceso)
{
    CarpetaTemporal carpeta;
    struct Caso {
        mode_t mascara;
        mode_t anterior; // 0: el fichero no existe
        mode_t esperado;
    };
    const Caso casos[] = {
        {022, 0, 0644},    {077, 0, 0600},    {002, 0, 0664},    {0, 0, 0666},
        {077, 0644, 0644}, {022, 0600, 0600}, {0, 0640, 0640}, {077, 0666, 0666},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        const std::string ruta = carpeta.Ruta("doc" + std::to_string(++n) + ".bin");
        if (caso.anterior != 0) {
            EscribirFichero(ruta, "antes");
            ASSERT_EQ(::chmod(ruta.c_str(), caso.anterior), 0);
        }
        const mode_t mascaraPrueba = ::umask(caso.mascara);
        const unsigned llamadas = LlamadasUmask();
        std::string error;
        const bool escrito = EscribirFicheroSeguro(ruta, std::string_view("nuevo"), error);
        EXPECT_EQ(LlamadasUmask(), llamadas) << "umask() en un guardado";
        ::umask(mascaraPrueba);
        ASSERT_TRUE(escrito) << error;
        struct stat info {};
        ASSERT_EQ(::stat(ruta.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, caso.esperado)
            << std::oct << "máscara " << caso.mascara << ", anterior " << caso.anterior;
        EXPECT_EQ(LeerFichero(ruta), "nuevo");
    }
    EXPECT_EQ(Contenido(carpeta.Base()).size(), std::size(casos)) << "ningún temporal al lado";
}

// El temporal de un nombre largo que deja un proceso muerto a medio guardar
// lo borra el siguiente guardado de ese nombre.
TEST(EscrituraSegura, TemporalHuerfanoDeUnNombreLargo)
{
    CarpetaTemporal carpeta;
    const std::string nombre(250, 'n');
    const std::string ruta = carpeta.Ruta(nombre);
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // El disco se llena a medias y la señal lo mata sin borrar nada.
        const rlimit limite{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        std::string error;
        EscribirFicheroSeguro(ruta, std::string(1024, 'x'), error);
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(WTERMSIG(estado), SIGXFSZ);
    const std::vector<std::string> huerfano = Contenido(carpeta.Base());
    ASSERT_EQ(huerfano.size(), 1u);
    EXPECT_NE(huerfano[0], nombre);

    std::string error;
    ASSERT_TRUE(EscribirFicheroSeguro(ruta, std::string_view("entero"), error)) << error;
    EXPECT_EQ(Contenido(carpeta.Base()), std::vector<std::string>{nombre});
    EXPECT_EQ(LeerFichero(ruta), "entero");
}

// Un enlace simbólico como destino se sigue: se sustituye el fichero al que
// lleva y el enlace se queda. Lo que no es un fichero normal (tubería,
// dispositivo, carpeta) no se sustituye nunca.
TEST(EscrituraSegura, EnlacesYDestinosQueNoSonFicheros)
{
    namespace fs = std::filesystem;
    CarpetaTemporal carpeta;
    const fs::path base = carpeta.Base();
    EscribirFichero(carpeta.Ruta("real.bin"), "antes");
    fs::create_directory(base / "sub");
    fs::create_symlink("real.bin", base / "enlace.bin");
    fs::create_symlink("enlace.bin", base / "enlace2.bin");
    fs::create_symlink("../real.bin", base / "sub" / "desde-sub.bin");
    fs::create_symlink(base / "real.bin", base / "absoluto.bin");
    fs::create_symlink("nuevo.bin", base / "colgante.bin");
    ASSERT_EQ(::mkfifo(carpeta.Ruta("tubo").c_str(), 0644), 0);
    fs::create_symlink("tubo", base / "a-tubo");
    fs::create_directory(base / "carpeta");
    fs::create_symlink("bucle2", base / "bucle1");
    fs::create_symlink("bucle1", base / "bucle2");
    const bool conDispositivo = ::getuid() == 0 && ::mknod(carpeta.Ruta("nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Caso {
        std::string destino;
        std::string fichero; // el que queda escrito; vacío si se rechaza
        std::string error;
    };
    std::vector<Caso> casos = {
        {"enlace.bin", "real.bin", ""},
        {"enlace2.bin", "real.bin", ""},
        {"sub/desde-sub.bin", "real.bin", ""},
        {"absoluto.bin", "real.bin", ""},
        {"colgante.bin", "nuevo.bin", ""},
        {"tubo", "", "es una tubería, no un fichero normal"},
        {"a-tubo", "", "es una tubería, no un fichero normal"},
        {"carpeta", "", "es una carpeta"},
        {"bucle1", "", "hay demasiados enlaces simbólicos seguidos"},
    };
    if (conDispositivo)
        casos.push_back({"nulo", "", "es un dispositivo, no un fichero normal"});
    const auto tipos = [&] {
        std::vector<std::pair<std::string, fs::file_type>> lista;
        for (const auto& entrada : fs::recursive_directory_iterator(base))
            lista.emplace_back(entrada.path().string(), fs::symlink_status(entrada.path()).type());
        std::sort(lista.begin(), lista.end());
        return lista;
    };
    int n = 0;
    for (const Caso& caso : casos) {
        const auto antes = tipos();
        const std::string contenido = "escrito " + std::to_string(++n);
        std::string error;
        const bool escrito = EscribirFicheroSeguro(carpeta.Ruta(caso.destino), std::string_view(contenido), error);
        EXPECT_EQ(escrito, !caso.fichero.empty()) << caso.destino << ": " << error;
        if (escrito)
            EXPECT_EQ(LeerFichero(carpeta.Ruta(caso.fichero)), contenido) << caso.destino;
        else
            EXPECT_EQ(error, caso.error) << caso.destino;
        // Ningún enlace, tubería ni dispositivo cambió de tipo ni quedó un temporal.
        auto despues = tipos();
        if (caso.fichero == "nuevo.bin")
            despues.erase(std::find_if(despues.begin(), despues.end(),
                                       [&](const auto& e) { return e.first == carpeta.Ruta("nuevo.bin"); }));
        EXPECT_EQ(despues, antes) << caso.destino;
    }
    EXPECT_EQ(fs::read_symlink(base / "enlace.bin"), "real.bin");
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

} // namespace redes

// Copias de recuperación: lo que deja un proceso que muere sin salir bien se
// ofrece al arrancar otro, lo de uno que sigue vivo no, ni lo que es más
// viejo que el fichero guardado por el usuario; recuperar carga la copia con
// el nombre del original y la hace propia; guardar, cerrar y salir bien las
// borran.

#include "shell/CopiasRecuperacion.h"
#include "soporte/InstanciaMuerta.h"
#include "soporte/Soporte.h"
#include "tests/shell/DocumentoFicticio.h"

#include "plataforma/CArchivo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace redes {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kIntervaloPrueba{60};

std::vector<std::uint8_t> Bytes(DocumentoFicticio& documento)
{
    CArchivo ar;
    documento.Serialize(ar);
    return ar.Bytes();
}

std::vector<std::string> Ficheros(const fs::path& carpeta)
{
    std::vector<std::string> nombres;
    for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta))
        nombres.push_back(entrada.path().extension().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

class CopiasRecuperacion : public PruebaConInterfaz {
protected:
    // Lo que deja un proceso que muere sin despedirse (soporte/InstanciaMuerta.h).
    void MorirConCopia(const std::string& titulo, const std::string& ruta, std::uint32_t epoca)
    {
        DejarCopiaMuertaDe<DocumentoFicticio>(estado, "ficticio", titulo, ruta, epoca, kReglasPelca, 100u);
    }

    std::string estado = (carpeta.Base() / "estado" / "ficticio").string();
};

TEST_F(CopiasRecuperacion, SeOfrecenLasDeUnProcesoMuertoYNoLasDeUnoVivo)
{
    MorirConCopia("Pelca 3", "", 7);
    CCopiasRecuperacion vivo(estado, "ficticio", kIntervaloPrueba);
    ASSERT_TRUE(vivo.Activas());
    DocumentoFicticio suyo(kReglasPelca, 100);
    suyo.SetTitle("Pelca 1");
    vivo.Copiar(suyo, Bytes(suyo), 2, false);
    vivo.EsperarEscrituras();

    CCopiasRecuperacion nuevo(estado, "ficticio", kIntervaloPrueba);
    const std::vector<CopiaRecuperable> copias = nuevo.Recuperables();
    ASSERT_EQ(copias.size(), 1u);
    EXPECT_EQ(copias[0].titulo, "Pelca 3");
    EXPECT_EQ(copias[0].ruta, "");
    EXPECT_EQ(copias[0].epoca, 7u);
    EXPECT_LE(std::abs(copias[0].hora - static_cast<std::int64_t>(std::time(nullptr))), 60);
    // El vivo tampoco ve como recuperable la suya.
    EXPECT_EQ(vivo.Recuperables().size(), 1u);
}

TEST_F(CopiasRecuperacion, RecuperarCargaConElNombreDelOriginalYLaHacePropia)
{
    const std::string original = carpeta.Ruta("red con espacios.ficticio");
    MorirConCopia("red con espacios.ficticio", original, 9);
    // El fichero del usuario es de antes de la copia: se ofrece.
    {
        struct timespec antes[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
        EscribirFichero(original, "viejo");
        ASSERT_EQ(::utimensat(AT_FDCWD, original.c_str(), antes, 0), 0);
    }
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    const std::vector<CopiaRecuperable> recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 1u);

    {
        DocumentoFicticio documento(kReglasPelca, 5);
        ASSERT_TRUE(copias.Recuperar(recuperables[0], documento));
        EXPECT_EQ(documento.EpocaActual(), 9u);
        EXPECT_EQ(documento.LimiteEpocas(), 100u);
        EXPECT_EQ(documento.GetPathName(), original);
        EXPECT_EQ(documento.GetTitle(), "red con espacios.ficticio");
        EXPECT_TRUE(documento.IsModified());
        EXPECT_EQ(documento.DestinoCopias(), &copias);
        EXPECT_EQ(LeerFichero(original), "viejo"); // el del usuario no se toca
        // La copia vieja y su cerrojo se van; queda la propia, con los mismos bytes.
        EXPECT_FALSE(fs::exists(recuperables[0].documento));
        EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo", ".copia", ".ficticio"}));
        CCopiasRecuperacion otro(estado, "ficticio", kIntervaloPrueba);
        EXPECT_TRUE(otro.Recuperables().empty());
    }
    // Cerrar el documento borra su copia.
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo"}));
}

// Muerto entre escribir una copia nueva y su descripción: se ofrece la
// pareja anterior, entera, con su época, y la copia suelta se borra con ella.
TEST_F(CopiasRecuperacion, UnaCopiaSinSuDescripcionNoCambiaLaOfrecida)
{
    MorirConCopia("Pelca 1", "", 6);
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    std::vector<CopiaRecuperable> recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 1u);
    const fs::path suelta = fs::path(recuperables[0].documento).replace_filename(
        fs::path(recuperables[0].descripcion).stem().string() + "-999.ficticio");
    {
        DocumentoFicticio posterior(kReglasPelca, 100);
        posterior.FijarEpoca(7);
        const std::vector<std::uint8_t> bytes = Bytes(posterior);
        EscribirFichero(suelta.string(), std::string(bytes.begin(), bytes.end()));
    }
    recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 1u);
    DocumentoFicticio documento(kReglasPelca, 5);
    ASSERT_TRUE(copias.Recuperar(recuperables[0], documento));
    EXPECT_EQ(recuperables[0].epoca, 6u);
    EXPECT_EQ(documento.EpocaActual(), 6u);
    EXPECT_FALSE(fs::exists(suelta));
}

TEST_F(CopiasRecuperacion, NoSeOfreceLaMasViejaQueElFicheroGuardado)
{
    const std::string original = carpeta.Ruta("red.ficticio");
    MorirConCopia("red.ficticio", original, 4);
    EscribirFichero(original, "guardado después"); // más nuevo que la copia
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    EXPECT_TRUE(copias.Recuperables().empty());
    // Se borró, con el cerrojo del muerto: sólo queda el propio.
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo"}));
}

TEST_F(CopiasRecuperacion, DescartarBorraLaCopia)
{
    MorirConCopia("Pelca 1", "", 3);
    MorirConCopia("Pelca 2", "", 5);
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    std::vector<CopiaRecuperable> recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 2u);
    copias.Descartar(recuperables[0]);
    recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 1u);
    copias.Descartar(recuperables[0]);
    EXPECT_TRUE(copias.Recuperables().empty());
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo"}));
}

// Varios documentos de una instancia muerta: su cerrojo se va con la última.
TEST_F(CopiasRecuperacion, ElCerrojoDelMuertoSeVaConSuUltimaCopia)
{
    DocumentoFicticio uno(kReglasPelca, 100);
    DocumentoFicticio otro(kReglasPelca, 100);
    uno.SetTitle("Pelca 1");
    otro.SetTitle("Pelca 2");
    DejarCopiasMuertas(estado, "ficticio", {&uno, &otro});
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    std::vector<CopiaRecuperable> recuperables = copias.Recuperables();
    ASSERT_EQ(recuperables.size(), 2u);
    copias.Descartar(recuperables[0]);
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo", ".cerrojo", ".copia", ".ficticio"}));
    copias.Descartar(recuperables[1]);
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo"}));
}

TEST_F(CopiasRecuperacion, GuardarCerrarYSalirBienLasBorran)
{
    auto copias = std::make_unique<CCopiasRecuperacion>(estado, "ficticio", kIntervaloPrueba);
    DocumentoFicticio guardado(kReglasPelca, 100);
    auto cerrado = std::make_unique<DocumentoFicticio>(kReglasPelca, 100);
    DocumentoFicticio abierto(kReglasPelca, 100);
    for (DocumentoFicticio* documento : {&guardado, cerrado.get(), &abierto}) {
        documento->FijarDestinoCopias(copias.get());
        copias->Copiar(*documento, Bytes(*documento), 1, false);
    }
    copias->EsperarEscrituras();
    EXPECT_EQ(Ficheros(estado).size(), 7u); // tres copias con su descripción y el cerrojo

    ASSERT_TRUE(guardado.OnSaveDocument(carpeta.Ruta("guardado.ficticio")));
    cerrado.reset();
    EXPECT_EQ(Ficheros(estado), (std::vector<std::string>{".cerrojo", ".copia", ".ficticio"}));
    abierto.FijarDestinoCopias(nullptr);
    guardado.FijarDestinoCopias(nullptr);
    copias.reset();
    EXPECT_TRUE(Ficheros(estado).empty());
}

// La memoria de una copia escrita sirve para componer la siguiente: el
// trabajador no vuelve a pagar las páginas nuevas. Se da una vez.
TEST_F(CopiasRecuperacion, LaMemoriaDeLaCopiaEscritaSeReutiliza)
{
    CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
    EXPECT_EQ(copias.MemoriaParaCopia().capacity(), 0u);
    DocumentoFicticio documento(kReglasPelca, 100);
    std::vector<std::uint8_t> bytes = Bytes(documento);
    const std::size_t tamano = bytes.size();
    const std::uint8_t* memoria = bytes.data();
    copias.Copiar(documento, std::move(bytes), 1, false);
    copias.EsperarEscrituras();
    const std::vector<std::uint8_t> libre = copias.MemoriaParaCopia();
    EXPECT_EQ(libre.data(), memoria);
    EXPECT_GE(libre.capacity(), tamano);
    EXPECT_EQ(copias.MemoriaParaCopia().capacity(), 0u);
    copias.Olvidar(documento);
}

// Lo que se ve de una ruta sin seguir enlaces: su tipo y permisos y, si es
// una carpeta, sus ficheros.
std::vector<std::string> Aspecto(const fs::path& ruta)
{
    struct stat info {};
    if (::lstat(ruta.c_str(), &info) != 0)
        return {"no existe"};
    std::vector<std::string> aspecto{std::to_string(info.st_mode) + " " + std::to_string(info.st_uid)};
    if (S_ISDIR(info.st_mode))
        for (const fs::directory_entry& entrada : fs::directory_iterator(ruta))
            aspecto.push_back(entrada.path().filename().string());
    std::sort(aspecto.begin() + 1, aspecto.end());
    return aspecto;
}

// Una carpeta de estado que no es sólo del usuario no se usa: no hay
// copias, el aviso dice por qué y nada cambia en ella ni adonde lleva
// (permisos, cerrojo, las copias que ya tenía). Cada caso la deja mal
// partiendo de una carpeta buena con la copia de un proceso muerto, o de
// nada; "otra" es adonde lleva un enlace.
TEST_F(CopiasRecuperacion, UnaCarpetaQueNoEsSoloDelUsuarioNoSeUsaYSeDicePorQue)
{
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path& mala, const fs::path& otra)> estropear;
        std::string motivo; // CARPETA: la de estado, entre comillas
    };
    const auto conCopia = [](const fs::path& donde) {
        DejarCopiaMuertaDe<DocumentoFicticio>(donde.string(), "ficticio", "Pelca 1", "", 3, kReglasPelca, 100u);
    };
    const std::vector<Caso> casos = {
        {"enlace a una carpeta con copias",
         [&](const fs::path& mala, const fs::path& otra) {
             conCopia(otra);
             fs::permissions(otra, fs::perms(0755));
             fs::create_directory_symlink(otra, mala);
         },
         "la carpeta CARPETA es un enlace simbólico"},
        {"enlace a nada",
         [](const fs::path& mala, const fs::path& otra) { fs::create_directory_symlink(otra, mala); },
         "la carpeta CARPETA es un enlace simbólico"},
        {"con escritura para el grupo",
         [&](const fs::path& mala, const fs::path&) {
             conCopia(mala);
             fs::permissions(mala, fs::perms(0770));
         },
         "en la carpeta CARPETA pueden escribir otros usuarios (permisos 0770)"},
        {"con escritura para todos, como /tmp",
         [](const fs::path& mala, const fs::path&) {
             fs::create_directory(mala);
             fs::permissions(mala, fs::perms(01777));
         },
         "en la carpeta CARPETA pueden escribir otros usuarios (permisos 1777)"},
        {"de otro usuario",
         [&](const fs::path& mala, const fs::path&) {
             conCopia(mala);
             ASSERT_EQ(::chown(mala.c_str(), 65534, 65534), 0);
         },
         "la carpeta CARPETA es de otro usuario"},
        {"un fichero", [](const fs::path& mala, const fs::path&) { EscribirFichero(mala.string(), "x"); },
         "CARPETA no es una carpeta"},
        {"bajo un fichero, sin poderse crear",
         [](const fs::path& mala, const fs::path&) {
             fs::remove(mala.parent_path());
             EscribirFichero(mala.parent_path().string(), "x");
         },
         "no se ha podido crear la carpeta CARPETA: una parte de la ruta no es una carpeta"},
    };
    int numero = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Cambiar el dueño pide ser root.
        if (std::string(caso.nombre) == "de otro usuario" && ::geteuid() != 0)
            continue;
        const fs::path base = carpeta.Base() / std::to_string(++numero);
        fs::create_directory(base);
        const fs::path mala = base / "estado" / "ficticio";
        const fs::path otra = base / "otra";
        fs::create_directory(mala.parent_path());
        caso.estropear(mala, otra);
        const std::vector<std::string> antes = Aspecto(mala);
        const std::vector<std::string> antesOtra = Aspecto(otra);
        std::string motivo = caso.motivo;
        motivo.replace(motivo.find("CARPETA"), 7, "\"" + mala.string() + "\"");
        {
            CCopiasRecuperacion copias(mala.string(), "ficticio", kIntervaloPrueba);
            EXPECT_FALSE(copias.Activas());
            EXPECT_EQ(copias.PorQueInactivas(),
                      "No se harán copias de recuperación de los documentos: " + motivo +
                          ". Si el programa no termina bien, se perderá lo entrenado desde la última vez que se "
                          "guardó.");
            EXPECT_TRUE(copias.Recuperables().empty());
            DocumentoFicticio documento(kReglasPelca, 100);
            copias.Copiar(documento, Bytes(documento), 1, false);
            copias.EsperarEscrituras();
        }
        EXPECT_EQ(Aspecto(mala), antes);
        EXPECT_EQ(Aspecto(otra), antesOtra);
    }
}

// La carpeta buena se queda sólo para el usuario, aunque ya existiera
// abierta a la lectura o la máscara del proceso dejara escribir al grupo.
TEST_F(CopiasRecuperacion, LaCarpetaPropiaQuedaSoloParaElUsuario)
{
    fs::create_directories(estado);
    fs::permissions(estado, fs::perms(0755));
    {
        CCopiasRecuperacion copias(estado, "ficticio", kIntervaloPrueba);
        EXPECT_TRUE(copias.Activas());
        EXPECT_EQ(copias.PorQueInactivas(), "");
    }
    EXPECT_EQ(fs::status(estado).permissions(), fs::perms(0700));

    const std::string nueva = carpeta.Ruta("nueva/ficticio");
    const mode_t mascara = ::umask(002);
    {
        CCopiasRecuperacion copias(nueva, "ficticio", kIntervaloPrueba);
        EXPECT_TRUE(copias.Activas()) << copias.PorQueInactivas();
    }
    ::umask(mascara);
    EXPECT_EQ(fs::status(nueva).permissions(), fs::perms(0700));
}

TEST_F(CopiasRecuperacion, LaCarpetaEsLaDeEstadoDelUsuario)
{
    const char* antes = std::getenv("XDG_STATE_HOME");
    const std::string guardado = antes != nullptr ? antes : "";
    ::setenv("XDG_STATE_HOME", "/var/estado", 1);
    EXPECT_EQ(CarpetaRecuperacion("nodra"), "/var/estado/nodra");
    // Una relativa no vale: la de omisión, bajo la carpeta personal.
    ::setenv("XDG_STATE_HOME", "relativa", 1);
    EXPECT_EQ(CarpetaRecuperacion("nodra"), std::string(std::getenv("HOME")) + "/.local/state/nodra");
    if (antes != nullptr)
        ::setenv("XDG_STATE_HOME", guardado.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace

} // namespace redes

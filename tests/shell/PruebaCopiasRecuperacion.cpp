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
#include <sys/stat.h>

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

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
#include <filesystem>
#include <thread>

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

    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(LeerFicheroCompleto(ruta, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "despues");
    EXPECT_FALSE(LeerFicheroCompleto(carpeta.Ruta("falta"), bytes, error));
    EXPECT_EQ(error, "el fichero o la carpeta no existe");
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

// Nombres de fichero que un documento no puede guardar tal cual (un carácter
// que Windows-1252 no tiene, un byte que no es UTF-8), dados a los tres
// programas en modo por lotes: la orden se rechaza con un mensaje que dice
// qué carácter o qué byte, sale con 1 y no guarda nada. Un nombre con
// caracteres que sí caben se guarda y la red se vuelve a entrenar con él.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace redes {

namespace {

constexpr const char* kPelca = PROGRAMA_PELCA;
constexpr const char* kVetra = PROGRAMA_VETRA;
constexpr const char* kNodra = PROGRAMA_NODRA;

class NombresGuardables : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string iris = LeerFichero(DatoCompartido("iris.txt"));
        for (const char* nombre : {"iris.txt", "datos_π.txt", "ver日.txt", "latin1_\xE9.txt", "ñandú_€.txt"})
            EscribirFichero(carpeta.Ruta(nombre), iris);
    }

    ResultadoProceso Ejecutar(const char* programa, const std::vector<std::string>& argumentos)
    {
        return EjecutarProceso(programa, argumentos, {carpeta.Base()});
    }

    static std::string Caracter(const std::string& nombre, const std::string& caracter, const std::string& codigo)
    {
        return "El nombre \"" + nombre + "\" tiene el carácter \"" + caracter + "\" (U+" + codigo +
               "), que el documento no puede guardar. Cambie el nombre del fichero.";
    }

    CarpetaTemporal carpeta;
};

TEST_F(NombresGuardables, LaOrdenSeRechazaYNadaSeGuarda)
{
    const std::string byteE9 = "El nombre \"latin1_\\xE9.txt\" tiene el byte 0xE9, que no forma un carácter UTF-8 "
                               "válido: el documento no lo puede guardar. Cambie el nombre del fichero.";
    struct Caso {
        const char* programa;
        std::vector<std::string> argumentos;
        std::string mensaje;
    };
    const Caso casos[] = {
        {kPelca, {"--entrenamiento", "datos_π.txt", "--verificacion", "iris.txt"}, Caracter("datos_π.txt", "π", "03C0")},
        {kPelca, {"--entrenamiento", "iris.txt", "--verificacion", "ver日.txt"}, Caracter("ver日.txt", "日", "65E5")},
        {kPelca, {"--entrenamiento", "latin1_\xE9.txt", "--verificacion", "iris.txt"}, byteE9},
        {kVetra, {"--entrenamiento", "datos_π.txt", "--verificacion", "iris.txt"}, Caracter("datos_π.txt", "π", "03C0")},
        {kVetra, {"--entrenamiento", "iris.txt", "--verificacion", "latin1_\xE9.txt"}, byteE9},
        {kNodra, {"--datos", "ver日.txt"}, Caracter("ver日.txt", "日", "65E5")},
        {kNodra, {"--datos", "iris.txt", "--verificacion", "ver日.txt"}, Caracter("ver日.txt", "日", "65E5")},
        {kNodra, {"--datos", "latin1_\xE9.txt", "--etiquetado"}, byteE9},
    };
    for (const Caso& caso : casos) {
        std::vector<std::string> argumentos = {"crear", "--salida", "red"};
        argumentos.insert(argumentos.end(), caso.argumentos.begin(), caso.argumentos.end());
        const ResultadoProceso r = Ejecutar(caso.programa, argumentos);
        const std::string programa = std::filesystem::path(caso.programa).filename().string();
        EXPECT_EQ(r.estado, 1) << programa << " " << caso.argumentos[1] << "\n" << r.errores;
        EXPECT_EQ(r.errores, programa + ": " + caso.mensaje + "\n") << programa << " " << caso.argumentos[1];
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("red"))) << programa << " " << caso.argumentos[1];
    }
}

// El fichero de etiquetado que nodra elige con su diálogo de fichero también
// se guarda en el mapa.
TEST_F(NombresGuardables, EtiquetarConUnNombreQueNoCabeNoCambiaElMapa)
{
    ASSERT_EQ(Ejecutar(kNodra, {"crear", "--salida", "m.nodra", "--datos", "iris.txt", "--etiquetado", "--epocas", "2"})
                  .estado,
              0);
    ASSERT_EQ(Ejecutar(kNodra, {"entrenar", "m.nodra"}).estado, 0);
    const std::string antes = LeerFichero(carpeta.Ruta("m.nodra"));
    const ResultadoProceso r = Ejecutar(kNodra, {"etiquetar", "m.nodra", "--global", "datos_π.txt"});
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "nodra: " + Caracter("datos_π.txt", "π", "03C0") + "\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("m.nodra")), antes);
}

// Caracteres que Windows-1252 tiene: el nombre vuelve igual del documento y
// cada entrenamiento posterior abre el mismo fichero.
TEST_F(NombresGuardables, UnNombreQueCabeSeVuelveAAbrir)
{
    const std::pair<const char*, std::vector<std::string>> casos[] = {
        {kPelca, {"--entrenamiento", "ñandú_€.txt", "--verificacion", "ñandú_€.txt", "--epocas", "2"}},
        {kVetra, {"--entrenamiento", "ñandú_€.txt", "--verificacion", "ñandú_€.txt", "--epocas", "2", "--ocultas",
                  "3"}},
        {kNodra, {"--datos", "ñandú_€.txt", "--verificacion", "ñandú_€.txt", "--epocas", "2"}},
    };
    for (const auto& [programa, opciones] : casos) {
        std::vector<std::string> crear = {"crear", "--salida", "red"};
        crear.insert(crear.end(), opciones.begin(), opciones.end());
        ASSERT_EQ(Ejecutar(programa, crear).estado, 0) << programa;
        const ResultadoProceso entrenar = Ejecutar(programa, {"entrenar", "red", "--detener-tras", "1"});
        EXPECT_EQ(entrenar.estado, 0) << programa << "\n" << entrenar.errores;
        EXPECT_EQ(Ejecutar(programa, {"entrenar", "red"}).estado, 0) << programa;
        std::filesystem::remove(carpeta.Ruta("red"));
    }
}

} // namespace

} // namespace redes

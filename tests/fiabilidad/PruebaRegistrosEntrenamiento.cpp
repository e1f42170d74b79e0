// Los registros de entrenamiento (HNODRA.txt, HVETRA.txt, HPELCA.TXT) de los
// programas reales en modo por lotes: ocho ejecuciones a la vez en la misma
// carpeta no parten ni mezclan las líneas (y «resumen» da después una fila
// por documento, entrenado hasta su límite), y un disco lleno
// (límite de tamaño de fichero con SIGXFSZ ignorada) se dice una vez por
// ejecución, que sigue, acaba bien y guarda su documento.

#include "plataforma/Cp1252.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace redes {

namespace {

struct Programa {
    const char* ruta;
    std::string nombre;
    std::string registro;
    std::vector<std::string> crear;   // opciones de "crear" sin --salida
    std::vector<std::string> cabecera; // líneas fijas del bloque de una ejecución que empieza en 0
    std::string epoca;                 // forma de una línea de época
};

std::vector<Programa> Programas(const std::string& epocas)
{
    const std::string guiones(63, '-');
    return {
        {PROGRAMA_NODRA, "nodra", "HNODRA.txt",
         {"--datos", "iris.txt", "--verificacion", "iris.txt", "--epocas", epocas},
         {"FICHERO ENTRENADO: iris.txt", "FICHERO VERIFICACIÓN:      iris.txt", "  Nº de Época Inicial: 0,",
          "  Parámetros del NODRA:   \tNº de Filas: 5,  Nº de Columnas: 8", "", guiones,
          "   Epoca \t  Aciertos \t  Radio"},
         R"(\t[ 0-9]{2,3} \t +[0-9]+\.[0-9]{5}% \t [0-9]+ )"},
        {PROGRAMA_VETRA, "vetra", "HVETRA.txt",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "10", "--epocas", epocas},
         {"FICHERO ENTRENADO: iris.txt", "FICHERO TEST:      iris.txt", "  Nº de Épocas Inicial: 0,",
          "  Factor de Aprendizaje: 0.100000 ", "", guiones, "   Epoca \t Error Máximo \t   Error Total \t     Aciertos ",
          std::string(72, '-')},
         R"([0-9]+\t[0-9]+\.[0-9]{6}\t[0-9]+\.[0-9]{6}\t[0-9]+\.[0-9]{6})"},
        {PROGRAMA_PELCA, "pelca", "HPELCA.TXT",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "10", "--error-maximo", "0",
          "--epocas", epocas},
         {"FICHERO ENTRENADO: iris.txt", "FICHERO TEST:      iris.txt", "  Nº de Época Inicial: 0,",
          "  Factor de Aprendizaje: 0.100000,  Factor de Momento: 0.900000", "", std::string(44, '-'),
          "Epoca  Error Máximo  Error Total  Aciertos "},
         R"(   [ 0-9]{2,3} \t [0-9]+\.[0-9]{6} \t [0-9]+\.[0-9]{5} \t +[0-9]+\.[0-9]{4}%)"},
    };
}

class RegistrosEntrenamiento : public ::testing::Test {
protected:
    // Carpeta de trabajo nueva, con su iris.txt: el registro empieza vacío.
    std::filesystem::path CarpetaNueva()
    {
        const auto ruta = carpeta.Base() / ("trabajo" + std::to_string(++m_carpetas));
        std::filesystem::create_directory(ruta);
        EscribirFichero((ruta / "iris.txt").string(), LeerFichero(DatoCompartido("iris.txt")));
        return ruta;
    }

    static ResultadoProceso Crear(const Programa& programa, const std::filesystem::path& trabajo,
                                  const std::string& documento)
    {
        std::vector<std::string> argumentos = {"crear", "--salida", documento};
        argumentos.insert(argumentos.end(), programa.crear.begin(), programa.crear.end());
        return EjecutarProceso(programa.ruta, argumentos, {trabajo});
    }

    CarpetaTemporal carpeta;
    int m_carpetas = 0;
};

TEST_F(RegistrosEntrenamiento, EjecucionesSimultaneasNoMezclanLineas)
{
    constexpr int kEjecuciones = 8;
    constexpr int kEpocas = 400;
    for (const Programa& programa : Programas(std::to_string(kEpocas))) {
        const auto trabajo = CarpetaNueva();
        for (int i = 0; i < kEjecuciones; ++i)
            ASSERT_EQ(Crear(programa, trabajo, "red" + std::to_string(i)).estado, 0) << programa.nombre;
        std::vector<std::unique_ptr<CProcesoLotes>> procesos;
        for (int i = 0; i < kEjecuciones; ++i)
            procesos.push_back(std::make_unique<CProcesoLotes>(
                programa.ruta, std::vector<std::string>{"entrenar", "red" + std::to_string(i)},
                OpcionesProceso{trabajo}));
        for (auto& proceso : procesos)
            EXPECT_EQ(proceso->Esperar().estado, 0) << programa.nombre;

        std::set<std::string> fijas;
        for (const std::string& linea : programa.cabecera)
            fijas.insert(Utf8ACp1252(linea));
        const std::regex epoca(programa.epoca);
        const std::string registro = LeerFichero((trabajo / programa.registro).string());
        ASSERT_EQ(registro.substr(registro.size() - 2), "\r\n") << programa.nombre;
        std::size_t cabeceras = 0;
        std::size_t epocas = 0;
        for (std::size_t inicio = 0, fin; inicio < registro.size(); inicio = fin + 2) {
            fin = registro.find("\r\n", inicio);
            const std::string linea = registro.substr(inicio, fin - inicio);
            cabeceras += linea == programa.cabecera.front();
            if (std::regex_match(linea, epoca))
                ++epocas;
            else
                EXPECT_EQ(fijas.count(linea), 1u) << programa.nombre << ": línea partida o mezclada: " << linea;
        }
        EXPECT_EQ(cabeceras, std::size_t{kEjecuciones}) << programa.nombre;
        EXPECT_EQ(epocas, std::size_t{kEjecuciones} * kEpocas) << programa.nombre;

        std::vector<std::string> resumen = {"resumen"};
        for (int i = 0; i < kEjecuciones; ++i)
            resumen.push_back("red" + std::to_string(i));
        const ResultadoProceso tabla = EjecutarProceso(programa.ruta, resumen, {trabajo});
        ASSERT_EQ(tabla.estado, 0) << programa.nombre << "\n" << tabla.errores;
        const std::regex fila("red([0-9]) +[-0-9x]+ +(?:[0-9.]+ +)*" + std::to_string(kEpocas) + " +" +
                              std::to_string(kEpocas) + " +Entrenamiento .*");
        std::set<std::string> documentos;
        std::istringstream lineas(tabla.salida);
        std::string linea;
        std::getline(lineas, linea); // la cabecera
        while (std::getline(lineas, linea)) {
            std::smatch partes;
            EXPECT_TRUE(std::regex_match(linea, partes, fila)) << programa.nombre << ": " << linea;
            documentos.insert(partes.size() > 1 ? partes[1].str() : linea);
        }
        EXPECT_EQ(documentos.size(), std::size_t{kEjecuciones}) << programa.nombre << "\n" << tabla.salida;
    }
}

// Disco lleno desde la cabecera o a mitad de la ejecución: un solo mensaje
// con el fichero y la razón, el entrenamiento sigue y el documento se guarda.
TEST_F(RegistrosEntrenamiento, DiscoLlenoSeDiceUnaVezYSeEntrenaIgual)
{
    constexpr rlim_t kLimite = 64 * 1024;
    for (const Programa& programa : Programas("20")) {
        for (const rlim_t libre : {rlim_t{0}, rlim_t{400}}) {
            const auto trabajo = CarpetaNueva();
            const std::string documento = (trabajo / "red").string();
            ASSERT_EQ(Crear(programa, trabajo, documento).estado, 0) << programa.nombre;
            const std::string antes = LeerFichero(documento);
            const std::string lleno(kLimite - libre, 'x');
            EscribirFichero((trabajo / programa.registro).string(), lleno);

            const ResultadoProceso r =
                EjecutarProceso(programa.ruta, {"entrenar", documento}, {trabajo, kLimite, true});
            const std::string nombre = programa.nombre + " con " + std::to_string(libre) + " bytes libres";
            EXPECT_EQ(r.estado, 0) << nombre << "\n" << r.errores;
            const std::string mensaje = programa.nombre + ": No se ha podido escribir en el fichero de historial \"" +
                                        programa.registro +
                                        "\": el fichero es demasiado grande. El entrenamiento sigue sin registrarse.\n";
            const std::size_t primero = r.errores.find(mensaje);
            EXPECT_NE(primero, std::string::npos) << nombre << "\n" << r.errores;
            EXPECT_EQ(r.errores.find(mensaje, primero + 1), std::string::npos) << nombre << "\n" << r.errores;
            EXPECT_TRUE(LeerFichero(documento) != antes) << nombre;
            EXPECT_TRUE(LeerFichero((trabajo / programa.registro).string()).substr(0, lleno.size()) == lleno) << nombre;
            // Entrenado hasta su límite: no se puede seguir.
            EXPECT_EQ(EjecutarProceso(programa.ruta, {"entrenar", documento}, {trabajo}).estado, 1) << nombre;
        }
    }
}

} // namespace

} // namespace redes

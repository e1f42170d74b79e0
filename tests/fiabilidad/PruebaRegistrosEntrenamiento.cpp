// Los registros de entrenamiento (HNODRA.txt, HVETRA.txt, HPELCA.TXT) de los
// programas reales en modo por lotes: ocho ejecuciones a la vez en la misma
// carpeta no parten ni mezclan las líneas (y «resumen» da después una fila
// por documento, entrenado hasta su límite); un disco lleno (límite de
// tamaño de fichero con SIGXFSZ ignorada) se dice una vez por ejecución, que
// sigue, guarda su documento y acaba con estado 1; un registro que es una
// tubería no se escribe nunca.

#include "plataforma/Cp1252.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

    // El mensaje del registro que no se pudo escribir, con esa razón, sale
    // una vez y sólo una en la salida de error.
    static void UnSoloAviso(const Programa& programa, const std::string& razon, const std::string& errores,
                            const std::string& caso)
    {
        const std::string mensaje = programa.nombre + ": No se ha podido escribir en el fichero de historial \"" +
                                    programa.registro + "\": " + razon +
                                    ". El entrenamiento sigue sin registrarse.\n";
        const std::size_t primero = errores.find(mensaje);
        EXPECT_NE(primero, std::string::npos) << caso << "\n" << errores;
        EXPECT_EQ(errores.find(mensaje, primero + 1), std::string::npos) << caso << "\n" << errores;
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
// con el fichero y la razón, el entrenamiento sigue y el documento se guarda,
// el registro sólo tiene líneas enteras y la orden acaba con el fallo de un
// fichero (estado 1).
TEST_F(RegistrosEntrenamiento, DiscoLlenoSeDiceUnaVezYSeEntrenaIgual)
{
    constexpr rlim_t kLimite = 64 * 1024;
    for (const Programa& programa : Programas("20")) {
        for (const rlim_t libre : {rlim_t{0}, rlim_t{400}}) {
            const auto trabajo = CarpetaNueva();
            const std::string documento = (trabajo / "red").string();
            ASSERT_EQ(Crear(programa, trabajo, documento).estado, 0) << programa.nombre;
            const std::string antes = LeerFichero(documento);
            const std::string lleno = std::string(kLimite - libre - 2, 'x') + "\r\n";
            EscribirFichero((trabajo / programa.registro).string(), lleno);

            const ResultadoProceso r =
                EjecutarProceso(programa.ruta, {"entrenar", documento}, {trabajo, kLimite, true});
            const std::string nombre = programa.nombre + " con " + std::to_string(libre) + " bytes libres";
            EXPECT_EQ(r.estado, 1) << nombre << "\n" << r.errores;
            UnSoloAviso(programa, "el fichero es demasiado grande", r.errores, nombre);
            EXPECT_TRUE(LeerFichero(documento) != antes) << nombre;
            const std::string registro = LeerFichero((trabajo / programa.registro).string());
            EXPECT_TRUE(registro.substr(0, lleno.size()) == lleno) << nombre;
            // Sólo líneas enteras: lo que no cupo no dejó nada.
            EXPECT_EQ(registro.substr(registro.size() - 2), "\r\n") << nombre << ": " << registro.substr(lleno.size());
            // Entrenado hasta su límite: no se puede seguir.
            EXPECT_EQ(EjecutarProceso(programa.ruta, {"entrenar", documento}, {trabajo}).estado, 1) << nombre;
        }
    }
}

// El registro es una tubería: sin nadie que la lea o con un lector que no
// lee y la tubería llena (sin la regla, el trabajador se quedaba parado en
// la escritura y SIGTERM no acababa nada). Se dice una vez que no es un
// fichero regular, se entrena sin registrarse, nada llega a la tubería y
// SIGTERM acaba la ejecución con el documento guardado.
TEST_F(RegistrosEntrenamiento, RegistroQueEsUnaTuberiaNoSeEscribe)
{
    for (const Programa& programa : Programas("400")) {
        for (const bool conLector : {false, true}) {
            const std::string nombre = programa.nombre + (conLector ? " con lector" : " sin lector");
            const auto trabajo = CarpetaNueva();
            // Muestras de sobra: la ejecución sigue cuando llega SIGTERM.
            EscribirFichero((trabajo / "iris.txt").string(), IrisLargo());
            const std::string documento = (trabajo / "red").string();
            ASSERT_EQ(Crear(programa, trabajo, documento).estado, 0) << nombre;
            const std::string antes = LeerFichero(documento);
            const std::string tuberia = (trabajo / programa.registro).string();
            ASSERT_EQ(::mkfifo(tuberia.c_str(), 0644), 0) << nombre;
            // Abierta para leer y escribir: cuenta como lector, y se llena hasta que no cabe nada más.
            const int lector = conLector ? ::open(tuberia.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -1;
            std::size_t llenado = 0;
            if (conLector) {
                ASSERT_GE(lector, 0) << nombre;
                const std::string bloque(4096, 'x');
                for (ssize_t n; (n = ::write(lector, bloque.data(), bloque.size())) > 0;)
                    llenado += static_cast<std::size_t>(n);
            }

            CProcesoLotes proceso(programa.ruta, {"entrenar", "red"}, {trabajo});
            // Un trabajador parado en la escritura no llega a la época 2 ni
            // atiende SIGTERM: entonces la prueba lo mata para acabar.
            const bool entrena = proceso.EsperarEnErrores("época 2/");
            ::kill(proceso.Pid(), entrena ? SIGTERM : SIGKILL);
            const ResultadoProceso r = proceso.Esperar();
            EXPECT_TRUE(entrena) << nombre << "\n" << r.errores;
            EXPECT_EQ(r.estado, 143) << nombre << "\n" << r.errores;
            UnSoloAviso(programa, "no es un fichero regular", r.errores, nombre);
            EXPECT_TRUE(LeerFichero(documento) != antes) << nombre;
            if (conLector) {
                std::size_t leidos = 0;
                char bloque[4096];
                for (ssize_t n; (n = ::read(lector, bloque, sizeof bloque)) > 0;)
                    leidos += static_cast<std::size_t>(n);
                EXPECT_EQ(leidos, llenado) << nombre;
                ::close(lector);
            }
        }
    }
}

} // namespace

} // namespace redes

// El programa pelca en modo por lotes, ejecutado de verdad en una carpeta
// temporal: cada orden, sus mensajes y sus estados de salida.

#include "AyudasPelca.h"
#include "plataforma/CArchivo.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace redes::pelca {

namespace {

struct Salida {
    int estado = -1;
    std::string salida;
    std::string error;
};

class LotesPelca : public ::testing::Test {
protected:
    void SetUp() override
    {
        EscribirFichero(carpeta.Ruta("xor.txt"), "0 0\n1 0\n0 1\n0 1\n1 0\n0 1\n1 1\n1 0\n");
        EscribirFichero(carpeta.Ruta("tres-salidas.txt"), "0 0\n1 0 0\n");
    }

    // Ejecuta pelca en la carpeta temporal con esos argumentos (ya entre comillas si hace falta).
    Salida Pelca(const std::string& argumentos)
    {
        const std::string orden = "cd '" + carpeta.Base().string() + "' && '" PELCA_BINARIO "' " + argumentos +
                                  " >salida.txt 2>error.txt";
        Salida s;
        const int estado = std::system(orden.c_str());
        s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        s.salida = LeerFichero(carpeta.Ruta("salida.txt"));
        s.error = LeerFichero(carpeta.Ruta("error.txt"));
        return s;
    }

    std::string CrearIris(const std::string& salida)
    {
        return "--lote crear --salida " + salida + " --entrenamiento '" + DatoCompartido("iris-entrenamiento.txt") +
               "' --verificacion '" + DatoCompartido("iris-verificacion.txt") +
               "' --aprendizaje 0.02 --momento 0.5 --epocas 200";
    }

    CarpetaTemporal carpeta;
};

TEST_F(LotesPelca, CrearEntrenarParandoVerificarYExportar)
{
    ASSERT_EQ(Pelca(CrearIris("red.pelca")).estado, 0);
    ASSERT_EQ(Pelca(CrearIris("seguida.pelca")).estado, 0);
    // Cada proceso crea su primera red: los mismos pesos iniciales.
    EXPECT_EQ(LeerFichero(carpeta.Ruta("red.pelca")), LeerFichero(carpeta.Ruta("seguida.pelca")));

    Salida parada = Pelca("--lote entrenar red.pelca --detener-tras 5");
    EXPECT_EQ(parada.estado, 0);
    EXPECT_EQ(parada.salida.substr(0, parada.salida.find("Error")),
              "ESTADO: Entrenamiento Detenido\nEPOCA: 5 / 200\n");
    EXPECT_EQ(parada.error.find("pelca: Terminado entrenamiento"), std::string::npos);
    EXPECT_NE(parada.error.find("época 5/200"), std::string::npos);
    EXPECT_EQ(parada.error.find("época 6/200"), std::string::npos);

    // Reanudar hasta el límite da lo mismo, byte a byte, que no parar.
    Salida resto = Pelca("--lote entrenar red.pelca");
    EXPECT_EQ(resto.estado, 0);
    EXPECT_NE(resto.error.find("pelca: Terminado entrenamiento\n"), std::string::npos);
    EXPECT_EQ(Pelca("--lote entrenar seguida.pelca --salida otra.pelca").estado, 0);
    EXPECT_EQ(LeerFichero(carpeta.Ruta("red.pelca")), LeerFichero(carpeta.Ruta("otra.pelca")));

    const std::string aciertos = "Aciertos: ";
    const std::size_t pos = resto.salida.find(aciertos);
    ASSERT_NE(pos, std::string::npos);
    EXPECT_GT(std::stod(resto.salida.substr(pos + aciertos.size())), 90.0);

    Salida verificar = Pelca("--lote verificar red.pelca '" + DatoCompartido("iris-verificacion.txt") + "'");
    EXPECT_EQ(verificar.estado, 0);
    EXPECT_EQ(verificar.salida.rfind("Fichero: " + DatoCompartido("iris-verificacion.txt") + "\nNº Muestras: 50\n"
                                     "Tasa Aciertos: ", 0), 0u);
    // La verificación repite la tasa y el error de la última época.
    const std::string tasa = resto.salida.substr(pos + aciertos.size(), 7);
    EXPECT_NE(verificar.salida.find("Tasa Aciertos: " + tasa + " %\n"), std::string::npos);

    EXPECT_EQ(Pelca("--lote pesos red.pelca --fichero-salida pesos.bin").estado, 0);
    EXPECT_EQ(std::filesystem::file_size(carpeta.Ruta("pesos.bin")), (40u * 5 + 3 * 41) * 4);
    EXPECT_EQ(Pelca("--lote pesos red.pelca --fichero-salida pesos.txt").estado, 0);
    const std::string pesos = LeerFichero(carpeta.Ruta("pesos.txt"));
    EXPECT_EQ(std::count(pesos.begin(), pesos.end(), '\n'), 43);
    EXPECT_EQ(Pelca("--lote historial red.pelca --fichero-salida historia.txt").estado, 0);
    const std::string historia = LeerFichero(carpeta.Ruta("historia.txt"));
    EXPECT_EQ(std::count(historia.begin(), historia.end(), '\n'), 200);
    EXPECT_EQ(historia.rfind("0\t", 0), 0u);

    // En el límite ya no se puede entrenar; el documento no cambia.
    const std::string antes = LeerFichero(carpeta.Ruta("red.pelca"));
    Salida otra = Pelca("--lote entrenar red.pelca");
    EXPECT_EQ(otra.estado, 1);
    EXPECT_EQ(otra.error, "pelca: la red ya ha alcanzado su límite de épocas\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("red.pelca")), antes);

    // Tres ejecuciones de red.pelca y una de seguida.pelca en HPELCA.TXT.
    const std::string registro = LeerFichero(carpeta.Ruta("HPELCA.TXT"));
    std::size_t bloques = 0;
    for (std::size_t p = registro.find("FICHERO ENTRENADO"); p != std::string::npos;
         p = registro.find("FICHERO ENTRENADO", p + 1))
        ++bloques;
    EXPECT_EQ(bloques, 3u);
}

TEST_F(LotesPelca, ErroresConSusMensajesYEstados)
{
    const std::string xor_ = " --entrenamiento xor.txt --verificacion xor.txt";
    // Doce bytes que anuncian 2³² − 1 entradas, un binario sin muestras y una
    // FIFO: se rechazan con su motivo antes del mensaje del diálogo.
    EscribirFichero(carpeta.Ruta("mentira.bin"), BytesU32(0xFFFFFFFFu) + BytesU32(0) + BytesU32(0));
    EscribirFichero(carpeta.Ruta("vacio.bin"), BytesU32(2) + BytesU32(2) + BytesU32(0));
    ASSERT_EQ(::mkfifo(carpeta.Ruta("tuberia.txt").c_str(), 0600), 0);
    struct Caso {
        std::string argumentos;
        int estado;
        std::string error; // principio de la salida de error
    };
    const Caso casos[] = {
        {"--lote crear --salida r.pelca --entrenamiento no.txt --verificacion xor.txt", 1,
         "pelca: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"--lote crear --salida r.pelca --entrenamiento xor.txt --verificacion tres-salidas.txt", 1,
         "pelca:  Dimensiones incorrectas. \n"},
        {"--lote crear --salida r.pelca --ocultas 129" + xor_, 1,
         "pelca: Introduzca un número entero entre 1 y 128.\n"},
        {"--lote crear --salida r.pelca --aprendizaje 0,1" + xor_, 1, "pelca: Introduzca un número.\n"},
        {"--lote crear" + xor_, 2, "pelca: falta la opción --salida para crear\n"},
        {"--lote borrar", 2, "pelca: orden desconocida: borrar\n"},
        {"--lote entrenar r.pelca --detener-tras x", 2, "pelca: --detener-tras necesita"},
        {"--lote verificar r.pelca", 2, "pelca: faltan argumentos para verificar\n"},
        {"--lote entrenar no.pelca", 1, "pelca: No se ha podido abrir el documento \"no.pelca\""},
        {"--lote crear --salida r.pelca --entrenamiento mentira.bin --verificacion mentira.bin", 1,
         "pelca: El fichero \"mentira.bin\" tiene 4294967295 entradas por muestra y el máximo es 100000.\n"
         "pelca:  No se han podido dimensionar los datos. \n"},
        {"--lote crear --salida r.pelca --entrenamiento xor.txt --verificacion vacio.bin", 1,
         "pelca: El fichero \"vacio.bin\" no tiene muestras.\npelca:  No se han podido dimensionar los datos. \n"},
        {"--lote crear --salida r.pelca --entrenamiento tuberia.txt --verificacion xor.txt", 1,
         "pelca: No se puede leer \"tuberia.txt\": no es un fichero regular.\n"
         "pelca: No se ha podido abrir el fichero o fichero inexistente\n"},
    };
    for (const Caso& caso : casos) {
        const Salida s = Pelca(caso.argumentos);
        EXPECT_EQ(s.estado, caso.estado) << caso.argumentos;
        EXPECT_EQ(s.error.substr(0, caso.error.size()), caso.error) << caso.argumentos;
        EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("r.pelca"))) << caso.argumentos;
    }
    EXPECT_EQ(Pelca("--ayuda").estado, 0);
}

TEST_F(LotesPelca, DocumentosYFicherosQueFallan)
{
    ASSERT_EQ(Pelca("--lote crear --salida r.pelca --entrenamiento xor.txt --verificacion xor.txt --epocas 3").estado,
              0);
    const std::string documento = LeerFichero(carpeta.Ruta("r.pelca"));

    EscribirFichero(carpeta.Ruta("truncado.pelca"), documento.substr(0, documento.size() - 5));
    const Salida truncado = Pelca("--lote verificar truncado.pelca xor.txt");
    EXPECT_EQ(truncado.estado, 1);
    EXPECT_EQ(truncado.error.rfind("pelca: El fichero \"truncado.pelca\" no es un documento válido: ", 0), 0u);

    const Salida dimensiones = Pelca("--lote verificar r.pelca tres-salidas.txt");
    EXPECT_EQ(dimensiones.estado, 1);
    EXPECT_EQ(dimensiones.error, "pelca: Dimensiones Incorrectas del Fichero de Verificación\n");
    EXPECT_EQ(dimensiones.salida, "");

    // Un ".bin" que en realidad es texto: primero por qué no se pudo sondear.
    EscribirFichero(carpeta.Ruta("texto.bin"), LeerFichero(carpeta.Ruta("xor.txt")));
    const Salida texto = Pelca("--lote verificar r.pelca texto.bin");
    EXPECT_EQ(texto.estado, 1);
    EXPECT_EQ(texto.error, "pelca: El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.\n"
                           "pelca: Dimensiones Incorrectas del Fichero de Verificación\n");
    // Sin muestras, la misma regla que en los otros programas.
    EscribirFichero(carpeta.Ruta("vacio.bin"), BytesU32(2) + BytesU32(2) + BytesU32(0));
    const Salida vacio = Pelca("--lote verificar r.pelca vacio.bin");
    EXPECT_EQ(vacio.estado, 1);
    EXPECT_EQ(vacio.error, "pelca: El fichero \"vacio.bin\" no tiene muestras.\n"
                           "pelca: Dimensiones Incorrectas del Fichero de Verificación\n");

    const Salida sinEpocas = Pelca("--lote historial r.pelca --fichero-salida h.txt");
    EXPECT_EQ(sinEpocas.estado, 1);
    EXPECT_EQ(sinEpocas.error, "pelca: la red no tiene épocas entrenadas\n");

    const Salida carpetaInexistente = Pelca("--lote pesos r.pelca --fichero-salida no/p.txt");
    EXPECT_EQ(carpetaInexistente.estado, 1);
    EXPECT_EQ(carpetaInexistente.error.rfind("pelca: No se ha podido crear el fichero \"no/p.txt\"", 0), 0u);

    // El fichero de entrenamiento desaparece: el documento queda como estaba.
    std::filesystem::rename(carpeta.Ruta("xor.txt"), carpeta.Ruta("xor.bak"));
    const Salida sinDatos = Pelca("--lote entrenar r.pelca");
    EXPECT_EQ(sinDatos.estado, 1);
    EXPECT_EQ(sinDatos.error, "pelca: Error en apertura de fichero.\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("r.pelca")), documento);

    // Con otras dimensiones: mensaje claro y nada leído fuera de una muestra.
    EscribirFichero(carpeta.Ruta("xor.txt"), "0 0 0\n1 0\n");
    const Salida otras = Pelca("--lote entrenar r.pelca");
    EXPECT_EQ(otras.estado, 1);
    EXPECT_EQ(otras.error, "pelca: Las dimensiones del fichero \"xor.txt\" ya no son las de la red (2 entradas y 2 "
                           "salidas).\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("r.pelca")), documento);
}

// Un momento de 1.5 entrenaba 20 épocas sobre NaN, acababa con estado 0 y
// el documento guardado no se podía volver a abrir: ahora no se abre y no se
// toca. Unos pesos enormes pero finitos sí se abren y divergen: la orden para
// como con Detener, con su mensaje y estado 0 (como vetra), y guarda la red
// de la última época finita, que se vuelve a abrir.
TEST_F(LotesPelca, FactoresFueraDeRangoYRedesQueDivergen)
{
    ASSERT_EQ(Pelca("--lote crear --salida r.pelca --entrenamiento xor.txt --verificacion xor.txt --ocultas 3 "
                    "--epocas 20")
                  .estado,
              0);
    const std::string documento = LeerFichero(carpeta.Ruta("r.pelca"));

    const std::string momento = std::string(documento).replace(4, 8, BytesDouble(1.5));
    EscribirFichero(carpeta.Ruta("momento.pelca"), momento);
    const Salida rechazo = Pelca("--lote entrenar momento.pelca");
    EXPECT_EQ(rechazo.estado, 1);
    EXPECT_EQ(rechazo.error, "pelca: El fichero \"momento.pelca\" no es un documento válido: el factor de momento "
                             "es 1.5 y tiene que estar entre 0 y 1.\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("momento.pelca")), momento);

    // Desde el final: tres historias de 20 épocas, los incrementos de salida
    // (2 × 4) y de la capa oculta (3 × 3), los pesos de salida y los ocultos.
    const std::size_t historias = 3 * (4 + 20 * 8), salida = 8 + 2 * 4 * 8, oculta = 8 + 3 * 3 * 8;
    const std::size_t incrementosOculta = documento.size() - historias - salida - oculta;
    std::string enorme = documento;
    for (std::size_t inicio : {incrementosOculta, incrementosOculta - salida - oculta})
        for (std::size_t i = 0; i < 9; ++i)
            enorme.replace(inicio + 8 + i * 8, 8, BytesDouble(1e308));
    EscribirFichero(carpeta.Ruta("enorme.pelca"), enorme);
    const Salida diverge = Pelca("--lote entrenar enorme.pelca");
    EXPECT_EQ(diverge.estado, 0);
    EXPECT_EQ(diverge.error, "pelca: El entrenamiento diverge en la época 1: los pesos o los errores dejan de ser "
                             "números finitos. La red queda como tras la época 0; pruebe con un factor de "
                             "aprendizaje menor.\n");
    EXPECT_EQ(diverge.salida.rfind("ESTADO: Entrenamiento Detenido\nEPOCA: 0 / 20\n", 0), 0u) << diverge.salida;
    EXPECT_EQ(Pelca("--lote verificar enorme.pelca xor.txt").estado, 0);
}

// verificar --matriz y --matriz-csv con la red de clases sabidas, guardada
// como la guarda el programa: las líneas de siempre y después la matriz; el
// CSV con sus cuentas.
class LotesPelcaRedAMano : public PruebaPelca {
protected:
    ResultadoProceso Pelca(const std::vector<std::string>& argumentos)
    {
        std::vector<std::string> todos{"verificar", "tres.pelca", carpeta.Ruta("tres.txt")};
        todos.insert(todos.end(), argumentos.begin(), argumentos.end());
        return EjecutarProceso(PELCA_BINARIO, todos, {carpeta.Base()});
    }
};

TEST_F(LotesPelcaRedAMano, VerificarConMatrizDeConfusion)
{
    auto red = RedTresClases();
    ASSERT_NE(red, nullptr);
    CArchivo ar;
    red->Serialize(ar);
    EscribirFichero(carpeta.Ruta("tres.pelca"), std::string(ar.Bytes().begin(), ar.Bytes().end()));

    const ResultadoProceso sola = Pelca({});
    ASSERT_EQ(sola.estado, 0) << sola.errores;
    EXPECT_NE(sola.salida.find("\nTasa Aciertos: 60.0000 %\n"), std::string::npos) << sola.salida;
    const ResultadoProceso r = Pelca({"--matriz", "--matriz-csv", "m.csv"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(r.salida, sola.salida +
                            "Matriz de confusión: 5 muestras, 3 clases (filas: clase deseada; columnas: clase obtenida)\n"
                            "clase  0  1  2\n"
                            "    0  1  0  0\n"
                            "    1  0  1  1\n"
                            "    2  1  0  1\n"
                            "clase  exhaustividad  precisión\n"
                            "    0        100.00%     50.00%\n"
                            "    1         50.00%    100.00%\n"
                            "    2         50.00%     50.00%\n"
                            "Tasa Aciertos: 60.0000 %\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("m.csv")), "clase,0,1,2\n0,1,0,0\n1,0,1,1\n2,1,0,1\n");
}

} // namespace

} // namespace redes::pelca

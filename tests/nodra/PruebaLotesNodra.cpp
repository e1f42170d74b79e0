// El programa nodra en modo por lotes, ejecutado de verdad en una carpeta
// temporal: cada orden, sus mensajes en la salida de error y sus estados de
// salida, y que una orden rechazada deja los documentos como estaban.

#include "SoporteNodra.h"
#include "plataforma/CArchivo.h"
#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

namespace redes::nodra {

namespace {

struct Resultado {
    int estado;
    std::string salida;
    std::string error;
};

class LotesNodra : public ::testing::Test {
protected:
    // Ejecuta "nodra --lote ARGUMENTOS" en la carpeta temporal.
    Resultado Nodra(const std::string& argumentos)
    {
        const std::string orden = "cd '" + carpeta.Base().string() + "' && '" NODRA_PROGRAMA "' --lote " +
                                  argumentos + " > salida.txt 2> error.txt";
        const int estado = std::system(orden.c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Leer("salida.txt"), Leer("error.txt")};
    }
    std::string Leer(const std::string& nombre) { return LeerFichero(carpeta.Ruta(nombre)); }

    // Mapa por omisión (5 × 8, 60 épocas) con verificación sobre iris.
    void CrearMapaIris(const std::string& nombre, const std::string& extra = "")
    {
        const Resultado r = Nodra("crear --salida " + nombre + " --datos " + iris + " --verificacion " +
                                  irisVerificacion + " " + extra);
        ASSERT_EQ(r.estado, 0) << r.error;
    }

    CarpetaTemporal carpeta;
    const std::string iris = DatoCompartido("iris-entrenamiento.txt");
    const std::string irisVerificacion = DatoCompartido("iris-verificacion.txt");
};

TEST_F(LotesNodra, DetenerYReanudarDaElMismoMapaQueSeguido)
{
    CrearMapaIris("a.nodra");
    std::filesystem::copy_file(carpeta.Ruta("a.nodra"), carpeta.Ruta("b.nodra"));

    ASSERT_EQ(Nodra("entrenar a.nodra").estado, 0);
    const Resultado parada = Nodra("entrenar b.nodra --detener-tras 7 --salida c.nodra");
    ASSERT_EQ(parada.estado, 0) << parada.error;
    EXPECT_NE(parada.salida.find("Época: 7 de 60\nEstado: Entrenamiento Detenido\n"), std::string::npos);
    EXPECT_NE(parada.error.find("época 7/60"), std::string::npos);
    const Resultado reanudada = Nodra("entrenar c.nodra");
    ASSERT_EQ(reanudada.estado, 0) << reanudada.error;
    EXPECT_NE(reanudada.salida.find("Estado: Entrenamiento Finalizado\n"), std::string::npos);
    EXPECT_EQ(Leer("c.nodra"), Leer("a.nodra"));
    EXPECT_NE(Leer("b.nodra"), Leer("c.nodra")); // --salida dejó b.nodra sin entrenar

    // Un bloque por ejecución en HNODRA.txt: la reanudada empieza en la época 7.
    const std::string historial = Leer("HNODRA.txt");
    EXPECT_NE(historial.find("  N\xBA de \xC9poca Inicial: 7,\r\n"), std::string::npos);
    EXPECT_NE(historial.find("\t60 \t "), std::string::npos);
}

TEST_F(LotesNodra, MapaFinalizadoContinuarReiniciarYRechazos)
{
    CrearMapaIris("m.nodra", "--epocas 3");
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);
    const std::string finalizado = Leer("m.nodra");

    struct Caso {
        std::string argumentos;
        std::string error;
    };
    const Caso rechazos[] = {
        {"entrenar m.nodra", "nodra: el mapa ya ha alcanzado su límite de épocas\n"},
        {"entrenar m.nodra --continuar 3",
         "nodra: El número límite de épocas debe ser mayor que la época actual.\n"},
        {"entrenar m.nodra --reiniciar 0", "nodra: El número de épocas no es válido.\n"},
        {"entrenar m.nodra --continuar x", "nodra: Introduzca un número entero positivo.\n"},
    };
    for (const Caso& caso : rechazos) {
        const Resultado r = Nodra(caso.argumentos);
        EXPECT_EQ(r.estado, 1) << caso.argumentos;
        EXPECT_EQ(r.error, caso.error);
        EXPECT_EQ(Leer("m.nodra"), finalizado);
    }

    Resultado r = Nodra("entrenar m.nodra --continuar 5");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_NE(r.salida.find("Época: 5 de 5\n"), std::string::npos);
    r = Nodra("entrenar m.nodra --reiniciar 4 --detener-tras 2");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_NE(r.salida.find("Época: 2 de 4\n"), std::string::npos);
    // En un mapa sin acabar las opciones no cuentan, como en el programa de ventanas.
    ASSERT_EQ(Nodra("crear --salida n.nodra --datos " + iris + " --etiquetado --epocas 4").estado, 0);
    r = Nodra("entrenar n.nodra --reiniciar 9");
    EXPECT_NE(r.salida.find("Época: 4 de 4\n"), std::string::npos);
}

TEST_F(LotesNodra, EtiquetarVerificarFiltrarYExportar)
{
    ASSERT_EQ(Nodra("crear --salida m.nodra --datos " + iris + " --etiquetado --epocas 10").estado, 0);
    EXPECT_EQ(Nodra("verificar m.nodra " + iris).estado, 1); // aún sin entrenar
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);

    Resultado r = Nodra("verificar m.nodra " + irisVerificacion);
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string cabecera = "Fichero de Entrenamiento: " + iris + "\nFichero de Verificación: " +
                                 irisVerificacion + "\nFichero de Etiquetado: " + iris + "\nNº de Muestras: 50\nAciertos: ";
    EXPECT_EQ(r.salida.substr(0, cabecera.size()), cabecera);
    EXPECT_EQ(r.salida.back(), '\n');

    const std::string antes = Leer("m.nodra");
    r = Nodra("etiquetar m.nodra --por-neuronas " + irisVerificacion + " --salida e.nodra");
    ASSERT_EQ(r.estado, 0) << r.error;
    EXPECT_EQ(Leer("m.nodra"), antes);
    EXPECT_NE(Leer("e.nodra"), antes);
    r = Nodra("verificar e.nodra " + irisVerificacion);
    EXPECT_NE(r.salida.find("Fichero de Etiquetado: " + irisVerificacion + "\n"), std::string::npos);

    ASSERT_EQ(Nodra("filtrar m.nodra --identidad " + irisVerificacion + " --fichero-salida f.txt").estado, 0);
    ASSERT_EQ(Nodra("filtrar m.nodra --potencia 3 " + irisVerificacion + " --fichero-salida f.bin").estado, 0);
    EXPECT_EQ(Leer("f.txt").rfind("/* Salidas filtradas y salidas deseadas */ \r\n", 0), 0u);
    EXPECT_NE(Leer("f.txt").find("/* Pares 50 {"), std::string::npos);
    EXPECT_EQ(Leer("f.bin").size(), 12u + 50u * (40u + 3u) * 8u);

    ASSERT_EQ(Nodra("pesos m.nodra --fichero-salida p.ie3").estado, 0);
    EXPECT_EQ(Leer("p.ie3").size(), 40u * 5u * 4u);
    ASSERT_EQ(Nodra("pesos m.nodra --fichero-salida p.txt").estado, 0);
    const std::string pesos = Leer("p.txt");
    EXPECT_EQ(std::count(pesos.begin(), pesos.end(), '\n'), 40);

    // Sin verificación no hay historial que exportar.
    r = Nodra("historial m.nodra --fichero-salida h.txt");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.error, "nodra: el mapa no tiene historial: no se ha entrenado con verificación\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("h.txt")));
}

TEST_F(LotesNodra, HistorialDeUnMapaConVerificacion)
{
    CrearMapaIris("m.nodra", "--epocas 3");
    ASSERT_EQ(Nodra("entrenar m.nodra").estado, 0);
    ASSERT_EQ(Nodra("historial m.nodra --fichero-salida h.txt").estado, 0);
    const std::string historial = Leer("h.txt");
    EXPECT_EQ(std::count(historial.begin(), historial.end(), '\n'), 3);
    EXPECT_EQ(historial.rfind("0\t", 0), 0u);
    EXPECT_NE(historial.find(",000000\r\n2\t"), std::string::npos);
}

TEST_F(LotesNodra, ErroresConSuMensajeYSuEstado)
{
    const std::string dosEntradas = carpeta.Ruta("dos.txt");
    EscribirFichero(dosEntradas, "1 2\n1 0 0\n");
    CrearMapaIris("m.nodra", "--epocas 2");
    const std::string bytes = Leer("m.nodra");
    EscribirFichero(carpeta.Ruta("cortado.nodra"), bytes.substr(0, bytes.size() - 5));
    // Doce bytes que anuncian 2³² − 1 entradas, un binario sin muestras, una
    // FIFO y un ".bin" que es texto: el motivo va antes del mensaje de la orden.
    EscribirFichero(carpeta.Ruta("mentira.bin"), BytesU32(0xFFFFFFFFu) + BytesU32(0) + BytesU32(0));
    EscribirFichero(carpeta.Ruta("vacio.bin"), BytesU32(4) + BytesU32(0) + BytesU32(0));
    EscribirFichero(carpeta.Ruta("texto.bin"), LeerFichero(irisVerificacion));
    ASSERT_EQ(::mkfifo(carpeta.Ruta("tuberia.txt").c_str(), 0600), 0);

    struct Caso {
        std::string argumentos;
        int estado;
        std::string error; // comienzo de la salida de error
    };
    const Caso casos[] = {
        {"crear --salida x.nodra --datos no-existe.txt", 1,
         "nodra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"crear --salida x.nodra --datos " + iris + " --verificacion " + dosEntradas, 1,
         "nodra:  Dimensiones incorrectas. \n"},
        {"crear --salida x.nodra --datos " + iris + " --filas 0", 1,
         "nodra: Introduzca un número entero entre 1 y 200.\n"},
        {"crear --salida x.nodra --datos " + iris, 1, "nodra: Error: El fichero sólo tiene que tener entradas\n"},
        {"entrenar cortado.nodra", 1, "nodra: El fichero \"cortado.nodra\" no es un documento válido: "},
        {"entrenar no-existe.nodra", 1, "nodra: No se ha podido abrir el documento \"no-existe.nodra\""},
        {"etiquetar m.nodra --global " + dosEntradas, 1, "nodra: Dimensiones incorrectas \n"},
        {"verificar m.nodra " + dosEntradas, 1, "nodra: el mapa no está entrenado y etiquetado"},
        {"filtrar m.nodra --potencia 0 " + iris + " --fichero-salida f.txt", 1,
         "nodra: Introduzca un número entero entre 1 y 100.\n"},
        {"filtrar m.nodra --identidad " + dosEntradas + " --fichero-salida f.txt", 1,
         "nodra: Dimensiones incorrectas.\n"},
        {"pesos m.nodra --fichero-salida no-existe/p.txt", 1, "nodra: No se ha podido escribir el fichero"},
        {"crear --salida x.nodra --datos mentira.bin", 1,
         "nodra: El fichero \"mentira.bin\" tiene 4294967295 entradas por muestra y el máximo es 100000.\n"
         "nodra: Error en apertura del fichero de datos.\n"},
        {"crear --salida x.nodra --datos vacio.bin", 1,
         "nodra: El fichero \"vacio.bin\" no tiene muestras.\nnodra: Error en apertura del fichero de datos.\n"},
        {"crear --salida x.nodra --datos tuberia.txt", 1,
         "nodra: No se puede leer \"tuberia.txt\": no es un fichero regular.\n"
         "nodra: No se ha podido abrir el fichero o fichero inexistente\n"},
        {"filtrar m.nodra --identidad texto.bin --fichero-salida f.txt", 1,
         "nodra: El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.\n"
         "nodra: Error en apertura del fichero\n"},
        {"borrar m.nodra", 2, "nodra: orden desconocida: borrar\n\nUso: nodra --lote"},
        {"crear --datos " + iris, 2, "nodra: falta la opción --salida para crear\n\nUso:"},
        {"entrenar m.nodra --continuar 3 --reiniciar 3", 2, "nodra: entrenar admite --continuar o --reiniciar"},
        {"etiquetar m.nodra " + iris, 2, "nodra: etiquetar necesita --global o --por-neuronas"},
        {"pesos m.nodra --filas 3", 2, "nodra: opción desconocida para pesos: --filas\n"},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Nodra(caso.argumentos);
        EXPECT_EQ(r.estado, caso.estado) << caso.argumentos << "\n" << r.error;
        EXPECT_EQ(r.error.substr(0, caso.error.size()), caso.error) << caso.argumentos;
        EXPECT_EQ(Leer("m.nodra"), bytes) << caso.argumentos;
    }
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("x.nodra")));
    EXPECT_FALSE(std::filesystem::exists(carpeta.Ruta("f.txt")));
}

TEST_F(LotesNodra, SigtermDetieneTrasLaEpocaYGuarda)
{
    // Iris repetido: una ejecución larga que la señal corta a medias.
    std::string largo;
    for (int i = 0; i < 50; ++i)
        largo += LeerFichero(iris);
    EscribirFichero(carpeta.Ruta("largo.txt"), largo);
    ASSERT_EQ(Nodra("crear --salida m.nodra --datos largo.txt --etiquetado --epocas 400").estado, 0);
    const std::string orden = "cd '" + carpeta.Base().string() + "' && ('" NODRA_PROGRAMA
                              "' --lote entrenar m.nodra > salida.txt 2> error.txt & p=$!; "
                              "until grep -q 'época' error.txt; do sleep 0.01; done; kill -TERM $p; wait $p)";
    const int estado = std::system(orden.c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 143);
    const std::string salida = Leer("salida.txt");
    EXPECT_NE(salida.find("Estado: Entrenamiento Detenido\n"), std::string::npos);
    unsigned epoca = 0;
    ASSERT_EQ(std::sscanf(salida.c_str(), "Época: %u de 400", &epoca), 1) << salida;
    EXPECT_LT(epoca, 400u);
    // Guardado tras la época en curso: se reanuda desde ahí.
    const Resultado r = Nodra("entrenar m.nodra --detener-tras 1");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida.rfind("Época: " + std::to_string(epoca + 1) + " de 400\n", 0), 0u) << r.salida;
}

TEST_F(LotesNodra, AyudaYLoteSinOrden)
{
    Resultado r = Nodra("--help");
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.salida.rfind("Uso: nodra --lote ORDEN", 0), 0u);
    // Sin "--lote" arranca el programa de ventanas; "--lote" solo es un uso incorrecto.
    const std::string orden = "cd '" + carpeta.Base().string() + "' && '" NODRA_PROGRAMA "' --lote 2> error.txt";
    const int estado = std::system(orden.c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 2);
    EXPECT_EQ(Leer("error.txt").rfind("nodra: falta la orden", 0), 0u);
}

// verificar --matriz y --matriz-csv con el mapa de clases sabidas, guardado
// como lo guarda el programa: las líneas de siempre y después la matriz
// (errónea y libre en «sin etiqueta»); el CSV con sus cuentas.
class LotesNodraMapaAMano : public PruebaNodra {
protected:
    ResultadoProceso Nodra(const std::vector<std::string>& argumentos)
    {
        std::vector<std::string> todos{"verificar", "tres.nodra", carpeta.Ruta("tres.txt")};
        todos.insert(todos.end(), argumentos.begin(), argumentos.end());
        return EjecutarProceso(NODRA_PROGRAMA, todos, {carpeta.Base()});
    }
};

TEST_F(LotesNodraMapaAMano, VerificarConMatrizDeConfusion)
{
    auto doc = MapaTresClases();
    ASSERT_NE(doc, nullptr);
    CArchivo ar;
    doc->Serialize(ar);
    EscribirFichero(carpeta.Ruta("tres.nodra"), std::string(ar.Bytes().begin(), ar.Bytes().end()));

    const ResultadoProceso sola = Nodra({});
    ASSERT_EQ(sola.estado, 0) << sola.errores;
    EXPECT_NE(sola.salida.find("\nAciertos: 42.857143%\n"), std::string::npos) << sola.salida;
    const ResultadoProceso r = Nodra({"--matriz-csv", "m.csv", "--matriz"});
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(r.salida, sola.salida +
                            "Matriz de confusión: 7 muestras, 3 clases (filas: clase deseada; columnas: clase obtenida)\n"
                            "clase  0  1  2  sin etiqueta\n"
                            "    0  1  1  0             1\n"
                            "    1  1  2  0             1\n"
                            "    2  0  0  0             0\n"
                            "clase  exhaustividad  precisión\n"
                            "    0         33.33%     50.00%\n"
                            "    1         50.00%     66.67%\n"
                            "    2              —          —\n"
                            "Aciertos: 42.857143%\n");
    EXPECT_EQ(LeerFichero(carpeta.Ruta("m.csv")), "clase,0,1,2,sin etiqueta\n0,1,1,0,1\n1,1,2,0,1\n2,0,0,0,0\n");
}

} // namespace

} // namespace redes::nodra

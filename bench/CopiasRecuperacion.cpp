// Lo que cuestan al entrenamiento las copias de recuperación: un mapa de
// nodra entrenado sin copias y con una copia en cada época (intervalo 0),
// alternando las ejecuciones. Todo se escribe en una carpeta temporal, la
// actual mientras dura: el trabajador añade HNODRA.txt a la carpeta actual.
//
//   bench_copias DATOS FILAS COLUMNAS EPOCAS REPETICIONES
//
// Escribe los milisegundos por época de cada ejecución y sus medianas, lo que
// tarda el trabajador en componer el documento en memoria (lo único que hace
// con cada copia: el hilo de las copias la escribe; la primera en memoria
// nueva y las demás en la de la anterior) y lo que eso supone con
// el intervalo por omisión, en el que se hace una copia cada cinco minutos y
// no una por época. La diferencia entre las medianas de las ejecuciones
// incluye además lo que el hilo de las copias quita a los de cálculo.

#include "Medidas.h"

#include "nodra/CNodraDoc.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/BucleMensajes.h"
#include "plataforma/CArchivo.h"
#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"
#include "shell/CopiasRecuperacion.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace redes;
using namespace redes::nodra;

namespace {

using Reloj = std::chrono::steady_clock;

// Milisegundos por época de una ejecución entera desde el mapa inicial.
double Entrenar(const std::vector<std::uint8_t>& inicial, CCopiasRecuperacion* copias, std::uint32_t epocas)
{
    CNodraDoc mapa;
    CArchivo carga(inicial);
    mapa.Serialize(carga);
    mapa.FijarDestinoCopias(copias);
    BucleMensajes& bucle = BucleMensajes::Instancia();
    const Reloj::time_point inicio = Reloj::now();
    mapa.OnEntrenar();
    while (mapa.TrabajadorActivo()) {
        bucle.EsperarPendientes(std::chrono::milliseconds(20));
        bucle.ProcesarPendientes();
    }
    mapa.OnDetener();
    const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count() / epocas;
    if (copias != nullptr)
        copias->EsperarEscrituras();
    mapa.FijarDestinoCopias(nullptr);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("uso: bench_copias DATOS FILAS COLUMNAS EPOCAS REPETICIONES\n", stderr);
        return 2;
    }
    InterfazGuionada interfaz("bench_copias", true);
    const CSesion sesion(interfaz);
    const std::string datos = std::filesystem::absolute(argv[1]).string();
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("bench_copias-" + std::to_string(::getpid()));
    std::filesystem::create_directory(carpeta);
    std::filesystem::current_path(carpeta);
    // Se borra al salir, después de todo lo que escribe en ella.
    struct BorrarAlSalir {
        std::filesystem::path carpeta;
        ~BorrarAlSalir()
        {
            std::error_code error;
            std::filesystem::current_path(carpeta.parent_path(), error);
            std::filesystem::remove_all(carpeta, error);
        }
    } borrar{carpeta};
    const std::uint32_t epocas = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    const int repeticiones = std::atoi(argv[5]);

    std::vector<std::uint8_t> inicial;
    {
        CNodraDoc mapa;
        // Los ficheros de datos llevan su clase: el mapa se etiqueta con ella.
        interfaz.EncolarDialogo(ResponderCampos(
            {{IDC_FICHERO_DATOS, datos}, {IDC_FILAS, argv[2]}, {IDC_COLUMNAS, argv[3]}, {IDC_MAX_EPOCAS, argv[4]}},
            {{IDC_CON_ETIQUETADO, 1}}));
        if (!mapa.OnNewDocument())
            return 1;
        CArchivo ar;
        mapa.Serialize(ar);
        inicial = ar.Bytes();
    }
    CCopiasRecuperacion copias((carpeta / "copias").string(), "nodra", std::chrono::seconds(0));
    if (!copias.Activas()) {
        std::fprintf(stderr, "bench_copias: no se puede escribir en %s\n", carpeta.c_str());
        return 1;
    }

    std::vector<double> sin, con;
    for (int r = 0; r < repeticiones; ++r) {
        sin.push_back(Entrenar(inicial, nullptr, epocas));
        con.push_back(Entrenar(inicial, &copias, epocas));
        std::printf("ejecución %d: %.2f ms/época sin copias, %.2f con una copia en cada época\n", r + 1, sin.back(),
                    con.back());
    }
    const double msSin = Mediana(sin);
    const double msCon = Mediana(con);
    // Componer la copia: lo mismo que hace el trabajador en la frontera de la
    // época, en la memoria de la copia anterior (en memoria nueva, la primera).
    std::vector<double> componer;
    double primera = 0.0;
    {
        CNodraDoc mapa;
        CArchivo carga(inicial);
        mapa.Serialize(carga);
        std::vector<std::uint8_t> memoria;
        for (int r = 0; r < 21; ++r) {
            const Reloj::time_point inicio = Reloj::now();
            CArchivo ar = CArchivo::ParaGuardarEn(std::move(memoria));
            mapa.Serialize(ar);
            memoria = ar.SoltarBytes();
            const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
            if (r == 0)
                primera = ms;
            else
                componer.push_back(ms);
        }
    }
    const double porCopia = Mediana(componer);
    const double intervalo = std::chrono::duration<double, std::milli>(kIntervaloRecuperacion).count();
    std::printf("documento de %.1f MB; medianas: %.2f ms/época sin copias, %.2f con una por época\n",
                static_cast<double>(inicial.size()) / 1e6, msSin, msCon);
    std::printf("la primera copia, en memoria nueva, %.2f ms\n", primera);
    std::printf("el trabajador compone cada copia en %.2f ms (%.2f %% de una época); con una cada %.0f min, el "
                "%.5f %% del tiempo de entrenamiento\n",
                porCopia, 100 * porCopia / msSin, intervalo / 60000, 100 * porCopia / intervalo);
    return 0;
}

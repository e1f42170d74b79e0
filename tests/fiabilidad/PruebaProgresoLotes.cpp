// El progreso de "entrenar" de los tres programas reales cuando la salida de
// error no es un terminal: una línea por época, todas y en orden, cada una
// con sus propias cifras, las mismas que el registro de entrenamiento
// escribe para esa época, aunque las épocas corran más que los refrescos.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace redes {

namespace {

struct Cifras {
    std::string primera;  // se compara tal cual
    double segunda = 0.0; // se compara con la tolerancia del programa
};

// Época → cifras de cada línea del texto que casa con la forma dada (época,
// primera cifra, segunda cifra); desplazamiento se suma a la época leída.
std::vector<std::pair<int, Cifras>> Lineas(const std::string& texto, const std::string& forma, int desplazamiento)
{
    std::vector<std::pair<int, Cifras>> lineas;
    const std::regex expresion(forma);
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), expresion); it != std::sregex_iterator(); ++it)
        lineas.push_back({std::stoi((*it)[1]) + desplazamiento, {(*it)[2], std::stod((*it)[3])}});
    return lineas;
}

TEST(ProgresoLotes, CadaEpocaConLasCifrasDelRegistro)
{
    // Épocas de microsegundos: corren mucho más que los refrescos.
    constexpr int kEpocas = 400;
    const std::string epocas = std::to_string(kEpocas);
    struct Caso {
        const char* programa;
        std::vector<std::string> crear;
        std::string registro;
        std::string progreso;    // (época) (cifra) (cifra)
        std::string lineaRegistro;
        int desplazamiento;      // el registro de pelca cuenta desde 0
        double tolerancia;
    };
    const Caso casos[] = {
        {PROGRAMA_NODRA,
         {"--datos", "xor.txt", "--verificacion", "xor.txt", "--filas", "2", "--columnas", "2", "--epocas", epocas},
         "HNODRA.txt",
         R"(época ([0-9]+)/400  radio ([0-9]+)  aciertos ([0-9.]+)%\n)",
         // El radio va detrás en el registro: se lee por delante.
         R"(\t *([0-9]+) \t (?=[ 0-9.]+% \t ([0-9]+) \r\n) *([0-9.]+)%)", 0, 0.005},
        {PROGRAMA_VETRA,
         {"--entrenamiento", "xor.txt", "--verificacion", "xor.txt", "--ocultas", "2", "--epocas", epocas},
         "HVETRA.txt", R"(época ([0-9]+)/400  error máximo ([0-9.]+)  error total ([0-9.]+)  aciertos)",
         R"(\n([0-9]+)\t([0-9.]+)\t([0-9.]+)\t)", 0, 0.0},
        {PROGRAMA_PELCA,
         {"--entrenamiento", "xor.txt", "--verificacion", "xor.txt", "--ocultas", "2", "--error-maximo", "0",
          "--epocas", epocas},
         "HPELCA.TXT", R"(época ([0-9]+)/400  error máximo ([0-9.]+)  aciertos +([0-9.]+)%)",
         R"(\n +([0-9]+) \t ([0-9.]+) \t [0-9.]+ \t +([0-9.]+)%)", 1, 0.0},
    };
    for (const Caso& caso : casos) {
        CarpetaTemporal carpeta;
        EscribirFichero(carpeta.Ruta("xor.txt"), "0 0\n1 0\n1 0\n0 1\n0 1\n0 1\n1 1\n1 0\n");
        std::vector<std::string> crear = {"crear", "--salida", "red"};
        crear.insert(crear.end(), caso.crear.begin(), caso.crear.end());
        ASSERT_EQ(EjecutarProceso(caso.programa, crear, {carpeta.Base()}).estado, 0) << caso.programa;
        const ResultadoProceso r = EjecutarProceso(caso.programa, {"entrenar", "red"}, {carpeta.Base()});
        ASSERT_EQ(r.estado, 0) << caso.programa << "\n" << r.errores;

        const auto progreso = Lineas(r.errores, caso.progreso, 0);
        // Las cifras que el registro tiene de la misma época; cada línea
        // empieza tras un salto.
        std::string texto = LeerFichero(carpeta.Ruta(caso.registro));
        texto.insert(texto.begin(), '\n');
        const auto registro = Lineas(texto, caso.lineaRegistro, caso.desplazamiento);
        ASSERT_EQ(progreso.size(), std::size_t{kEpocas}) << caso.programa << "\n" << r.errores;
        ASSERT_EQ(registro.size(), std::size_t{kEpocas}) << caso.programa;
        for (int e = 1; e <= kEpocas; ++e) {
            const auto& [epoca, cifras] = progreso[e - 1];
            EXPECT_EQ(epoca, e) << caso.programa;
            EXPECT_EQ(registro[e - 1].first, e) << caso.programa;
            EXPECT_EQ(cifras.primera, registro[e - 1].second.primera) << caso.programa << " época " << e;
            EXPECT_LE(std::fabs(cifras.segunda - registro[e - 1].second.segunda), caso.tolerancia + 1e-9)
                << caso.programa << " época " << e;
        }
    }
}

// Si nadie lee sus salidas (el que las leía cerró la tubería), escribir el
// progreso no mata el proceso: la ejecución acaba y la red se guarda.
TEST(ProgresoLotes, SinNadieQueLeaLasSalidasLaRedSeGuarda)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> casos = {
        {PROGRAMA_NODRA, {"--datos", "xor.txt", "--filas", "2", "--columnas", "2"}},
        {PROGRAMA_VETRA, {"--entrenamiento", "xor.txt", "--verificacion", "xor.txt", "--ocultas", "2"}},
        {PROGRAMA_PELCA, {"--entrenamiento", "xor.txt", "--verificacion", "xor.txt", "--error-maximo", "0"}},
    };
    for (const auto& [programa, opciones] : casos) {
        CarpetaTemporal carpeta;
        EscribirFichero(carpeta.Ruta("xor.txt"), "0 0\n1 0\n1 0\n0 1\n0 1\n0 1\n1 1\n1 0\n");
        std::vector<std::string> crear = {"crear", "--salida", "red", "--epocas", "5"};
        crear.insert(crear.end(), opciones.begin(), opciones.end());
        ASSERT_EQ(EjecutarProceso(programa, crear, {carpeta.Base()}).estado, 0) << programa;
        const std::string nueva = LeerFichero(carpeta.Ruta("red"));
        OpcionesProceso sinLector{carpeta.Base()};
        sinLector.salidasCerradas = true;
        const ResultadoProceso r = EjecutarProceso(programa, {"entrenar", "red"}, sinLector);
        EXPECT_TRUE(r.terminado) << programa << " acabó por la señal " << r.estado;
        EXPECT_EQ(r.estado, 0) << programa;
        EXPECT_NE(LeerFichero(carpeta.Ruta("red")), nueva) << programa;
    }
}

} // namespace

} // namespace redes

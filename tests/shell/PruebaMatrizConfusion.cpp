// La matriz de confusión común: cuentas, sumas, exhaustividad y precisión
// (también sin definir), las matrices sin tabla, el texto de --matriz y el
// CSV byte a byte, y la matriz de vetra y pelca desde un conjunto de datos.

#include "common/CConjuntoDatos.h"
#include "plataforma/FormatoC.h"
#include "shell/MatrizConfusion.h"
#include "shell/TextoMatrizConfusion.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace redes {

namespace {

const LineaAciertos kAciertos{"Aciertos: ", [](std::uint64_t aciertos, std::uint64_t muestras) {
                                  return FormatoC("%7.6f%%", 100.0 * static_cast<double>(aciertos) /
                                                                 static_cast<double>(muestras));
                              }};

// Tres clases y la columna «sin etiqueta»; ninguna muestra de la clase 2 ni
// tomada por ella: su fila y su columna están vacías.
//            obtenida 0  1  2  sin etiqueta
//   deseada 0         1  1  0  1
//   deseada 1         1  2  0  1
CMatrizConfusion TresClasesSinEtiqueta()
{
    CMatrizConfusion matriz(3, true);
    const std::uint32_t anotadas[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 1}, {0, 3}, {1, 3}};
    for (const auto& [deseada, obtenida] : anotadas)
        matriz.Anotar(deseada, obtenida);
    return matriz;
}

TEST(MatrizConfusion, CuentasSumasYCifrasPorClase)
{
    const CMatrizConfusion matriz = TresClasesSinEtiqueta();
    ASSERT_TRUE(matriz.TieneTabla());
    EXPECT_EQ(matriz.MotivoSinTabla(), "");
    EXPECT_EQ(matriz.Columnas(), 4u);
    const std::uint64_t esperadas[3][4] = {{1, 1, 0, 1}, {1, 2, 0, 1}, {0, 0, 0, 0}};
    for (std::uint32_t f = 0; f < 3; ++f)
        for (std::uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(matriz.Cuenta(f, c), esperadas[f][c]) << f << ", " << c;
    EXPECT_EQ(matriz.Total(), 7u);
    EXPECT_EQ(matriz.Aciertos(), 3u);
    EXPECT_EQ(matriz.MayorCuenta(), 2u);

    struct PorClase {
        std::uint64_t fila, columna;
        std::optional<double> exhaustividad, precision;
    };
    // La fila cuenta también «sin etiqueta»; la columna, sólo las clases.
    const PorClase porClase[] = {{3, 2, 1.0 / 3, 0.5}, {4, 3, 0.5, 2.0 / 3}, {0, 0, std::nullopt, std::nullopt}};
    for (std::uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(matriz.SumaFila(c), porClase[c].fila) << c;
        EXPECT_EQ(matriz.SumaColumna(c), porClase[c].columna) << c;
        EXPECT_EQ(matriz.Exhaustividad(c), porClase[c].exhaustividad) << c;
        EXPECT_EQ(matriz.Precision(c), porClase[c].precision) << c;
    }
    EXPECT_EQ(matriz.TasaAciertos(), 3.0 / 7);
    EXPECT_EQ(CMatrizConfusion(2, false).TasaAciertos(), std::nullopt);

    CMatrizConfusion anotada = matriz;
    EXPECT_THROW(anotada.Anotar(3, 0), std::out_of_range);
    EXPECT_THROW(anotada.Anotar(0, 4), std::out_of_range);
    EXPECT_THROW(CMatrizConfusion(3, false).Anotar(0, 3), std::out_of_range); // sin columna «sin etiqueta»
    EXPECT_THROW((void)matriz.SumaColumna(3), std::out_of_range);
    EXPECT_EQ(anotada.Total(), 7u);
}

TEST(MatrizConfusion, TextoYCsvByteAByte)
{
    const CMatrizConfusion matriz = TresClasesSinEtiqueta();
    EXPECT_EQ(TextoMatrizConfusion(matriz, kAciertos),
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
    EXPECT_EQ(CsvMatrizConfusion(matriz), "clase,0,1,2,sin etiqueta\n0,1,1,0,1\n1,1,2,0,1\n2,0,0,0,0\n");

    // Once clases (dos cifras) y una cuenta de cuatro: las columnas se
    // ensanchan a lo que llevan; una muestra, en singular.
    CMatrizConfusion once(11, false);
    once.Anotar(10, 0);
    CMatrizConfusion grande(2, false);
    for (int i = 0; i < 1234; ++i)
        grande.Anotar(1, 1);
    grande.Anotar(0, 1);
    const std::string principio =
        "Matriz de confusión: 1 muestra, 11 clases (filas: clase deseada; columnas: clase obtenida)\n"
        "clase   0   1   2   3   4   5   6   7   8   9  10\n"
        "    0   0   0   0   0   0   0   0   0   0   0   0\n";
    EXPECT_EQ(TextoMatrizConfusion(once, kAciertos).substr(0, principio.size()), principio);
    EXPECT_EQ(TextoMatrizConfusion(grande, kAciertos),
              "Matriz de confusión: 1235 muestras, 2 clases (filas: clase deseada; columnas: clase obtenida)\n"
              "clase     0     1\n"
              "    0     0     1\n"
              "    1     0  1234\n"
              "clase  exhaustividad  precisión\n"
              "    0          0.00%          —\n"
              "    1        100.00%     99.92%\n"
              "Aciertos: 99.919028%\n");
    EXPECT_EQ(CsvMatrizConfusion(grande), "clase,0,1\n0,0,1\n1,0,1234\n");
}

TEST(MatrizConfusion, SinTablaConMenosDeDosClasesOConDemasiadas)
{
    const std::string pocas =
        "No hay clases que confundir: con menos de dos salidas deseadas todas las muestras son de la misma clase.";
    const struct {
        std::uint32_t clases;
        std::string motivo; // vacío: con tabla
    } casos[] = {
        {0, pocas},
        {1, pocas},
        {CMatrizConfusion::kMaximoClases, ""},
        {CMatrizConfusion::kMaximoClases + 1,
         "La matriz de confusión no se muestra: hay 1001 clases y el máximo es 1000."},
    };
    CarpetaTemporal carpeta;
    for (const auto& caso : casos) {
        CMatrizConfusion matriz(caso.clases, true);
        matriz.AnotarSinEtiqueta(0);
        EXPECT_EQ(matriz.TieneTabla(), caso.motivo.empty()) << caso.clases;
        EXPECT_EQ(matriz.MotivoSinTabla(), caso.motivo) << caso.clases;
        if (matriz.TieneTabla())
            continue;
        EXPECT_EQ(matriz.Total(), 0u);
        EXPECT_EQ(TextoMatrizConfusion(matriz, kAciertos), caso.motivo + "\n");
        EXPECT_EQ(CsvMatrizConfusion(matriz), "");
        std::string error;
        const std::string csv = carpeta.Ruta("m.csv");
        EXPECT_FALSE(EscribirCsvMatrizConfusion(csv, matriz, error));
        EXPECT_EQ(error, caso.motivo);
        EXPECT_FALSE(std::filesystem::exists(csv));
    }
    EXPECT_FALSE(CMatrizConfusion().TieneTabla());
    EXPECT_EQ(CMatrizConfusion().MotivoSinTabla(), pocas);
}

// Que un fallo deja el fichero anterior entero lo prueban los programas
// (tests/fiabilidad): aquí, que se escribe y que un fallo se explica.
TEST(MatrizConfusion, EscribeElCsvODiceQueNoPudo)
{
    CarpetaTemporal carpeta;
    const std::string csv = carpeta.Ruta("m.csv");
    std::string error;
    ASSERT_TRUE(EscribirCsvMatrizConfusion(csv, TresClasesSinEtiqueta(), error)) << error;
    EXPECT_EQ(LeerFichero(csv), "clase,0,1,2,sin etiqueta\n0,1,1,0,1\n1,1,2,0,1\n2,0,0,0,0\n");
    EXPECT_FALSE(EscribirCsvMatrizConfusion(carpeta.Ruta("no-existe/m.csv"), TresClasesSinEtiqueta(), error));
    EXPECT_EQ(error, "el fichero o la carpeta no existe");
}

TEST(MatrizConfusion, PorMayorSalidaDeseadaConEmpates)
{
    // Clase deseada: la mayor salida, el primer índice en un empate
    // ((0.2, 0.7, 0.7) es de la clase 1; (0, 0, 0), de la 0).
    CarpetaTemporal carpeta;
    const std::string datos = carpeta.Ruta("d.txt");
    EscribirFichero(datos, "0\n0.2 0.7 0.7\n0\n0 0 0\n0\n0 0 1\n0\n1 0 0\n");
    CConjuntoDatos conjunto(true, CConjuntoDatos::Variante::Supervisada);
    ASSERT_TRUE(conjunto.Leer(datos).valido);
    const std::uint32_t predichas[] = {1, 2, 2, 1};
    const CMatrizConfusion matriz = MatrizPorMayorSalida(conjunto, predichas);
    EXPECT_EQ(CsvMatrizConfusion(matriz), "clase,0,1,2\n0,0,1,1\n1,0,1,0\n2,0,0,1\n");

    // Una sola salida deseada: nada que confundir, y no se lee nada.
    EscribirFichero(datos, "0\n1\n1\n0\n");
    CConjuntoDatos unaSalida(true, CConjuntoDatos::Variante::Supervisada);
    ASSERT_TRUE(unaSalida.Leer(datos).valido);
    EXPECT_FALSE(MatrizPorMayorSalida(unaSalida, nullptr).TieneTabla());
}

} // namespace

} // namespace redes

// El historial en CSV: cabecera de cada programa, una fila por época
// publicada, números que se vuelven a leer igual con punto decimal aunque la
// configuración regional use coma, los no finitos, y la exportación con su
// diálogo, su escritura segura y su aviso.

#include "shell/HistorialCsv.h"
#include "shell/NumeroExacto.h"

#include "soporte/FicherosDiminutos.h"
#include "soporte/Soporte.h"
#include "tests/shell/DocumentoFicticio.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace redes {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

HistorialGraficas Historial(const std::vector<double>& errorMaximo, const std::vector<double>& errorTotal,
                            const std::vector<double>& aciertos, bool nodra)
{
    HistorialGraficas h;
    h.longitud = static_cast<std::uint32_t>(aciertos.size());
    h.curvas = {!nodra, errorMaximo.data(), errorTotal.data(), aciertos.data(), nodra, std::nullopt};
    return h;
}

TEST(HistorialCsv, CabeceraYUnaFilaPorEpoca)
{
    const std::vector<double> maximo = {0.1 + 0.2, 1e-7, std::nan(""), -0.0};
    const std::vector<double> total = {2.5, kInf, -kInf, 1e300};
    const std::vector<double> aciertos = {100.0 / 3.0, 50, 0, 290.0 / 3.0};
    EXPECT_EQ(TextoHistorialCsv(Historial(maximo, total, aciertos, false)),
              "epoca,error_maximo,error_total,aciertos\n"
              "1,0.30000000000000004,2.5,33.333333333333336\n"
              "2,1e-07,inf,50\n"
              "3,nan,-inf,0\n"
              "4,-0,1e+300,96.66666666666667\n");
    // nodra: sólo aciertos, guardados en tanto por uno y escritos en tanto por ciento.
    const std::vector<double> tasas = {0.5, 0.123, 1.0};
    EXPECT_EQ(TextoHistorialCsv(Historial({}, {}, tasas, true)), "epoca,aciertos\n1,50\n2,12.3\n3,100\n");
    // Sin épocas, sólo la cabecera, aunque el historial no tenga memoria.
    EXPECT_EQ(TextoHistorialCsv(Historial({}, {}, {}, false)), "epoca,error_maximo,error_total,aciertos\n");
}

TEST(HistorialCsv, CadaNumeroSeVuelveALeerIgualConPuntoDecimal)
{
    // LOCALES_PRUEBA trae es_ES.UTF-8 compilada para la prueba cuando el
    // sistema no la tiene instalada.
#ifdef LOCALES_PRUEBA
    setenv("LOCPATH", LOCALES_PRUEBA, 1);
#endif
    const std::string anterior = std::setlocale(LC_NUMERIC, nullptr);
    const bool conComa = std::setlocale(LC_NUMERIC, "es_ES.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    if (conComa) {
        char decimal[8];
        std::snprintf(decimal, sizeof decimal, "%.1f", 1.5);
        ASSERT_STREQ(decimal, "1,5") << "la configuración regional no usa coma";
    }

    const double valores[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 100, 1e-7, 123456789.125, 5e-324,
                              std::numeric_limits<double>::max(), -2.5e-300, 0.7, 96.66666666666667};
    for (const double valor : valores) {
        const std::string texto = TextoExacto(valor);
        EXPECT_EQ(texto.find(','), std::string::npos) << texto;
        // strtod lee con la configuración regional: vuelve a la "C" para leer.
        std::setlocale(LC_NUMERIC, "C");
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(texto.c_str(), nullptr)), std::bit_cast<std::uint64_t>(valor))
            << texto;
        if (conComa)
            std::setlocale(LC_NUMERIC, "es_ES.UTF-8");
    }
    const std::vector<double> maximo = {0.5}, total = {1.25}, aciertos = {97.5};
    EXPECT_EQ(TextoHistorialCsv(Historial(maximo, total, aciertos, false)),
              "epoca,error_maximo,error_total,aciertos\n1,0.5,1.25,97.5\n");
    std::setlocale(LC_NUMERIC, anterior.c_str());
    if (!conComa)
        GTEST_SKIP() << "no hay ninguna configuración regional con coma decimal";
}

class ExportacionCsv : public PruebaConInterfaz {
protected:
    DocumentoFicticio doc{kReglasPelca, 10};
};

TEST_F(ExportacionCsv, EscribeElHistorialPublicadoConSuDialogo)
{
    doc.FijarHistorial({0.5, 0.25}, {2, 1}, {50, 75});
    const std::string ruta = carpeta.Ruta("historial.csv");
    interfaz.EncolarFichero(ruta);
    ASSERT_TRUE(ExportarHistorialCsv(doc));
    EXPECT_EQ(LeerFichero(ruta), "epoca,error_maximo,error_total,aciertos\r\n1,0.5,2,50\r\n2,0.25,1,75\r\n");
    const PeticionFichero peticion = interfaz.PeticionesFichero().at(0);
    EXPECT_TRUE(peticion.bGuardar);
    EXPECT_EQ(peticion.extensionDefecto, "csv");
    EXPECT_EQ(peticion.titulo, "Exportar historial CSV");
    EXPECT_EQ(peticion.filtros.at(0).descripcion, "Ficheros CSV (*.csv)");
    EXPECT_EQ(peticion.filtros.at(0).patron, "*.csv");

    // Cancelar no escribe nada.
    interfaz.EncolarFichero(std::nullopt);
    EXPECT_FALSE(ExportarHistorialCsv(doc));
    EXPECT_TRUE(interfaz.Mensajes().empty());
}

TEST_F(ExportacionCsv, UnaEscrituraFallidaLoDiceYDejaElFicheroAnterior)
{
    doc.FijarHistorial({0.5}, {2}, {50});
    const std::string ruta = carpeta.Ruta("historial.csv");
    EscribirFichero(ruta, "anterior");
    interfaz.EncolarFichero(ruta);
    {
        FicherosDiminutos lleno;
        EXPECT_FALSE(ExportarHistorialCsv(doc));
    }
    EXPECT_EQ(LeerFichero(ruta), "anterior");
    ASSERT_EQ(interfaz.Mensajes().size(), 1u);
    EXPECT_EQ(interfaz.Mensajes()[0].rfind("No se ha podido escribir el fichero \"" + ruta + "\": ", 0), 0u)
        << interfaz.Mensajes()[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta.Base()), {}), 1) << "queda un temporal";
}

} // namespace

} // namespace redes

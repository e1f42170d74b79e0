/*
 * Splits both texts into lines and each line into fields, then pairs row i + 1 of the CSV with
 * line i of the export, which steps over the header. Counts are asserted before indexing, so a
 * missing row or field ends the check at once, whereas a differing value is noted and the
 * comparison goes on.
 */
#include "ComparacionCsv.h"

#include "plataforma/FormatoC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace redes {

namespace {

// Líneas sin su fin ("\n" o "\r\n").
std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> lineas;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        lineas.push_back(linea);
    }
    return lineas;
}

std::vector<std::string> Campos(const std::string& linea, char separador)
{
    std::vector<std::string> campos;
    std::istringstream entrada(linea);
    // An empty field in the middle is kept, but not one after a final separator: "1,2," gives two
    // fields, and the count check in the caller notices.
    for (std::string campo; std::getline(entrada, campo, separador);)
        campos.push_back(campo);
    return campos;
}

} // namespace

void ComprobarCsvComoExportacion(const std::string& csv, const std::string& exportacion,
                                 const std::vector<const char*>& formatos)
{
    const std::vector<std::string> filas = Lineas(csv);
    const std::vector<std::string> lineas = Lineas(exportacion);
    ASSERT_FALSE(filas.empty());
    ASSERT_EQ(filas.size() - 1, lineas.size()) << "una fila por época, tras la cabecera";
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const std::vector<std::string> valores = Campos(filas[i + 1], ',');
        const std::vector<std::string> esperados = Campos(lineas[i], '\t');
        ASSERT_EQ(valores.size(), formatos.size() + 1) << filas[i + 1];
        ASSERT_EQ(esperados.size(), formatos.size() + 1) << lineas[i];
        // Epochs in the CSV start at 1, so "1" must match "0" here.
        EXPECT_EQ(std::to_string(std::stoul(valores[0]) - 1), esperados[0]) << "época de la fila " << i + 1;
        for (std::size_t k = 0; k < formatos.size(); ++k) {
            const double valor = std::strtod(valores[k + 1].c_str(), nullptr);
            std::string texto = FormatoC(formatos[k], valor);
            // With "%.3f", a value of 0.5 is printed as "0.500" and compared as "0,500".
            std::replace(texto.begin(), texto.end(), '.', ',');
            if (std::isnan(valor))
                EXPECT_NE(esperados[k + 1].find("nan"), std::string::npos) << "fila " << i + 1 << " columna " << k + 1;
            else
                EXPECT_EQ(texto, esperados[k + 1]) << "fila " << i + 1 << " columna " << k + 1 << ": " << valores[k + 1];
        }
    }
}

} // namespace redes

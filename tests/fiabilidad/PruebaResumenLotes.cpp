// La orden «resumen» de los tres programas reales: una fila por documento
// con las cifras que dejó su entrenamiento (las mismas que escribió
// «entrenar»), la misma tabla en CSV, los documentos que no se pueden abrir
// dichos sin tapar a los demás, y un CSV que no se puede escribir.

#include "soporte/ProcesoLotes.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace redes {

namespace {

// Runs the real programs as child processes and checks that the table and CSV printed by "resumen"
// agree with what "entrenar" reported. Each Programa row holds the options, labels and expected
// texts of one program, so the same test bodies serve all three. The order matters: a document is
// created, then trained, then summarised, and the helpers cut the captured text into lines, cells
// and label/value pairs that can be compared.
struct Programa {
    const char* ruta;
    std::string nombre;
    std::vector<std::string> crear;    // opciones de «crear» sin --salida ni el factor
    std::string opcionFactor;          // la que cambia entre los dos documentos; vacía en nodra
    std::string estructura;
    std::string cabeceraCsv;
    // Etiquetas de lo que escribe «entrenar»: estado, error máximo, error total, aciertos.
    std::string estado, errorMaximo, errorTotal, aciertos;
};

const std::vector<Programa>& Programas()
{
    // Built once, on the first call, and handed out by reference. The "--epocas" value of 4 is
    // repeated as a literal in the test that reads the epoch columns, so both must change
    // together.
    static const std::vector<Programa> programas{
        {PROGRAMA_NODRA, "nodra", {"--datos", "iris.txt", "--verificacion", "iris.txt", "--epocas", "4"}, "",
         "4-5x8", "fichero,estructura,epocas,limite,estado,error_maximo,error_total,aciertos", "Estado", "", "",
         "Aciertos"},
        {PROGRAMA_VETRA, "vetra",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "10", "--epocas", "4"},
         "--aprendizaje", "4-10-3",
         "fichero,estructura,aprendizaje,epocas,limite,estado,error_maximo,error_total,aciertos", "ESTADO",
         "Error máximo", "Error total", "Aciertos"},
        {PROGRAMA_PELCA, "pelca",
         {"--entrenamiento", "iris.txt", "--verificacion", "iris.txt", "--ocultas", "10", "--error-maximo", "0",
          "--momento", "0.5", "--epocas", "4"},
         "--aprendizaje", "4-10-3",
         "fichero,estructura,aprendizaje,momento,epocas,limite,estado,error_maximo,error_total,aciertos", "ESTADO",
         "Error Máximo", "Error Total", "Aciertos"},
    };
    return programas;
}

std::vector<std::string> Lineas(const std::string& texto)
{
    std::vector<std::string> lineas;
    // Expects the last line to end in '\n' too; that final newline adds no empty line. "a\nb\n"
    // gives "a" and "b", and an empty text gives no lines.
    for (std::size_t inicio = 0, fin; inicio < texto.size(); inicio = fin + 1) {
        fin = texto.find('\n', inicio);
        lineas.push_back(texto.substr(inicio, fin - inicio));
    }
    return lineas;
}

// Las celdas de una línea de la tabla de texto: separadas por dos espacios o más.
std::vector<std::string> Celdas(const std::string& linea)
{
    // The -1 below asks the iterator for the pieces between matches, not the matches. Requiring
    // two spaces keeps cells with single spaces whole, such as "Sin entrenar" or "aciertos %".
    static const std::regex separador(" {2,}");
    return {std::sregex_token_iterator(linea.begin(), linea.end(), separador, -1), std::sregex_token_iterator()};
}

// "Etiqueta: valor" de la salida de «entrenar».
std::map<std::string, std::string> Campos(const std::string& salida)
{
    std::map<std::string, std::string> campos;
    // Splits at the first ": ", so a value may contain another one. Lines without it are skipped,
    // and a repeated label keeps its last value.
    for (const std::string& linea : Lineas(salida))
        if (const std::size_t dos = linea.find(": "); dos != std::string::npos)
            campos[linea.substr(0, dos)] = linea.substr(dos + 2);
    return campos;
}

double Numero(std::string texto)
{
    // "97.33%" becomes 97.33. A text with no number, such as the empty value of a missing label,
    // makes std::stod throw, which fails the test.
    if (!texto.empty() && texto.back() == '%')
        texto.pop_back();
    return std::stod(texto);
}

class ResumenLotes : public ::testing::Test {
protected:
    std::filesystem::path Trabajo(const Programa& programa)
    {
        // One subfolder per program, because all three use the same names for their data,
        // documents and CSV.
        const auto ruta = carpeta.Base() / programa.nombre;
        std::filesystem::create_directory(ruta);
        EscribirFichero((ruta / "iris.txt").string(), LeerFichero(DatoCompartido("iris.txt")));
        return ruta;
    }

    CarpetaTemporal carpeta;
};

TEST_F(ResumenLotes, UnaFilaPorDocumentoConLasCifrasDeEntrenar)
{
    // Un nombre con coma y comillas: el CSV lo cita.
    const std::string raro = "sin entrenar, \"b\"";
    for (const Programa& programa : Programas()) {
        const auto trabajo = Trabajo(programa);
        // The factor is ignored for a program without a factor option. Only the exit status is
        // returned, for the caller to assert.
        const auto crear = [&](const std::string& documento, const std::string& factor) {
            std::vector<std::string> argumentos{"crear", "--salida", documento};
            argumentos.insert(argumentos.end(), programa.crear.begin(), programa.crear.end());
            if (!programa.opcionFactor.empty())
                argumentos.insert(argumentos.end(), {programa.opcionFactor, factor});
            return EjecutarProceso(programa.ruta, argumentos, {trabajo}).estado;
        };
        ASSERT_EQ(crear("a", "0.25"), 0) << programa.nombre;
        ASSERT_EQ(crear(raro, "0.5"), 0) << programa.nombre;
        const ResultadoProceso entrenado = EjecutarProceso(programa.ruta, {"entrenar", "a"}, {trabajo});
        ASSERT_EQ(entrenado.estado, 0) << programa.nombre << "\n" << entrenado.errores;
        // Not const, because the lookups below use operator[], which inserts an empty value for an
        // absent label.
        std::map<std::string, std::string> cifras = Campos(entrenado.salida);

        // The document that does not exist sits between two good ones, so the row for the last one
        // proves that the summary carries on after the failure, even though the exit status is 1.
        const ResultadoProceso r =
            EjecutarProceso(programa.ruta, {"resumen", "a", "no-existe", raro, "--csv", "tabla.csv"}, {trabajo});
        EXPECT_EQ(r.estado, 1) << programa.nombre;
        EXPECT_NE(r.errores.find(programa.nombre + ": "), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find("no-existe"), std::string::npos) << r.errores;
        const std::vector<std::string> texto = Lineas(r.salida);
        // The header, "a" and the untrained document; "no-existe" adds no row.
        ASSERT_EQ(texto.size(), 3u) << programa.nombre << "\n" << r.salida;

        const std::vector<std::string> cabecera = Celdas(texto[0]);
        // Factor columns come after the structure and shift everything behind them. With pelca's
        // two factors there are 10 columns, and the epochs move from index 2 to 4, the state from
        // 4 to 6 and the hits from 7 to 9.
        const std::size_t factores = programa.opcionFactor.empty() ? 0 : programa.nombre == "pelca" ? 2 : 1;
        ASSERT_EQ(cabecera.size(), 8 + factores) << texto[0];
        EXPECT_EQ(cabecera.front(), "fichero");
        EXPECT_EQ(cabecera.back(), "aciertos %");

        const std::vector<std::string> a = Celdas(texto[1]);
        // Must stop the test on a mismatch, since the cells are then read by index.
        ASSERT_EQ(a.size(), cabecera.size()) << texto[1];
        EXPECT_EQ(a[0], "a");
        EXPECT_EQ(a[1], programa.estructura);
        if (factores > 0) {
            EXPECT_EQ(a[2], "0.25");
        }
        if (factores > 1) {
            // This is the fixed "--momento" in the program's own options, not the factor passed to
            // the lambda.
            EXPECT_EQ(a[3], "0.5");
        }
        // Epochs trained, then the limit; they match because "a" was trained up to its limit.
        EXPECT_EQ(a[2 + factores], "4") << programa.nombre;
        EXPECT_EQ(a[3 + factores], "4") << programa.nombre;
        // El de «entrenar», sin el relleno de la vista.
        const std::string estado = cifras[programa.estado];
        // If the label were missing, the search would return npos and substr would throw, so the
        // test cannot pass by comparing two empty texts.
        EXPECT_EQ(a[4 + factores], estado.substr(estado.find_first_not_of(' '))) << programa.nombre;
        const auto comoEntrenar = [&](std::size_t celda, const std::string& etiqueta) {
            if (etiqueta.empty()) {
                EXPECT_EQ(a[celda], "—") << programa.nombre << " columna " << cabecera[celda];
            } else {
                // Compared as numbers, so a percent sign or a different count of decimals does not
                // matter as long as the values differ by no more than 0.0001.
                EXPECT_NEAR(Numero(a[celda]), Numero(cifras[etiqueta]), 1e-4)
                    << programa.nombre << " columna " << cabecera[celda];
            }
        };
        comoEntrenar(5 + factores, programa.errorMaximo);
        comoEntrenar(6 + factores, programa.errorTotal);
        comoEntrenar(7 + factores, programa.aciertos);

        // Sin entrenar: ninguna época y ninguna cifra.
        const std::vector<std::string> b = Celdas(texto[2]);
        ASSERT_EQ(b.size(), cabecera.size()) << texto[2];
        EXPECT_EQ(b[0], raro);
        EXPECT_EQ(b[2 + factores], "0");
        EXPECT_EQ(b[4 + factores], "Sin entrenar") << programa.nombre;
        for (std::size_t celda = 5 + factores; celda < b.size(); ++celda)
            EXPECT_EQ(b[celda], "—") << programa.nombre << " columna " << cabecera[celda];

        // El CSV: la cabecera y las mismas celdas, vacías donde el texto pone «—».
        const std::vector<std::string> csv = Lineas(LeerFichero((trabajo / "tabla.csv").string()));
        ASSERT_EQ(csv.size(), 3u) << programa.nombre;
        EXPECT_EQ(csv[0], programa.cabeceraCsv);
        std::string filaA;
        // An empty filaA marks the first cell, which works because that cell is "a". For nodra the
        // row ends as state,,,hits. Nothing is quoted here, so the cells of "a" must hold no
        // commas or quotes.
        for (const std::string& celda : a)
            filaA += (filaA.empty() ? "" : ",") + (celda == "—" ? std::string() : celda);
        EXPECT_EQ(csv[1], filaA);
        // The name is wrapped in quotes and its inner quotes are doubled. Searching backwards from
        // position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(csv[2].rfind("\"sin entrenar, \"\"b\"\"\"," + programa.estructura + ",", 0), 0u) << csv[2];
    }
}

TEST_F(ResumenLotes, CsvQueNoSePuedeEscribirYUsoSinDocumentos)
{
    for (const Programa& programa : Programas()) {
        const auto trabajo = Trabajo(programa);
        std::vector<std::string> argumentos{"crear", "--salida", "a"};
        argumentos.insert(argumentos.end(), programa.crear.begin(), programa.crear.end());
        ASSERT_EQ(EjecutarProceso(programa.ruta, argumentos, {trabajo}).estado, 0) << programa.nombre;

        // The folder "falta" does not exist, and the relative path is resolved from the working
        // folder given to the process.
        const ResultadoProceso r =
            EjecutarProceso(programa.ruta, {"resumen", "a", "--csv", "falta/tabla.csv"}, {trabajo});
        EXPECT_EQ(r.estado, 1) << programa.nombre;
        EXPECT_EQ(Lineas(r.salida).size(), 2u) << r.salida; // la tabla sale igual
        // Only the beginning is compared, which leaves the reason after the colon free.
        EXPECT_EQ(r.errores.rfind(programa.nombre + ": No se ha podido escribir el fichero \"falta/tabla.csv\": ", 0),
                  0u)
            << r.errores;
        // The failed write must not create the missing folder either.
        EXPECT_FALSE(std::filesystem::exists(trabajo / "falta"));

        const ResultadoProceso sinDocumentos = EjecutarProceso(programa.ruta, {"resumen"}, {trabajo});
        // Wrong usage exits with 2, distinct from the 1 given when a file fails.
        EXPECT_EQ(sinDocumentos.estado, 2) << programa.nombre;
        EXPECT_NE(sinDocumentos.errores.find("faltan argumentos para resumen"), std::string::npos)
            << sinDocumentos.errores;
    }
}

} // namespace

} // namespace redes

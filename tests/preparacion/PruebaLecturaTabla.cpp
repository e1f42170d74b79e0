// Lectura de tablas: separador, cabecera y marca decimal de ficheros como los
// que trae la gente, y los rechazos con la línea y la columna.

#include "shell/preparacion/EstadisticasColumnas.h"
#include "shell/preparacion/LecturaTabla.h"
#include "shell/preparacion/Muestras.h"

#include "common/LectorLineas.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

// Feeds tables written as text to LeerTablaDeTexto and checks what it deduces: separator, header,
// decimal mark, names and rows. In the later tests a table read without error goes on to
// CalcularEstadisticas or to ExtraerMuestras, which takes the columns that a PeticionColumnas asks
// for and fills a Muestras. Reading and extraction both report failure as a text, empty on
// success, so the tests compare that text exactly. The longer tests keep their cases in an array
// and put the case name in the trace.
struct CasoFormato {
    const char* nombre;
    const char* texto;
    char separador;
    bool cabecera;
    bool comaDecimal;
    std::vector<std::string> nombres;
    std::vector<std::string> primeraFila;
    std::size_t filas;
};

TEST(LecturaTabla, DeduceSeparadorCabeceraYDecimal)
{
    // When the first row is already data, the expected names are the column numbers, counted from
    // 1. Cells keep their original text: "1,5" still has its comma when comaDecimal is true. With
    // spaces, a run counts as one separator and leading ones add no empty cell, so "  1.5   2  x"
    // gives three cells.
    const CasoFormato casos[] = {
        {"comas con cabecera y clase de texto",
         "sepal_length,sepal_width,species\n5.1,3.5,setosa\n4.9,3.0,setosa\n", ',', true, false,
         {"sepal_length", "sepal_width", "species"}, {"5.1", "3.5", "setosa"}, 2},
        {"punto y coma con coma decimal y CR LF", "peso;altura;grupo\r\n1,5;2,25;A\r\n3,0;4,5;B\r\n", ';', true, true,
         {"peso", "altura", "grupo"}, {"1,5", "2,25", "A"}, 2},
        {"tabuladores sin cabecera", "1\t2\tx\n3\t4\ty\n", '\t', false, false, {"1", "2", "3"}, {"1", "2", "x"}, 2},
        {"rachas de espacios", "  1.5   2  x\n 3    4 y\n", ' ', false, false, {"1", "2", "3"}, {"1.5", "2", "x"}, 2},
        {"comillas con separador y salto dentro",
         "\"nombre, largo\",valor,\"nota\"\n1,2,\"dice \"\"hola\"\"\nadiós\"\n3,4,z\n", ',', true, false,
         {"nombre, largo", "valor", "nota"}, {"1", "2", "dice \"hola\"\nadiós"}, 2},
        {"punto y coma con punto decimal", "a;b\n1.5;2\n2.5;3\n", ';', true, false, {"a", "b"}, {"1.5", "2"}, 2},
        {"primera fila numérica no es cabecera", "1,2\n3,4\n", ',', false, false, {"1", "2"}, {"1", "2"}, 2},
        // La marca que ponen algunas hojas de cálculo no es parte del nombre.
        {"marca UTF-8 al comienzo", "\xEF\xBB\xBFpeso;clase\n1;a\n2;b\n", ';', true, false, {"peso", "clase"},
         {"1", "a"}, 2},
        // Un salto entre comillas en la cabecera no parte la fila; en el
        // nombre queda un espacio, como se escribirá.
        {"salto entre comillas en la cabecera", "\"peso\r\n(kg)\",b\n1,2\n3,4\n", ',', true, false,
         {"peso (kg)", "b"}, {"1", "2"}, 2},
    };
    for (const CasoFormato& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ResultadoTabla r = LeerTablaDeTexto("t.csv", caso.texto);
        // A failure here ends the whole test, because the checks below need a filled table; the
        // cases after this one are then not run.
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.tabla.formato.separador, caso.separador);
        EXPECT_EQ(r.tabla.formato.conCabecera, caso.cabecera);
        EXPECT_EQ(r.tabla.formato.comaDecimal, caso.comaDecimal);
        EXPECT_EQ(r.tabla.nombres, caso.nombres);
        EXPECT_EQ(r.tabla.filas.size(), caso.filas);
        EXPECT_EQ(r.tabla.filas[0].Copia(), caso.primeraFila);
    }
}

TEST(LecturaTabla, CeldasVaciasYLineasDeCadaFila)
{
    const ResultadoTabla r = LeerTablaDeTexto("t.tsv", "a\tb\tc\n1\t\t3\n\n4\t5\t6\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.tabla.filas.size(), 2u);
    EXPECT_EQ(r.tabla.filas[0].Copia(), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(r.tabla.lineas, (std::vector<std::size_t>{2, 4}));
    const std::vector<EstadisticasColumna> e = CalcularEstadisticas(r.tabla);
    // Column b holds "" and "5": one empty cell and one number. The empty cell is counted apart
    // and does not pass for a zero.
    EXPECT_EQ(e[1].vacias, 1u);
    EXPECT_EQ(e[1].numeros, 1u);
    EXPECT_DOUBLE_EQ(e[0].minimo, 1);
    EXPECT_DOUBLE_EQ(e[0].maximo, 4);
    // Column a holds 1 and 4, so the mean is (1 + 4) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(e[0].media, 2.5);
}

// A text that must be refused, the columns asked for and the exact message expected. The request
// is used only if the text can be read as a table.
struct CasoRechazo {
    const char* nombre;
    // This is a std::string and not a const char* because one case has a NUL byte inside, where a
    // C string would end.
    std::string texto;
    PeticionColumnas peticion;
    std::string mensaje;
};

// n filas "1,2,ETIQUETA" con las etiquetas que da etiqueta(i).
std::string TablaConClases(std::size_t n, std::size_t (*etiqueta)(std::size_t))
{
    // The label function decides which limit is met. With 2004 rows and i / 2 there are 1002
    // classes, exactly half the rows, so only the cap of 1000 is exceeded. With 30 rows, labels 0
    // to 14 plus a repeated 15 make 16 classes, far below 1000 but above the half, which is 15.
    std::string texto = "a,b,c\n";
    for (std::size_t i = 0; i < n; ++i)
        texto += "1,2,k" + std::to_string(etiqueta(i)) + "\n";
    return texto;
}

// Sólo la columna de clase.
PeticionColumnas SoloClase(const std::string& clase)
{
    PeticionColumnas peticion;
    peticion.clase = clase;
    return peticion;
}

// Una fila de n columnas con el valor v y una clase.
std::string Fila(std::size_t n, const std::string& v, const std::string& clase)
{
    // The row ends up with n + 1 columns. Fila(100001, "1", "x") has 100002, which is under the
    // 200001 columns allowed when reading, so the refusal comes from the 100001 inputs left once
    // the class column is set aside.
    std::string fila;
    for (std::size_t j = 0; j < n; ++j)
        fila += v + ",";
    return fila + clase + "\n";
}

TEST(LecturaTabla, RechazaLoQueNoSePuedePreparar)
{
    // 300 bytes is more than the 200 that the expected message shows before the ellipsis and the
    // total size.
    const std::string celdaLarga(300, 'z');
    // Several cases sit right at a limit: 200001 commas make 200002 columns, one too many, and
    // "1," pushes a cell of kMaximoLinea bytes over the line limit. In the case with two roles,
    // "3" and "c" are the same column, once by number and once by name. The NUL case gives its
    // length, 19, so that the bytes after the NUL are kept; the text then ends at "y", without a
    // final newline.
    const CasoRechazo casos[] = {
        {"vacío", "", {}, "El fichero \"t.csv\" no tiene filas de datos."},
        {"sólo cabecera", "a,b\n", {}, "El fichero \"t.csv\" no tiene filas de datos."},
        {"fila irregular", "a,b,c\n1,2,x\n3,4\n", SoloClase("c"), "El fichero \"t.csv\" tiene 2 columnas en la línea 3 y 3 en la cabecera."},
        {"texto en columna numérica", "a,b,c\n1,2,x\n3,dos,y\n", SoloClase("c"),
         "El fichero \"t.csv\" tiene en la línea 3, columna 2 (\"b\"), el texto \"dos\", que no es un número."},
        {"valor que falta", "a,b,c\n1,2,x\n3,,y\n", SoloClase("c"),
         "Falta el valor de la columna 2 (\"b\") en la línea 3 del fichero \"t.csv\"."},
        {"clase que falta", "a,b,c\n1,2,x\n3,4,\n", SoloClase("c"),
         "Falta el valor de la columna 3 (\"c\") en la línea 3 del fichero \"t.csv\"."},
        {"una sola clase", "a,b,c\n1,2,x\n3,4,x\n", SoloClase("c"),
         "La columna de clase \"c\" del fichero \"t.csv\" sólo tiene la clase \"x\"."},
        {"columna que no existe", "a,b,c\n1,2,x\n3,4,y\n", SoloClase("d"), "La columna \"d\" no está en el fichero \"t.csv\"."},
        {"columna con dos papeles", "a,b,c\n1,2,x\n3,4,y\n", {"3", {"c"}, {}}, "La columna \"c\" tiene más de un papel."},
        {"comillas sin cerrar", "a,b\n1,\"2\n", {},
         "El fichero \"t.csv\" tiene unas comillas sin cerrar desde la línea 2."},
        {"comillas mal puestas", "a,b\n1,\"2\"x\n3,4\n", {},
         "El fichero \"t.csv\" tiene unas comillas mal puestas en la línea 2."},
        // El límite de línea de los lectores de los programas, también aquí.
        {"línea de más de 32 MiB", "a,b\n1," + std::string(kMaximoLinea, 'x') + "\n", {},
         "El fichero \"t.csv\" tiene una línea de más de 32 MiB."},
        {"más columnas de las que da una red", std::string(200001, ',') + "\n", {},
         "El fichero \"t.csv\" tiene más de 200001 columnas en la línea 1: una red admite como mucho 100000 "
         "entradas y 100000 salidas."},
        {"más entradas de las que admite una red", Fila(100001, "1", "x") + Fila(100001, "2", "y"), SoloClase("100002"),
         "El fichero \"t.csv\" da 100001 columnas de entrada y una red admite como mucho 100000."},
        // Antes el salto de la clase, escrito en un comentario, dejaba una
        // línea de datos suelta en los ficheros de salida.
        {"clase con un salto de línea", "a,b,c\n1,2,x\n3,4,\"y\n7\"\n5,6,x\n", SoloClase("c"),
         "El fichero \"t.csv\" tiene en la línea 3, columna 3 (\"c\"), la clase \"y\\x0A7\", con un salto de línea "
         "entre comillas: una clase no puede ocupar más de una línea."},
        {"más de 1000 clases", TablaConClases(2004, [](std::size_t i) { return i / 2; }), SoloClase("c"),
         "La columna \"c\" del fichero \"t.csv\" tiene 1002 valores distintos en 2004 filas: ¿es de verdad la "
         "columna de clase? Se admiten como mucho 1000 clases, y no más que la mitad de las filas."},
        {"más clases que media tabla", TablaConClases(30, [](std::size_t i) { return i < 15 ? i : 15; }), SoloClase("c"),
         "La columna \"c\" del fichero \"t.csv\" tiene 16 valores distintos en 30 filas: ¿es de verdad la "
         "columna de clase? Se admiten como mucho 1000 clases, y no más que la mitad de las filas."},
        // En los mensajes, un byte NUL o un salto se ven escritos y una celda
        // enorme se corta.
        {"celda con un NUL", std::string("a,b,c\n1,2,x\n3,4\0z,y\n", 19), SoloClase("c"),
         "El fichero \"t.csv\" tiene en la línea 3, columna 2 (\"b\"), el texto \"4\\x00z\", que no es un número."},
        {"celda enorme", "a,b,c\n1,2,x\n3," + celdaLarga + ",y\n", SoloClase("c"),
         "El fichero \"t.csv\" tiene en la línea 3, columna 2 (\"b\"), el texto \"" + celdaLarga.substr(0, 200) +
             "…\" (300 bytes), que no es un número."},
    };
    for (const CasoRechazo& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const ResultadoTabla r = LeerTablaDeTexto("t.csv", caso.texto);
        std::string mensaje = r.error;
        // Extraction runs only on a table that was read without error, so the message compared
        // comes from the first stage that refuses. If both accept the case, the message stays
        // empty and the comparison below fails.
        if (mensaje.empty()) {
            Muestras m;
            mensaje = ExtraerMuestras("t.csv", r.tabla, 0, caso.peticion, m);
        }
        EXPECT_EQ(mensaje, caso.mensaje);
    }
}

TEST(LecturaTabla, QuitarIncompletasYClasesOrdenadas)
{
    // The second data row lacks its b value, and it is the only row with class "2".
    const ResultadoTabla r = LeerTablaDeTexto("t.csv", "a,b,c\n1,2,10\n3,,2\n5,6,9\n7,8,10\n");
    ASSERT_EQ(r.error, "");
    // The last value asks for incomplete rows to be dropped; without it, a missing value is an
    // error, as in the rejection cases above.
    PeticionColumnas peticion{"c", {}, {}, true};
    Muestras m;
    ASSERT_EQ(ExtraerMuestras("t.csv", r.tabla, 0, peticion, m), "");
    EXPECT_EQ(m.quitadas, 1u);
    // Etiquetas numéricas: en orden de número, no de texto.
    EXPECT_EQ(m.clases, (std::vector<std::string>{"9", "10"}));
    // Indices into the sorted classes for the three rows left: 10, 9, 10 become 1, 0, 1. Class "2"
    // went away with its row and takes no index.
    EXPECT_EQ(m.claseDe, (std::vector<std::size_t>{1, 0, 1}));
    // Samples are renumbered after the drop: index 1 is now the row "5,6,9", and its class is not
    // among the inputs.
    EXPECT_EQ(m.entradas[1], (std::vector<double>{5, 6}));
}

} // namespace

} // namespace redes

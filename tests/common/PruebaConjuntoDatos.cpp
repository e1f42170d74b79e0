// Lectura de conjuntos de datos en sus dos formas, la sonda de dimensiones y
// las operaciones propias de nodra.

#include "common/CConjuntoDatos.h"
#include "common/LectorLineas.h"
#include "plataforma/FicheroLectura.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace redes {

namespace {

using Mensajes = std::vector<std::string>;

// La lectura no habla con el usuario: lo que éste vería es el informe (sus
// avisos y su motivo, en orden), que las pruebas van anotando en mensajes.
class ConjuntoDatos : public PruebaConInterfaz {
protected:
    bool Anotar(const InformeLectura& informe)
    {
        mensajes.insert(mensajes.end(), informe.avisos.begin(), informe.avisos.end());
        if (!informe.motivo.empty())
            mensajes.push_back(informe.motivo);
        sinLineasDeDatos = informe.sinLineasDeDatos;
        return informe.valido;
    }
    bool Leer(CConjuntoDatos& datos, const std::string& ruta) { return Anotar(datos.Leer(ruta)); }
    bool Dimensiones(CConjuntoDatos& datos, const std::string& ruta, std::uint32_t& n, std::uint32_t& m)
    {
        return Anotar(datos.Dimensiones(ruta, n, m));
    }
    bool Dimensiones(CConjuntoDatos&& datos, const std::string& ruta, std::uint32_t& n, std::uint32_t& m)
    {
        return Dimensiones(datos, ruta, n, m);
    }
    bool ComprobarSoloEntradas(CConjuntoDatos& datos, const std::string& ruta, bool salidasPermitidas)
    {
        return Anotar(datos.ComprobarSoloEntradas(ruta, salidasPermitidas));
    }

    std::vector<std::string> mensajes;
    bool sinLineasDeDatos = false;

    std::string Fichero(const std::string& nombre, const std::string& contenido)
    {
        const std::string ruta = carpeta.Ruta(nombre);
        EscribirFichero(ruta, contenido);
        return ruta;
    }

    std::string Binario(const std::string& nombre, std::uint32_t n, std::uint32_t m, std::uint32_t p,
                        const std::vector<double>& valores)
    {
        std::string bytes = BytesU32(n) + BytesU32(m) + BytesU32(p);
        for (double v : valores)
            bytes += BytesDouble(v);
        return Fichero(nombre, bytes);
    }

    static std::vector<double> Fila(const CMatrizReales& m, std::uint32_t f)
    {
        return {m.m_ppFilas[f], m.m_ppFilas[f] + m.m_nColumnas};
    }
};

using Variante = CConjuntoDatos::Variante;

TEST_F(ConjuntoDatos, ComentariosYLineasVaciasEnCualquierSitio)
{
    const std::string limpio = Fichero("limpio.txt", "0 0\n0\n0 1\n1\n");
    const std::string sucio = Fichero("sucio.txt",
                                      "/* o exclusivo */\n\n0 0\r\n/ entre entrada y salida\n0\n\n\n"
                                      "  0\t 1  \n/*fin*/\n1");
    for (const std::string& ruta : {limpio, sucio}) {
        CConjuntoDatos datos(true, Variante::Supervisada);
        ASSERT_TRUE(Leer(datos, ruta)) << ruta;
        EXPECT_EQ(datos.m_nEntradas, 2u);
        EXPECT_EQ(datos.m_nSalidas, 1u);
        EXPECT_EQ(datos.m_nMuestras, 2u);
        EXPECT_EQ(Fila(datos.m_Entradas, 1), (std::vector<double>{0, 1}));
        EXPECT_EQ(Fila(datos.m_Salidas, 1), (std::vector<double>{1}));
        EXPECT_TRUE(datos.m_bCargado);
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(ConjuntoDatos, FichasYNumeros)
{
    const std::string ruta = Fichero("fichas.txt", "1,5 abc -2.5e1 .5 +3 1e-400 -1e300 inf 7x\n");
    CConjuntoDatos datos(false);
    ASSERT_TRUE(Leer(datos, ruta));
    ASSERT_EQ(datos.m_nEntradas, 9u);
    const std::vector<double> fila = Fila(datos.m_Entradas, 0);
    EXPECT_EQ(fila[0], 1.0);
    EXPECT_EQ(fila[1], 0.0);
    EXPECT_EQ(fila[2], -25.0);
    EXPECT_EQ(fila[3], 0.5);
    EXPECT_EQ(fila[4], 3.0);
    EXPECT_EQ(fila[5], 0.0);
    EXPECT_EQ(fila[6], -1e300);
    EXPECT_EQ(fila[7], 0.0);
    EXPECT_EQ(fila[8], 7.0);
}

// Una línea de datos se lee entera por larga que sea (las exportaciones de
// los programas escriben líneas de miles de caracteres).
TEST_F(ConjuntoDatos, LineasLargasSeLeenEnteras)
{
    std::string linea;
    for (int i = 0; i < 3000; ++i)
        linea += std::to_string(i) + ".125 ";
    const std::string ruta = Fichero("larga.txt", linea + "\n" + linea + "\n" + linea);
    CConjuntoDatos datos(false);
    ASSERT_TRUE(Leer(datos, ruta));
    EXPECT_EQ(datos.m_nEntradas, 3000u);
    EXPECT_EQ(datos.m_nMuestras, 3u);
    EXPECT_EQ(datos.m_Entradas.m_ppFilas[2][2999], 2999.125);
}

TEST_F(ConjuntoDatos, LineasImparesConSalidasFallanPeroSeDimensionan)
{
    const std::string ruta = Fichero("impar.txt", "1 2\n3\n4 5\n");
    CConjuntoDatos datos(true, Variante::Supervisada);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_EQ(mensajes, Mensajes{"Faltan datos."});
    EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
    EXPECT_FALSE(datos.m_bCargado);

    std::uint32_t n = 0, m = 0;
    CConjuntoDatos sonda(true);
    EXPECT_TRUE(Dimensiones(sonda, ruta, n, m));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(m, 1u);

    const std::string una = Fichero("una.txt", "1 2\n");
    CConjuntoDatos otra(true);
    mensajes.clear();
    EXPECT_FALSE(Leer(otra, una));
    EXPECT_EQ(mensajes, Mensajes{"Faltan datos."});
}

// Sin ninguna línea de datos, el mismo motivo que un binario sin muestras
// (antes, ninguno: cada orden daba su mensaje genérico) y "Faltan datos." en
// la salida de error, como siempre.
TEST_F(ConjuntoDatos, SoloComentariosNoTieneMuestras)
{
    const std::string ruta = Fichero("vacio.txt", "/* nada */\n\n/ tampoco\n");
    const Mensajes esperado{"El fichero \"" + ruta + "\" no tiene muestras."};
    CConjuntoDatos datos(false);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_TRUE(sinLineasDeDatos);
    EXPECT_EQ(mensajes, esperado);
    mensajes.clear();
    std::uint32_t n = 9, m = 9;
    EXPECT_FALSE(Dimensiones(datos, ruta, n, m));
    EXPECT_EQ(mensajes, esperado);
}

TEST_F(ConjuntoDatos, FicheroInexistenteFallaSinMensaje)
{
    CConjuntoDatos datos(true, Variante::Supervisada);
    EXPECT_FALSE(Leer(datos, carpeta.Ruta("no-existe.txt")));
    EXPECT_FALSE(Leer(datos, carpeta.Ruta("no-existe.bin")));
    EXPECT_FALSE(Leer(datos, ""));
    std::uint32_t n, m;
    EXPECT_FALSE(Dimensiones(datos, carpeta.Ruta("no-existe.txt"), n, m));
    EXPECT_TRUE(mensajes.empty());
}

// Los datos se leen dos veces (cuenta y valores): sólo un fichero regular
// sirve. Una FIFO sin escritor no deja esperando a open(), y /dev/zero no se
// lee sin fin; las dos formas, la lectura y la sonda lo dicen igual.
TEST_F(ConjuntoDatos, LoQueNoEsUnFicheroRegularSeRechazaSinEsperar)
{
    const std::string fifoTexto = carpeta.Ruta("tuberia.txt");
    const std::string fifoBinario = carpeta.Ruta("tuberia.bin");
    ASSERT_EQ(::mkfifo(fifoTexto.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(fifoBinario.c_str(), 0600), 0);
    for (const std::string& ruta : {fifoTexto, fifoBinario, std::string("/dev/zero"), carpeta.Base().string()}) {
        const Mensajes esperado{MensajeNoRegular(ruta)};
        mensajes.clear();
        CConjuntoDatos datos(true, Variante::Supervisada);
        EXPECT_FALSE(Leer(datos, ruta));
        EXPECT_EQ(mensajes, esperado) << ruta;
        mensajes.clear();
        std::uint32_t n = 0, m = 0;
        EXPECT_FALSE(Dimensiones(datos, ruta, n, m));
        EXPECT_EQ(mensajes, esperado) << ruta;
    }
}

// Un fichero disperso de 2 TB de ceros no tiene saltos de línea: se rechaza
// al pasar una línea de kMaximoLinea bytes, sin leer más ni reservarlo.
TEST_F(ConjuntoDatos, UnaLineaDesmedidaSeRechaza)
{
    const std::string ruta = carpeta.Ruta("disperso.txt");
    EscribirFichero(ruta, "1 2\n");
    std::filesystem::resize_file(ruta, std::uintmax_t{2} << 40);
    const Mensajes esperado{"El fichero \"" + ruta + "\" tiene una línea de más de 32 MiB."};
    CConjuntoDatos datos(false);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_EQ(mensajes, esperado);
    mensajes.clear();
    std::uint32_t n = 0, m = 0;
    CConjuntoDatos sonda(true);
    EXPECT_FALSE(Dimensiones(sonda, ruta, n, m));
    EXPECT_EQ(mensajes, esperado);
}

// LeerASCII lee la forma de texto aunque el nombre diga binario; Leer decide por el nombre.
TEST_F(ConjuntoDatos, LeerASCIIIgnoraElNombre)
{
    const std::string ruta = Fichero("texto.bin", "1 2\n3\n4 5\n6\n");
    CConjuntoDatos porNombre(true, Variante::Supervisada);
    EXPECT_FALSE(Leer(porNombre, ruta));
    CConjuntoDatos ascii(true, Variante::Supervisada);
    const InformeLectura informe = ascii.LeerASCII(ruta);
    ASSERT_TRUE(informe.valido) << informe.motivo;
    EXPECT_EQ(ascii.m_nMuestras, 2u);
    EXPECT_EQ(Fila(ascii.m_Entradas, 1), (std::vector<double>{4, 5}));
    EXPECT_EQ(Fila(ascii.m_Salidas, 1), (std::vector<double>{6}));
}

TEST(EsBinario, SoloPorElNombre)
{
    EXPECT_TRUE(CConjuntoDatos::EsBinario("datos.bin"));
    EXPECT_TRUE(CConjuntoDatos::EsBinario("DATOS.TXT.ie3"));
    EXPECT_TRUE(CConjuntoDatos::EsBinario("a.binario.txt"));
    EXPECT_FALSE(CConjuntoDatos::EsBinario("DATOS.BIN"));
    EXPECT_FALSE(CConjuntoDatos::EsBinario("datos.txt"));
}

// nodra rechaza las líneas cortas; vetra y pelca avisan una vez por línea
// y completan con ceros.
TEST_F(ConjuntoDatos, LineasCortasSegunElPrograma)
{
    const std::string ruta = Fichero("corta.txt", "1 2 3\n1\n4\n0\n5 6\n\n1\n");
    CConjuntoDatos mapa(true);
    EXPECT_FALSE(Leer(mapa, ruta));
    EXPECT_EQ(mensajes, Mensajes{"faltan datos"});
    EXPECT_EQ(mapa.m_Entradas.m_ppFilas, nullptr);

    mensajes.clear();
    CConjuntoDatos supervisado(true, Variante::Supervisada);
    ASSERT_TRUE(Leer(supervisado, ruta));
    EXPECT_EQ(mensajes, (Mensajes{"faltan datos", "faltan datos"}));
    EXPECT_EQ(Fila(supervisado.m_Entradas, 1), (std::vector<double>{4, 0, 0}));
    EXPECT_EQ(Fila(supervisado.m_Entradas, 2), (std::vector<double>{5, 6, 0}));
}

TEST_F(ConjuntoDatos, PrimeraLineaSinValoresFalla)
{
    const std::string ruta = Fichero("blancos.txt", "   \n1 2\n");
    CConjuntoDatos datos(false);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_EQ(mensajes, Mensajes{"faltan datos"});
}

TEST_F(ConjuntoDatos, BinarioEnOrdenYSinSalidasEnNodra)
{
    const std::string conSalidas = Binario("a.bin", 2, 1, 2, {1, 2, 3, 4, 5, 6});
    CConjuntoDatos datos(true, Variante::Supervisada);
    ASSERT_TRUE(Leer(datos, conSalidas));
    EXPECT_EQ(Fila(datos.m_Entradas, 0), (std::vector<double>{1, 2}));
    EXPECT_EQ(Fila(datos.m_Salidas, 0), (std::vector<double>{3}));
    EXPECT_EQ(Fila(datos.m_Entradas, 1), (std::vector<double>{4, 5}));
    EXPECT_EQ(Fila(datos.m_Salidas, 1), (std::vector<double>{6}));

    const std::string sinSalidas = Binario("b.ie3", 3, 0, 1, {7, 8, 9});
    CConjuntoDatos mapa(true);
    ASSERT_TRUE(Leer(mapa, sinSalidas));
    EXPECT_FALSE(mapa.m_bConSalidas);
    EXPECT_EQ(mapa.m_Salidas.m_ppFilas, nullptr);
    EXPECT_EQ(Fila(mapa.m_Entradas, 0), (std::vector<double>{7, 8, 9}));

    std::uint32_t n = 0, m = 9;
    CConjuntoDatos sonda(true);
    EXPECT_TRUE(Dimensiones(sonda, sinSalidas, n, m));
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(m, 0u);
}

// Un fichero de varios megas se lee por tandas: cada valor llega a su fila
// con y sin salidas, y un valor no finito en una tanda posterior nombra su
// muestra.
TEST_F(ConjuntoDatos, BinarioGrandePorTandas)
{
    constexpr std::uint32_t kMuestras = 3001;
    const auto valor = [](std::uint32_t s, std::uint32_t k) { return s * 1000.0 + k + 0.25; };
    for (const std::uint32_t m : {0u, 3u}) {
        SCOPED_TRACE(m);
        constexpr std::uint32_t kEntradas = 61;
        std::vector<double> valores;
        for (std::uint32_t s = 0; s < kMuestras; ++s)
            for (std::uint32_t k = 0; k < kEntradas + m; ++k)
                valores.push_back(valor(s, k));
        const std::string ruta = Binario("grande.bin", kEntradas, m, kMuestras, valores);
        CConjuntoDatos datos(true);
        ASSERT_TRUE(Leer(datos, ruta));
        bool iguales = true;
        for (std::uint32_t s = 0; s < kMuestras; ++s) {
            for (std::uint32_t k = 0; k < kEntradas; ++k)
                iguales = iguales && datos.m_Entradas.m_ppFilas[s][k] == valor(s, k);
            for (std::uint32_t k = 0; k < m; ++k)
                iguales = iguales && datos.m_Salidas.m_ppFilas[s][k] == valor(s, kEntradas + k);
        }
        EXPECT_TRUE(iguales);

        valores[std::size_t{2999} * (kEntradas + m) + 5] = std::nan("");
        const std::string conNan = Binario("nan-tarde.bin", kEntradas, m, kMuestras, valores);
        EXPECT_FALSE(Leer(datos, conNan));
        EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
    }
    const std::string nombre = "El fichero \"" + carpeta.Ruta("nan-tarde.bin") +
                               "\" tiene en la muestra 3000 un valor que no es un número finito.";
    EXPECT_EQ(mensajes, (Mensajes{nombre, nombre}));
}

// Una cabecera que no corresponde a la longitud del fichero se rechaza antes
// de reservar nada, en la lectura y en la sonda, con el mismo motivo.
TEST_F(ConjuntoDatos, BinarioQueNoCorrespondeASuCabecera)
{
    const std::string esperado =
        "El tamaño del fichero binario no corresponde a las dimensiones de su cabecera.";
    const std::vector<std::string> rutas = {
        Binario("cortado.bin", 2, 1, 2, {1, 2, 3, 4, 5}),
        Binario("sobrante.bin", 2, 1, 1, {1, 2, 3, 4}),
        Binario("enorme.bin", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, {1}),
        Fichero("sincabecera.bin", std::string("\x02\x00\x00", 3)),
        Fichero("texto.bin", "1 2 3\n4 5 6\n"),
    };
    for (const std::string& ruta : rutas) {
        mensajes.clear();
        CConjuntoDatos datos(true);
        EXPECT_FALSE(Leer(datos, ruta)) << ruta;
        EXPECT_EQ(mensajes, Mensajes{esperado}) << ruta;
        EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
        mensajes.clear();
        std::uint32_t n, m;
        EXPECT_FALSE(Dimensiones(CConjuntoDatos(true), ruta, n, m)) << ruta;
        EXPECT_EQ(mensajes, Mensajes{esperado}) << ruta;
    }
}

// Una cabecera vale si hay entradas, ninguna dimensión pasa de su límite y
// hay muestras, sea cual sea P: doce bytes pueden anunciar cualquier cosa
// sin que el fichero la respalde. La lectura y la sonda aplican la misma
// regla y dicen el mismo motivo; nada se reserva.
TEST_F(ConjuntoDatos, CabecerasBinariasQueNoSePuedenAceptar)
{
    const auto nombre = [this](const char* fichero) {
        std::string citado = "\"";
        citado += carpeta.Ruta(fichero);
        return citado + "\"";
    };
    struct Caso {
        const char* fichero;
        std::uint32_t n, m, p;
        std::vector<double> valores;
        std::string motivo;
    };
    const Caso casos[] = {
        {"mentira.bin", 0xFFFFFFFFu, 0, 0, {},
         "El fichero " + nombre("mentira.bin") + " tiene 4294967295 entradas por muestra y el máximo es 100000."},
        {"todo-enorme.bin", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, {},
         "El fichero " + nombre("todo-enorme.bin") + " tiene 4294967295 entradas por muestra y el máximo es 100000."},
        {"salidas.bin", 2, 100001, 0, {},
         "El fichero " + nombre("salidas.bin") + " tiene 100001 salidas deseadas por muestra y el máximo es 100000."},
        {"nada.bin", 0, 0, 0, {}, "Las muestras del fichero " + nombre("nada.bin") + " no tienen entradas."},
        {"sin-entradas.bin", 0, 1, 2, {1, 0}, "Las muestras del fichero " + nombre("sin-entradas.bin") + " no tienen entradas."},
        {"vacio.bin", 2, 1, 0, {}, "El fichero " + nombre("vacio.bin") + " no tiene muestras."},
    };
    for (const Caso& caso : casos) {
        const std::string ruta = Binario(caso.fichero, caso.n, caso.m, caso.p, caso.valores);
        for (const Variante variante : {Variante::Mapa, Variante::Supervisada}) {
            mensajes.clear();
            CConjuntoDatos datos(true, variante);
            EXPECT_FALSE(Leer(datos, ruta)) << caso.fichero;
            EXPECT_FALSE(datos.m_bCargado);
            EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
            EXPECT_EQ(datos.m_Salidas.m_ppFilas, nullptr);
            EXPECT_EQ(mensajes, Mensajes{caso.motivo}) << caso.fichero;
        }
        mensajes.clear();
        std::uint32_t n = 7, m = 7;
        EXPECT_FALSE(Dimensiones(CConjuntoDatos(true), ruta, n, m)) << caso.fichero;
        EXPECT_EQ(mensajes, Mensajes{caso.motivo}) << caso.fichero;
        EXPECT_EQ(n, 7u);
        EXPECT_EQ(m, 7u);
        DimensionesDatos dimensiones;
        std::string motivo;
        EXPECT_FALSE(CConjuntoDatos(true).Sondear(ruta, dimensiones, motivo));
        EXPECT_EQ(motivo, caso.motivo);
    }
}

// Los mismos límites en ASCII, contados en las dos primeras líneas de datos.
TEST_F(ConjuntoDatos, LimitesDeEntradasYSalidasEnASCII)
{
    std::string fila;
    for (int i = 0; i < 100001; ++i)
        fila += "1 ";
    const std::string entradas = Fichero("entradas.txt", fila + "\n1\n");
    const std::string salidas = Fichero("salidas.txt", "1 2\n" + fila + "\n");
    const std::string motivoEntradas =
        "El fichero \"" + entradas + "\" tiene 100001 entradas por muestra y el máximo es 100000.";
    const std::string motivoSalidas =
        "El fichero \"" + salidas + "\" tiene 100001 salidas deseadas por muestra y el máximo es 100000.";
    for (const auto& [ruta, motivo] : {std::pair{entradas, motivoEntradas}, std::pair{salidas, motivoSalidas}}) {
        mensajes.clear();
        CConjuntoDatos datos(true, Variante::Supervisada);
        EXPECT_FALSE(Leer(datos, ruta));
        EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
        EXPECT_EQ(mensajes, Mensajes{motivo});
        mensajes.clear();
        std::uint32_t n, m;
        EXPECT_FALSE(Dimensiones(CConjuntoDatos(true), ruta, n, m));
        EXPECT_EQ(mensajes, Mensajes{motivo});
    }
}

// La sonda da también las muestras: la cabecera en binario, la pasada de
// cuenta de la lectura en ASCII (pares de líneas con salidas).
TEST_F(ConjuntoDatos, LaSondaCuentaLasMuestras)
{
    struct Caso {
        std::string ruta;
        bool conSalidas;
        std::uint32_t muestras;
    };
    const Caso casos[] = {
        {DatoCompartido("iris-entrenamiento.txt"), true, 100},
        {Fichero("impar.txt", "1 2\n3\n/ nota\n4 5\n6\n7 8\n"), true, 2},
        {Fichero("impar.txt", "1 2\n3\n/ nota\n4 5\n6\n7 8\n"), false, 5},
        {Binario("tres.bin", 1, 1, 3, {1, 2, 3, 4, 5, 6}), true, 3},
    };
    for (const Caso& caso : casos) {
        CConjuntoDatos sonda(caso.conSalidas);
        DimensionesDatos dimensiones;
        std::string motivo;
        ASSERT_TRUE(sonda.Sondear(caso.ruta, dimensiones, motivo, true)) << caso.ruta;
        EXPECT_EQ(dimensiones.nMuestras, caso.muestras) << caso.ruta;
        EXPECT_TRUE(motivo.empty());
    }
    EXPECT_TRUE(mensajes.empty());
}

// Un valor que no es un número finito (un número que desborda el double en
// ASCII, NaN o infinito en binario) rechaza el fichero nombrando la muestra.
TEST_F(ConjuntoDatos, ValoresNoFinitosSeRechazanNombrandoLaMuestra)
{
    const double nan = std::nan("");
    struct Caso {
        std::string ruta;
        Variante variante;
        int muestra;
    };
    const Caso casos[] = {
        {Fichero("desborda.txt", "1 2\n0\n3 1e400\n1\n"), Variante::Supervisada, 2},
        {Fichero("salida.txt", "1 2\n-1e400\n3 4\n1\n"), Variante::Supervisada, 1},
        {Fichero("mapa.txt", "1 2\n3 4\n5 1e999\n6 7\n"), Variante::Mapa, 2},
        {Binario("nan.bin", 2, 1, 2, {1, 2, 3, 4, nan, 6}), Variante::Supervisada, 2},
        {Binario("inf.ie3", 1, 1, 1, {1, HUGE_VAL}), Variante::Supervisada, 1},
        {Binario("mapa.bin", 2, 0, 3, {1, 2, 3, 4, -HUGE_VAL, 6}), Variante::Mapa, 3},
    };
    for (const Caso& caso : casos) {
        mensajes.clear();
        CConjuntoDatos datos(true, caso.variante);
        EXPECT_FALSE(Leer(datos, caso.ruta)) << caso.ruta;
        EXPECT_FALSE(datos.m_bCargado);
        EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
        EXPECT_EQ(mensajes, Mensajes{"El fichero \"" + caso.ruta + "\" tiene en la muestra " +
                                                std::to_string(caso.muestra) +
                                                " un valor que no es un número finito."});
    }
}

// Una primera línea de miles de valores seguida de miles de líneas cortas
// pediría millones de valores que el fichero no tiene: se rechaza sin
// reservarlos ni avisar de cada línea corta.
// Un binario correcto de casi un tebibyte (disperso: no ocupa disco) no cabe
// en memoria: la lectura falla con su motivo en vez de lanzar la excepción a
// la orden que lee.
TEST_F(ConjuntoDatos, UnFicheroMayorQueLaMemoriaFallaConSuMotivo)
{
    const std::uint32_t n = 100000;
    const std::uint32_t p = 1u << 20;
    const std::string ruta = carpeta.Ruta("enorme.bin");
    if (!EscribirFicheroDisperso(ruta, BytesU32(n) + BytesU32(0) + BytesU32(p), 12 + std::uint64_t{8} * n * p))
        GTEST_SKIP() << "el sistema de ficheros no admite ficheros dispersos de ese tamaño";
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_EQ(mensajes, Mensajes{"No hay memoria suficiente para leer el fichero \"" + ruta + "\"."});
    EXPECT_FALSE(datos.m_bCargado);
    EXPECT_EQ(datos.m_Entradas.m_nFilas, 0u);
}

TEST_F(ConjuntoDatos, MasValoresQueBytesSeRechaza)
{
    std::string contenido;
    for (int i = 0; i < 3000; ++i)
        contenido += "1 ";
    contenido += "\n1\n";
    for (int i = 0; i < 3000; ++i)
        contenido += "1\n1\n";
    const std::string ruta = Fichero("hueco.txt", contenido);
    CConjuntoDatos datos(true, Variante::Supervisada);
    EXPECT_FALSE(Leer(datos, ruta));
    EXPECT_EQ(datos.m_Entradas.m_ppFilas, nullptr);
    EXPECT_EQ(mensajes,
              Mensajes{"El fichero \"" + ruta + "\" no contiene los valores de sus 3001 muestras."});
}

TEST_F(ConjuntoDatos, DimensionesDeUnObjetoYaCargado)
{
    const std::string ruta = DatoCompartido("iris-entrenamiento.txt");
    CConjuntoDatos datos(true, Variante::Supervisada);
    ASSERT_TRUE(Leer(datos, ruta));
    EXPECT_EQ(datos.m_nMuestras, 100u);
    std::uint32_t n = 0, m = 0;
    EXPECT_TRUE(Dimensiones(datos, carpeta.Ruta("cualquiera.txt"), n, m));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(m, 3u);
}

TEST_F(ConjuntoDatos, NormalizarAumentaUnaVez)
{
    CConjuntoDatos datos(false);
    const std::string ruta = Fichero("n.txt", "3 4\n");
    ASSERT_TRUE(Leer(datos, ruta));
    datos.Normalizar();
    const double raiz = std::sqrt(26.0);
    EXPECT_EQ(Fila(datos.m_Entradas, 0), (std::vector<double>{3 / raiz, 4 / raiz, 1 / raiz}));
    EXPECT_EQ(datos.m_nEntradas, 2u);
    datos.Normalizar();
    EXPECT_EQ(datos.m_Entradas.m_nColumnas, 3u);
    EXPECT_EQ(datos.m_Entradas.m_ppFilas[0][0], 3 / raiz);
}

TEST_F(ConjuntoDatos, ComprobarSoloEntradas)
{
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool pasa;
    };
    const Caso casos[] = {
        {"entradas.txt", "1 2\n3 4\n5 6\n", true},
        {"salidas.txt", "1 2\n1\n3 4\n0\n", false},
        {"sinlineas.txt", "/* nada */\n", true},
        {"unalinea.txt", "1 2\n", false},
    };
    for (const Caso& caso : casos) {
        mensajes.clear();
        CConjuntoDatos datos(false);
        EXPECT_EQ(ComprobarSoloEntradas(datos, Fichero(caso.nombre, caso.contenido), false), caso.pasa)
            << caso.nombre;
        EXPECT_EQ(datos.m_bConSalidas, caso.pasa) << caso.nombre;
        EXPECT_EQ(mensajes,
                  caso.pasa ? Mensajes{} : Mensajes{"Error: El fichero sólo tiene que tener entradas"})
            << caso.nombre;
        CConjuntoDatos permitido(false);
        EXPECT_TRUE(ComprobarSoloEntradas(permitido, carpeta.Ruta(caso.nombre), true));
    }
    CConjuntoDatos datos(false);
    EXPECT_FALSE(ComprobarSoloEntradas(datos, Binario("s.bin", 1, 1, 1, {1, 2}), false));
    EXPECT_TRUE(ComprobarSoloEntradas(datos, Binario("e.bin", 2, 0, 1, {1, 2}), false));
}

// Un fichero que la sonda rechaza con un motivo pasa sin mensaje: la sonda
// de dimensiones que sigue dice el motivo, y así sale una sola vez.
TEST_F(ConjuntoDatos, ComprobarSoloEntradasNoRepiteElMotivoDeLaSonda)
{
    std::string fila;
    for (int i = 0; i < 100001; ++i)
        fila += "1 ";
    const std::vector<std::string> rutas = {
        Fichero("muchas.txt", fila + "\n1 2 3\n"),
        Binario("mentira.bin", 0xFFFFFFFFu, 1, 0, {}),
    };
    for (const std::string& ruta : rutas) {
        mensajes.clear();
        CConjuntoDatos datos(false);
        EXPECT_TRUE(ComprobarSoloEntradas(datos, ruta, false)) << ruta;
        EXPECT_TRUE(mensajes.empty()) << ruta;
    }
}

TEST_F(ConjuntoDatos, Reservar)
{
    CConjuntoDatos sinSalidas(false);
    sinSalidas.Reservar(3, 2, 5);
    EXPECT_EQ(sinSalidas.m_nSalidas, 0u);
    EXPECT_EQ(sinSalidas.m_Salidas.m_ppFilas, nullptr);
    EXPECT_EQ(sinSalidas.m_Entradas.m_nFilas, 3u);
    EXPECT_TRUE(sinSalidas.m_bCargado);

    CConjuntoDatos conSalidas(true);
    conSalidas.Reservar(3, 2, 5);
    EXPECT_EQ(conSalidas.m_Salidas.m_nColumnas, 5u);
    EXPECT_EQ(conSalidas.m_Salidas.m_ppFilas[2][4], 0.0);
}

TEST(LeerValores, DevuelveFalsoSiFaltanFichas)
{
    double destino[3] = {9, 9, 9};
    EXPECT_FALSE(LeerValores(" 1\t2 ", destino, 3));
    EXPECT_EQ(destino[0], 1.0);
    EXPECT_EQ(destino[1], 2.0);
    EXPECT_EQ(destino[2], 9.0);
    EXPECT_TRUE(LeerValores("4 5 6 7", destino, 3));
    EXPECT_EQ(destino[2], 6.0);
    EXPECT_EQ(ContarValores("  \t "), 0u);
    EXPECT_EQ(ContarValores("a b\tc"), 3u);
}

} // namespace

} // namespace redes

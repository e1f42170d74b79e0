// Reparto estratificado y escalado: cuentas por clase, el barajado fijado
// por la semilla y los números del escalado hechos a mano, también leídos de
// vuelta de su fichero.

#include "soporte/Soporte.h"
#include "plataforma/FicheroTexto.h"
#include "shell/preparacion/Escalado.h"
#include "shell/preparacion/Particion.h"
#include "shell/preparacion/RepartoFicheros.h"
#include "common/LectorLineas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace redes {

namespace {

std::vector<std::size_t> PorClase(const std::vector<std::size_t>& indices, const std::vector<std::size_t>& claseDe,
                                  std::size_t clases)
{
    std::vector<std::size_t> cuentas(clases, 0);
    for (std::size_t s : indices)
        ++cuentas[claseDe[s]];
    return cuentas;
}

TEST(Particion, CadaClaseEnLaMismaProporcionConSuRedondeo)
{
    struct Caso {
        std::vector<std::size_t> tamanos;
        double fraccion;
        std::vector<std::size_t> enVerificacion;
    };
    const Caso casos[] = {
        {{50, 50, 50}, 1.0 / 3.0, {17, 17, 17}},
        // 1,5 sube a 2; una clase de una muestra se queda en entrenamiento.
        {{3, 1, 10}, 0.5, {2, 0, 5}},
        {{4, 4}, 0.9, {3, 3}},
    };
    for (const Caso& caso : casos)
        for (const bool barajado : {true, false}) {
            std::vector<std::size_t> claseDe;
            // Filas ordenadas por clase, como las traen los ficheros.
            for (std::size_t k = 0; k < caso.tamanos.size(); ++k)
                claseDe.insert(claseDe.end(), caso.tamanos[k], k);
            const Particion p = Partir(claseDe.size(), claseDe, caso.tamanos.size(), caso.fraccion,
                                       barajado ? std::optional<std::uint32_t>(7) : std::nullopt);
            EXPECT_EQ(PorClase(p.verificacion, claseDe, caso.tamanos.size()), caso.enVerificacion);
            std::vector<std::size_t> todas = p.entrenamiento;
            todas.insert(todas.end(), p.verificacion.begin(), p.verificacion.end());
            std::sort(todas.begin(), todas.end());
            for (std::size_t s = 0; s < todas.size(); ++s)
                EXPECT_EQ(todas[s], s);
            EXPECT_EQ(todas.size(), claseDe.size());
        }
}

TEST(Particion, EnOrdenLaVerificacionSonLasUltimasDeCadaClase)
{
    const std::vector<std::size_t> claseDe{0, 0, 0, 1, 1, 1};
    const Particion p = Partir(6, claseDe, 2, 1.0 / 3.0, std::nullopt);
    EXPECT_EQ(p.entrenamiento, (std::vector<std::size_t>{0, 1, 3, 4}));
    EXPECT_EQ(p.verificacion, (std::vector<std::size_t>{2, 5}));
}

TEST(Particion, LaSemillaFijaElBarajado)
{
    // mt19937(1) da 1791095845 y 4282876139: j = 1791095845 mod 3 = 1, luego
    // 4282876139 mod 2 = 1.
    std::vector<std::size_t> tres{0, 1, 2};
    Barajar(tres, 1);
    EXPECT_EQ(tres, (std::vector<std::size_t>{0, 2, 1}));

    std::vector<std::size_t> claseDe(40);
    for (std::size_t s = 0; s < claseDe.size(); ++s)
        claseDe[s] = s / 20;
    const Particion a = Partir(40, claseDe, 2, 0.25, 123);
    const Particion b = Partir(40, claseDe, 2, 0.25, 123);
    const Particion c = Partir(40, claseDe, 2, 0.25, 124);
    EXPECT_EQ(a.entrenamiento, b.entrenamiento);
    EXPECT_EQ(a.verificacion, b.verificacion);
    EXPECT_NE(a.entrenamiento, c.entrenamiento);
    // Barajado también el entrenamiento escrito: no queda ordenado por clase.
    EXPECT_FALSE(std::is_sorted(a.entrenamiento.begin(), a.entrenamiento.end()));
}

Muestras MuestrasDeColumnas(const std::vector<std::vector<double>>& columnas)
{
    Muestras m;
    for (std::size_t j = 0; j < columnas.size(); ++j)
        m.nombresEntradas.push_back("c" + std::to_string(j + 1));
    for (std::size_t s = 0; s < columnas[0].size(); ++s) {
        std::vector<double> x;
        for (const auto& columna : columnas)
            x.push_back(columna[s]);
        m.entradas.push_back(x);
        m.objetivos.emplace_back();
    }
    return m;
}

TEST(Escalado, SoloConElEntrenamientoYConstantesACero)
{
    // Entrenamiento: las tres primeras; la cuarta sólo se escala.
    const Muestras m = MuestrasDeColumnas({{1, 3, 5, 7}, {2, 2, 2, 9}});
    const std::vector<std::size_t> entrenamiento{0, 1, 2};
    struct Caso {
        TipoEscalado tipo;
        double a, b;
        double cuarta;
    };
    const Caso casos[] = {
        {TipoEscalado::Ninguno, 0, 1, 7},
        {TipoEscalado::CeroUno, 1, 5, 1.5},
        {TipoEscalado::MenosUnoUno, 1, 5, 2},
        {TipoEscalado::Tipificado, 3, std::sqrt(8.0 / 3.0), 4 / std::sqrt(8.0 / 3.0)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(NombreTipoEscalado(caso.tipo));
        Muestras escaladas = m;
        const Escalado e = AjustarEscalado(escaladas, entrenamiento, caso.tipo);
        EXPECT_DOUBLE_EQ(e.columnas[0].a, caso.a);
        EXPECT_DOUBLE_EQ(e.columnas[0].b, caso.b);
        AplicarEscalado(e, escaladas);
        EXPECT_DOUBLE_EQ(escaladas.entradas[3][0], caso.cuarta);
        // La segunda columna es constante en el entrenamiento.
        EXPECT_EQ(escaladas.entradas[3][1], caso.tipo == TipoEscalado::Ninguno ? 9.0 : 0.0);
    }
}

// Valores cerca del mayor double: las cuentas no desbordan y lo escalado es
// finito (antes, inf en los ficheros de datos y en el de escalado).
TEST(Escalado, ValoresEnormesDanNumerosFinitos)
{
    const double mayor = 1.7e308;
    const Muestras m = MuestrasDeColumnas({{mayor, -mayor, 0, mayor / 2}});
    struct Caso {
        TipoEscalado tipo;
        double a, b;
        std::vector<double> escaladas;
    };
    const double desviacion = mayor * std::sqrt(2.0 / 3.0);
    const Caso casos[] = {
        {TipoEscalado::CeroUno, -mayor, mayor, {1, 0, 0.5, 0.75}},
        {TipoEscalado::MenosUnoUno, -mayor, mayor, {1, -1, 0, 0.5}},
        {TipoEscalado::Tipificado, 0, desviacion, {mayor / desviacion, -mayor / desviacion, 0, mayor / 2 / desviacion}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(NombreTipoEscalado(caso.tipo));
        Muestras escaladas = m;
        const Escalado e = AjustarEscalado(escaladas, {0, 1, 2}, caso.tipo);
        EXPECT_DOUBLE_EQ(e.columnas[0].a, caso.a);
        EXPECT_DOUBLE_EQ(e.columnas[0].b, caso.b);
        ASSERT_EQ(AplicarEscalado(e, escaladas), "");
        for (std::size_t s = 0; s < caso.escaladas.size(); ++s)
            EXPECT_DOUBLE_EQ(escaladas.entradas[s][0], caso.escaladas[s]) << s;
    }
}

// Lo que no da un número finito se rechaza nombrando la columna.
TEST(Escalado, UnValorQueNoDaUnNumeroFinitoSeRechaza)
{
    Muestras m = MuestrasDeColumnas({{1.7e308, 1}});
    m.nombresEntradas[0] = "peso";
    Escalado e;
    e.columnas.push_back({"peso", TipoEscalado::Tipificado, 0, 1e-320});
    EXPECT_EQ(AplicarEscalado(e, m), "La columna \"peso\" no se puede escalar: su valor 1.6999999999999999e+308 con "
                                     "tipificado 0 9.9998886718268301e-321 no da un número finito.");
}

// Lo que se va a escribir se lee antes como se leerá: una clase que el
// fichero de texto no puede guardar (pasaría a "??") no volvería igual.
TEST(Escalado, ElFicheroSeReleeAntesDeEscribirlo)
{
    Muestras m = MuestrasDeColumnas({{1, 2, 3}});
    m.nombresEntradas[0] = "ancho 日";
    for (const auto& [clases, mensaje] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"roja", "azul"}, ""},
             {{"日本", "中国"},
              "El fichero de escalado \"s.txt\" no devolvería al leerlo la clase \"日本\": tiene caracteres que un "
              "fichero de texto de los programas no puede guardar."}}) {
        m.clases = clases;
        const Escalado e = AjustarEscalado(m, {0, 1, 2}, TipoEscalado::CeroUno);
        EXPECT_EQ(ComprobarReleido("s.txt", TextoWindows(TextoEscalado(e)), e), mensaje);
    }
}

TEST(Escalado, ElFicheroDevuelveLosMismosNumeros)
{
    CarpetaTemporal carpeta;
    const Muestras m = MuestrasDeColumnas({{0.1, 0.2 + 0.1, 1e-300}, {1.0 / 3.0, -2.5e10, 7}});
    Muestras con = m;
    con.nombresEntradas[1] = "ancho del pétalo";
    con.clases = {"Iris setosa", "b"};
    for (const TipoEscalado tipo : {TipoEscalado::CeroUno, TipoEscalado::Tipificado}) {
        const Escalado escrito = AjustarEscalado(con, {0, 1, 2}, tipo);
        const std::string ruta = carpeta.Ruta("escalado.txt");
        std::string error;
        ASSERT_TRUE(GuardarTextoSeguro(ruta, TextoEscalado(escrito), error)) << error;
        Escalado leido;
        ASSERT_EQ(LeerEscalado(ruta, leido), "");
        ASSERT_EQ(leido.columnas.size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_EQ(leido.columnas[j].nombre, escrito.columnas[j].nombre);
            EXPECT_EQ(leido.columnas[j].tipo, tipo);
            EXPECT_EQ(std::memcmp(&leido.columnas[j].a, &escrito.columnas[j].a, sizeof(double)), 0);
            EXPECT_EQ(std::memcmp(&leido.columnas[j].b, &escrito.columnas[j].b, sizeof(double)), 0);
        }
        EXPECT_EQ(leido.clases, escrito.clases);
    }
}

TEST(Escalado, FicheroQueNoSeEntiende)
{
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.Ruta("e.txt");
    // Los dos últimos se entienden pero no se pueden aplicar.
    for (const char* texto : {"0-1 1\r\n", "doble 1 2 x\r\n", "0-1 1 2,5 x\r\n", "clase a\r\n0-1 1 2 x\r\n", "/ nada\r\n",
                              "menos1-1 3 1 x\r\n", "tipificado 0 -1 x\r\n"}) {
        EscribirFichero(ruta, texto);
        Escalado e;
        EXPECT_NE(LeerEscalado(ruta, e), "") << texto;
    }
}

// Una clase tan larga que su comentario pasaría del límite de línea de los
// lectores: ningún programa leería el fichero, así que no se escribe (el
// binario no tiene líneas y sí se puede).
TEST(Reparto, UnaLineaQueLosProgramasNoLeenNoSeEscribe)
{
    Muestras m = MuestrasDeColumnas({{1, 2, 3, 4}});
    m.clases = {"a", std::string(kMaximoLinea, 'b')};
    m.claseDe = {0, 1, 0, 1};
    for (const char* extension : {".txt", ".bin"}) {
        SCOPED_TRACE(extension);
        OpcionesReparto opciones;
        opciones.entrenamiento = std::string("e") + extension;
        opciones.verificacion = std::string("v") + extension;
        opciones.fraccion = 0.5;
        Muestras copia = m;
        FicherosRepartidos repartidos;
        const std::string error = RepartirFicheros(copia, opciones, repartidos);
        if (std::string(extension) == ".bin") {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error, "El fichero \"e.txt\" tendría una línea de más de 32 MiB, que los programas no leen: "
                             "¿hay un nombre de columna o una clase tan largos?");
            EXPECT_TRUE(repartidos.ficheros.empty());
        }
    }
}

} // namespace

} // namespace redes

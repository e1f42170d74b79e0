// Agrupamiento y anchuras: conjuntos pequeños calculados a mano y, contra el
// recorrido en orden de todos los centros, conjuntos hechos para las cotas
// con que la asignación se salta distancias (empates exactos, repetidas,
// centros que coinciden o se quedan sin muestras, diferencias en el último
// bit, magnitudes extremas), en cada nivel vectorial y con 1 y 2 hilos.

#include "ReferenciaVetra.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "soporte/MismosBits.h"
#include "soporte/SecuenciaFija.h"
#include "vetra/Agrupamiento.h"
#include "vetra/BloquesCentros.h"
#include "vetra/CalculoRed.h"
#include "vetra/CotasAgrupamiento.h"
#include "vetra/VecinosEnBloques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace redes::vetra {

namespace {

// Conjunto de una entrada por muestra, sin salidas.
void Llenar(CConjuntoDatos& datos, const std::vector<double>& x)
{
    datos.Reservar(static_cast<std::uint32_t>(x.size()), 1, 0);
    for (std::size_t s = 0; s < x.size(); ++s)
        datos.m_Entradas.m_ppFilas[s][0] = x[s];
}

struct Resultado {
    int iteraciones = 0;
    std::vector<double> centros;
};

Resultado Agrupar(const std::vector<double>& x, std::uint32_t h)
{
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Llenar(datos, x);
    CMatrizReales centros;
    centros.Redimensionar(h, 1);
    CAgrupamiento agrupamiento(datos, h);
    agrupamiento.ColocarIniciales(centros);
    CEquipoCalculo equipo;
    Resultado r;
    do
        ++r.iteraciones;
    while (!agrupamiento.Iterar(centros, equipo) && r.iteraciones < 100);
    for (std::uint32_t j = 0; j < h; ++j)
        r.centros.push_back(centros.m_ppFilas[j][0]);
    return r;
}

TEST(Agrupamiento, CasosCalculadosAMano)
{
    struct Caso {
        const char* nombre;
        std::vector<double> x;
        std::uint32_t h;
        int iteraciones;
        std::vector<double> centros;
    };
    const Caso casos[] = {
        // Centros 0 y 1; 1ª: {0} y {1,10,11} → 0, 22/3; 2ª: {0,1} y {10,11}; 3ª igual.
        {"converge en tres", {0, 1, 10, 11}, 2, 3, {0.5, 10.5}},
        // La muestra 1 está a la misma distancia de 0 y de 2: va al índice menor.
        {"empate al menor", {0, 2, 1}, 2, 2, {0.5, 2.0}},
        // Todas empatan con el centro 0; el 1 queda sin muestras y no se mueve.
        {"centro sin muestras", {5, 5, 5}, 2, 1, {5.0, 5.0}},
        {"una sola unidad", {1, 2, 6}, 1, 2, {3.0}},
    };
    for (const Caso& c : casos) {
        const Resultado r = Agrupar(c.x, c.h);
        EXPECT_EQ(r.iteraciones, c.iteraciones) << c.nombre;
        EXPECT_EQ(r.centros, c.centros) << c.nombre;
    }
}

// Un documento cargado puede no tener unidades: nada que agrupar.
TEST(Agrupamiento, SinUnidadesOcultas)
{
    EXPECT_EQ(Agrupar({1, 2, 6}, 0).iteraciones, 1);
}

TEST(Agrupamiento, AnchurasEnCiclo)
{
    struct Caso {
        std::vector<std::vector<double>> centros;
        std::vector<double> anchuras;
    };
    const Caso casos[] = {
        {{{0}, {1}, {3}}, {1, 1, 2}},
        {{{0, 0}, {3, 4}, {0, 1}}, {1, std::sqrt(18.0), 1}},
        {{{2}}, {0}},           // una unidad: su propio centro, anchura 0
        {{{1}, {1}}, {0, 0}},   // centros iguales
    };
    for (const Caso& c : casos) {
        const auto h = static_cast<std::uint32_t>(c.centros.size());
        const auto n = static_cast<std::uint32_t>(c.centros[0].size());
        CMatrizReales centros;
        centros.Redimensionar(h, n);
        for (std::uint32_t j = 0; j < h; ++j)
            for (std::uint32_t k = 0; k < n; ++k)
                centros.m_ppFilas[j][k] = c.centros[j][k];
        std::vector<double> anchuras(h, -1.0);
        CAgrupamiento::CalcularAnchuras(centros, h, n, anchuras.data());
        EXPECT_EQ(anchuras, c.anchuras);
    }
}


using Filas = std::vector<std::vector<double>>;

CConjuntoDatos& Conjunto(CConjuntoDatos& datos, const Filas& filas)
{
    const auto n = static_cast<std::uint32_t>(filas[0].size());
    datos.Reservar(static_cast<std::uint32_t>(filas.size()), n, 0);
    for (std::size_t s = 0; s < filas.size(); ++s)
        std::copy(filas[s].begin(), filas[s].end(), datos.m_Entradas.m_ppFilas[s]);
    return datos;
}

// Mismos bits; dos NaN valen lo mismo (su signo depende del orden de los
// operandos que elija el compilador, también en el código escalar).
bool MismosValores(const CMatrizReales& a, const CMatrizReales& b)
{
    if (a.m_nFilas != b.m_nFilas || a.m_nColumnas != b.m_nColumnas)
        return false;
    for (std::uint32_t f = 0; f < a.m_nFilas; ++f)
        for (std::uint32_t k = 0; k < a.m_nColumnas; ++k) {
            const double x = a.m_ppFilas[f][k];
            const double y = b.m_ppFilas[f][k];
            if (!(std::isnan(x) && std::isnan(y)) && std::memcmp(&x, &y, sizeof x) != 0)
                return false;
        }
    return true;
}

// Muestras alrededor de unos prototipos, como las de las medidas.
Filas EnGrupos(std::uint32_t muestras, std::uint32_t entradas, std::uint32_t grupos, double ruido,
               std::uint64_t semilla)
{
    CSecuenciaFija azar(semilla);
    Filas prototipos(grupos, std::vector<double>(entradas));
    for (auto& p : prototipos)
        for (double& v : p)
            v = azar.Siguiente() * 4.0;
    Filas filas(muestras, std::vector<double>(entradas));
    for (std::uint32_t s = 0; s < muestras; ++s) {
        const auto& p = prototipos[static_cast<std::uint32_t>(azar.Siguiente() * grupos)];
        for (std::uint32_t k = 0; k < entradas; ++k)
            filas[s][k] = p[k] + (azar.Siguiente() - 0.5) * ruido;
    }
    return filas;
}

// Valores de un repertorio pequeño: muchas distancias iguales y muestras repetidas.
Filas DeRepertorio(std::uint32_t muestras, std::uint32_t entradas, const std::vector<double>& repertorio,
                   std::uint64_t semilla)
{
    CSecuenciaFija azar(semilla);
    Filas filas(muestras, std::vector<double>(entradas));
    for (auto& fila : filas)
        for (double& v : fila)
            v = repertorio[static_cast<std::size_t>(azar.Siguiente() * static_cast<double>(repertorio.size()))];
    return filas;
}

// Los primeros `iguales` centros iniciales en el mismo punto: el de menor
// índice se lleva las muestras y los demás se quedan sin ellas.
Filas ConCentrosIguales(Filas filas, std::uint32_t iguales)
{
    for (std::uint32_t s = 1; s < iguales; ++s)
        filas[s] = filas[0];
    return filas;
}

// Muestras en el punto medio exacto de dos centros iniciales (enteros).
Filas Equidistantes()
{
    Filas filas;
    for (int j = 0; j < 9; ++j)
        filas.push_back({static_cast<double>(2 * j), static_cast<double>(j % 3), 1.0});
    for (int r = 0; r < 6; ++r)
        for (int j = 0; j + 1 < 9; ++j)
            filas.push_back({2.0 * j + 1.0, 0.5 * ((j % 3) + ((j + 1) % 3)), 1.0});
    return filas;
}

// Coordenadas que difieren en el último bit, y cuadrados distintos cuya
// raíz redondea igual (1 + 2⁻⁵² tiene raíz 1).
Filas UltimoBit(std::uint32_t muestras, std::uint64_t semilla)
{
    CSecuenciaFija azar(semilla);
    const double t = std::ldexp(1.0, -26);
    const std::vector<double> base{1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 1.0 + t, 0.0, t};
    Filas filas(muestras, std::vector<double>(3));
    for (auto& fila : filas)
        for (double& v : fila)
            v = base[static_cast<std::size_t>(azar.Siguiente() * static_cast<double>(base.size()))] +
                (azar.Siguiente() < 0.5 ? 0.0 : 1.0);
    return filas;
}

// Grupos escalados: cuadrados que desbordan los subnormales, o coordenadas
// por encima de lo que admiten las cotas (se recorren todos los centros).
Filas Escalados(Filas filas, double escala)
{
    for (auto& fila : filas)
        for (double& v : fila)
            v *= escala;
    return filas;
}

Filas ConInfinitos(Filas filas)
{
    filas[40][1] = std::numeric_limits<double>::infinity();
    filas[77][0] = -std::numeric_limits<double>::infinity();
    return filas;
}

struct CasoExacto {
    const char* nombre;
    Filas filas;
    std::uint32_t ocultas;
    std::size_t memoriaCotas = CAsignacionPodada::kMemoriaCotasBloque;
    // Cambio de los centros entre iteraciones, el mismo en los dos cálculos.
    std::function<void(int iteracion, CMatrizReales& centros)> tocar = {};
};

// Cada iteración da la misma asignación y los mismos centros que el
// recorrido en orden, y al final las mismas anchuras.
void CompararConElRecorridoEnOrden(const CasoExacto& c, unsigned hilos, const std::string& variante)
{
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Conjunto(datos, c.filas);
    const std::uint32_t n = datos.m_nEntradas;
    CMatrizReales centros;
    centros.Redimensionar(c.ocultas, n);
    CAgrupamiento agrupamiento(datos, c.ocultas, c.memoriaCotas);
    agrupamiento.ColocarIniciales(centros);
    CMatrizReales esperados(centros);
    CEquipoCalculo equipo(hilos);
    std::vector<std::uint32_t> asignacion;
    bool convergido = false;
    for (int iteracion = 1; iteracion <= 60 && !convergido; ++iteracion) {
        if (c.tocar) {
            c.tocar(iteracion, centros);
            c.tocar(iteracion, esperados);
        }
        convergido = IterarReferencia(datos, esperados, &asignacion);
        ASSERT_EQ(agrupamiento.Iterar(centros, equipo), convergido) << variante << ", iteración " << iteracion;
        ASSERT_EQ(agrupamiento.Asignacion(), asignacion) << variante << ", iteración " << iteracion;
        ASSERT_TRUE(MismosValores(centros, esperados)) << variante << ", iteración " << iteracion;
    }
    EXPECT_TRUE(convergido) << variante;
    std::vector<double> anchuras(c.ocultas);
    std::vector<double> anchurasEsperadas(c.ocultas);
    CAgrupamiento::CalcularAnchuras(centros, c.ocultas, n, anchuras.data());
    AnchurasReferencia(esperados, anchurasEsperadas.data());
    EXPECT_EQ(std::memcmp(anchuras.data(), anchurasEsperadas.data(), anchuras.size() * sizeof(double)), 0)
        << variante;
}

TEST(Agrupamiento, IgualQueElRecorridoEnOrden)
{
    const Filas grupos = EnGrupos(700, 6, 9, 0.8, 3);
    const std::vector<double> rejilla{0, 1, 2, 3};
    const CasoExacto casos[] = {
        {"empates en una rejilla", DeRepertorio(300, 3, rejilla, 1), 13},
        {"muestras repetidas", DeRepertorio(400, 2, {0.5, 1.5}, 2), 3},
        {"centros iguales", ConCentrosIguales(grupos, 9), 30},
        {"centros iguales, una cota por muestra", ConCentrosIguales(grupos, 9), 30, 0},
        {"a igual distancia de dos centros", Equidistantes(), 9},
        {"último bit", UltimoBit(500, 4), 17},
        {"en grupos", grupos, 41},
        {"en grupos, una cota por muestra", EnGrupos(600, 2, 7, 0.5, 5), 45, 0},
        {"cuadrados subnormales", Escalados(grupos, 1e-160), 23},
        {"coordenadas grandes", Escalados(grupos, 1e100), 23},
        {"más allá de las cotas", Escalados(grupos, 1e125), 23},
        {"infinitos", ConInfinitos(grupos), 23},
        {"un centro", grupos, 1},
        {"centros tocados entre iteraciones", grupos, 41, CAsignacionPodada::kMemoriaCotasBloque,
         [](int iteracion, CMatrizReales& centros) {
             double* uno = centros.m_ppFilas[5];
             if (iteracion == 3)
                 uno[0] = std::nextafter(uno[0], 100.0); // un poco
             if (iteracion == 5)
                 std::fill(uno, uno + centros.m_nColumnas, 50.0); // lejos de todo: se queda sin muestras
             if (iteracion == 7)
                 uno[2] = std::numeric_limits<double>::quiet_NaN(); // sin cotas una vez
             if (iteracion == 8)
                 std::fill(uno, uno + centros.m_nColumnas, 1.0);
         }},
    };
    for (NivelVectorial nivel : NivelesDelProcesador()) {
        LimitarNivelVectorial(nivel);
        for (const CasoExacto& c : casos)
            for (unsigned hilos : {1u, 2u})
                CompararConElRecorridoEnOrden(
                    c, hilos, std::string(c.nombre) + ", " + NombreNivel(nivel) + ", " + std::to_string(hilos) + " hilos");
    }
    LimitarNivelVectorial(NivelVectorial::Avx512);
}

// En grupos separados las cotas descartan casi todo: tras la primera
// iteración se calculan menos bloques, y con los centros quietos ninguno.
TEST(Agrupamiento, LasCotasAhorranDistancias)
{
    for (std::size_t memoriaCotas : {CAsignacionPodada::kMemoriaCotasBloque, std::size_t{0}}) {
        CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
        Conjunto(datos, EnGrupos(900, 2, 6, 0.3, 7));
        CMatrizReales centros;
        centros.Redimensionar(48, 2);
        CAgrupamiento agrupamiento(datos, 48, memoriaCotas);
        agrupamiento.ColocarIniciales(centros);
        CEquipoCalculo equipo(1);
        agrupamiento.Iterar(centros, equipo);
        EXPECT_EQ(agrupamiento.ParesCalculados(), agrupamiento.ParesCompletos());
        std::uint64_t calculados = 0;
        std::uint64_t completos = 0;
        int iteraciones = 0;
        while (!agrupamiento.Iterar(centros, equipo) && ++iteraciones < 100) {
            calculados += agrupamiento.ParesCalculados();
            completos += agrupamiento.ParesCompletos();
        }
        EXPECT_LT(calculados, completos / 2) << memoriaCotas;
        agrupamiento.Iterar(centros, equipo);
        EXPECT_EQ(agrupamiento.ParesCalculados(), 0u) << memoriaCotas;
    }
}

// La distancia calculada en orden, convertida en cotas, encierra la exacta:
// la suma de los cuadrados en __float128 (113 bits: restas y cuadrados
// exactos, y la suma con un error relativo por debajo de 2⁻⁹⁰).
TEST(Agrupamiento, LasCotasEncierranLaDistanciaExacta)
{
    struct Familia {
        const char* nombre;
        std::uint32_t entradas;
        // La pareja (c, x) de la coordenada k a partir de dos valores en [0, 1).
        std::function<std::pair<double, double>(std::uint32_t, double, double)> coordenadas;
    };
    // Tras un primer cuadrado 1, cuadrados de algo más (o algo menos) de
    // medio ulp de 1: cada suma redondea hacia arriba (o hacia abajo) y el
    // error crece con el número de entradas.
    const double masDeMedio = std::sqrt(0x1p-53) * (1.0 + 0x1p-18);
    const double menosDeMedio = std::sqrt(0x1p-53) * (1.0 - 0x1p-18);
    const Familia familias[] = {
        {"misma escala", 400, [](std::uint32_t, double a, double b) { return std::make_pair(1.0 + a, 1.0 + b); }},
        {"muchas entradas", 20000, [](std::uint32_t, double a, double b) { return std::make_pair(a, b); }},
        {"casi iguales", 300,
         [](std::uint32_t, double a, double b) {
             const double x = 1.0 + a;
             return std::make_pair(x + std::ldexp(std::floor(b * 7.0) - 3.0, -52), x);
         }},
        {"cuadrados subnormales", 60,
         [](std::uint32_t, double a, double b) { return std::make_pair(std::ldexp(a, -540), std::ldexp(b, -540)); }},
        {"escalas mezcladas", 200,
         [](std::uint32_t, double a, double b) {
             const int e = static_cast<int>(a * 600.0) - 300;
             return std::make_pair(std::ldexp(1.0 + b, e), std::ldexp(1.0 + a, e));
         }},
        {"sumas que redondean hacia arriba", 20000,
         [&](std::uint32_t k, double, double) { return std::make_pair(k == 0 ? 1.0 : masDeMedio, 0.0); }},
        {"sumas que redondean hacia abajo", 20000,
         [&](std::uint32_t k, double, double) { return std::make_pair(k == 0 ? 1.0 : menosDeMedio, 0.0); }},
    };
    using Cuadruple = __float128;
    CSecuenciaFija azar(11);
    for (const Familia& f : familias) {
        const CMargenDistancias margen(f.entradas);
        std::vector<double> c(f.entradas);
        std::vector<double> x(f.entradas);
        for (int vez = 0; vez < (f.entradas > 1000 ? 2 : 40); ++vez) {
            Cuadruple exacta = 0;
            for (std::uint32_t k = 0; k < f.entradas; ++k) {
                std::tie(c[k], x[k]) = f.coordenadas(k, azar.Siguiente(), azar.Siguiente());
                const Cuadruple d = static_cast<Cuadruple>(c[k]) - static_cast<Cuadruple>(x[k]);
                exacta += d * d;
            }
            const double calculada = DistanciaEuclidea(c.data(), x.data(), f.entradas);
            const Cuadruple superior = margen.CotaSuperior(calculada);
            const Cuadruple inferior = std::max(margen.CotaInferior(calculada), 0.0);
            const Cuadruple holgura = 0x1p-90;
            EXPECT_TRUE(superior * superior >= exacta * (1 + holgura)) << f.nombre << " " << vez;
            EXPECT_TRUE(inferior * inferior <= exacta * (1 - holgura)) << f.nombre << " " << vez;
        }
    }
}

TEST(Agrupamiento, ArribaYAbajoSonLosDoublesVecinos)
{
    constexpr double kMinimo = std::numeric_limits<double>::denorm_min();
    constexpr double kMaximo = std::numeric_limits<double>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Caso {
        double z, arriba, abajo;
    };
    const Caso casos[] = {
        {1.0, 1.0 + 0x1p-52, 1.0 - 0x1p-53},
        {-1.0, -1.0 + 0x1p-53, -1.0 - 0x1p-52},
        {0.0, kMinimo, -kMinimo},
        {-0.0, kMinimo, -kMinimo},
        {kMinimo, 2 * kMinimo, 0.0},
        {-kMinimo, -0.0, -2 * kMinimo},
        {kMaximo, kInf, std::nextafter(kMaximo, 0.0)},
        {kInf, kInf, kMaximo},
        {-kInf, -kMaximo, -kInf},
    };
    for (const Caso& c : casos) {
        const double arriba = Arriba(c.z);
        const double abajo = Abajo(c.z);
        EXPECT_EQ(std::memcmp(&arriba, &c.arriba, sizeof arriba), 0) << c.z;
        EXPECT_EQ(std::memcmp(&abajo, &c.abajo, sizeof abajo), 0) << c.z;
    }
    EXPECT_TRUE(std::isnan(Arriba(std::nan(""))));
    EXPECT_TRUE(std::isnan(Abajo(std::nan(""))));
}

// El orden de los bloques es una permutación de los centros y junta en un
// bloque los de un mismo grupo cuando los grupos son de 8.
TEST(Agrupamiento, VecinosEnBloques)
{
    constexpr std::uint32_t kGrupos = 5;
    Filas filas;
    for (std::uint32_t i = 0; i < 8 * kGrupos; ++i) // grupos intercalados: el i va al grupo i mod 5
        filas.push_back({100.0 * (i % kGrupos) + 0.01 * i, 1.0});
    filas.push_back({7.0, 7.0}); // y uno suelto en un bloque incompleto
    CMatrizReales centros;
    centros.Redimensionar(static_cast<std::uint32_t>(filas.size()), 2);
    for (std::uint32_t j = 0; j < centros.m_nFilas; ++j)
        std::copy(filas[j].begin(), filas[j].end(), centros.m_ppFilas[j]);
    BloquesCentros natural;
    natural.Reservar(centros.m_nFilas, 2);
    natural.Copiar(centros.m_ppFilas);
    CVecinosEnBloques vecinos;
    vecinos.Reservar(centros.m_nFilas);
    std::vector<std::uint32_t> orden(centros.m_nFilas);
    vecinos.Ordenar(natural, centros.m_ppFilas, FuncionesDelNivel(), orden.data());
    std::vector<std::uint32_t> ordenado = orden;
    std::sort(ordenado.begin(), ordenado.end());
    for (std::uint32_t j = 0; j < ordenado.size(); ++j)
        ASSERT_EQ(ordenado[j], j);
    for (std::uint32_t b = 0; b < kGrupos; ++b)
        for (std::uint32_t c = 1; c < kCentrosPorBloque; ++c)
            EXPECT_EQ(orden[b * kCentrosPorBloque + c] % kGrupos, orden[b * kCentrosPorBloque] % kGrupos)
                << "bloque " << b;
    EXPECT_EQ(orden.back(), 8 * kGrupos);
}

} // namespace

} // namespace redes::vetra

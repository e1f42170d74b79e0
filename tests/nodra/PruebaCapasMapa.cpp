// Las capas del mapa (U-matriz, aciertos, componentes, etiquetas) sobre mapas
// hechos a mano, el origen movido sobre el toro, los bordes entre clases, los
// colores de las celdas, el CSV de una capa y las capas de un documento con
// sus errores.

#include "SoporteNodra.h"

#include "nodra/BordesClases.h"
#include "nodra/CalculoCapas.h"
#include "nodra/CapasDocumento.h"
#include "nodra/EspacioMapa.h"
#include "nodra/Etiquetado.h"
#include "nodra/FormatoCapa.h"
#include "nodra/IdentificadoresNodra.h"
#include "nodra/PaletaCapas.h"
#include "nodra/TextoCsvCapa.h"
#include "plataforma/Aleatorio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <sstream>

namespace redes::nodra {

namespace {

CMatrizReales Pesos(const std::vector<std::vector<double>>& filas)
{
    CMatrizReales pesos;
    pesos.Redimensionar(static_cast<std::uint32_t>(filas.size()), static_cast<std::uint32_t>(filas[0].size()));
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
            pesos.m_ppFilas[k][j] = filas[k][j];
    return pesos;
}

// Conjunto ya normalizado: cada fila es el vector de N+1 componentes.
void LlenarConjunto(CConjuntoDatos& datos, const std::vector<std::vector<double>>& entradas)
{
    const auto n1 = static_cast<std::uint32_t>(entradas[0].size());
    datos.Reservar(static_cast<std::uint32_t>(entradas.size()), n1, 0);
    for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
        for (std::uint32_t j = 0; j < n1; ++j)
            datos.m_Entradas.m_ppFilas[s][j] = entradas[s][j];
    datos.m_bAumentado = true;
}

// El CSV leído de vuelta, fila a fila.
std::vector<std::vector<double>> LeerCsv(const std::string& texto)
{
    std::vector<std::vector<double>> filas;
    std::istringstream lineas(texto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        EXPECT_EQ(linea.back(), '\r');
        linea.pop_back();
        std::vector<double> fila;
        std::istringstream campos(linea);
        std::string campo;
        while (std::getline(campos, campo, ','))
            fila.push_back(std::strtod(campo.c_str(), nullptr));
        filas.push_back(fila);
    }
    return filas;
}

TEST(UMatriz, MapasHechosAMano)
{
    const double r2 = std::sqrt(2.0);
    struct Caso {
        const char* nombre;
        GeometriaMapa mapa;
        std::vector<std::vector<double>> pesos;
        std::vector<double> esperada;
    };
    const Caso casos[] = {
        // Una neurona: sus cuatro vecinas son ella misma.
        {"1 × 1", {1, 1}, {{0.6, 0.8}}, {0.0}},
        // Una fila: arriba y abajo es la propia neurona y suman 0; la
        // distancia lleva las dos componentes (3, 4, 5).
        {"1 × 2", {1, 2}, {{0, 0}, {3, 4}}, {2.5, 2.5}},
        // Izquierda de la columna 0 es la columna 2.
        {"1 × 3", {1, 3}, {{1, 0}, {0, 1}, {-1, 0}}, {(2 + r2) / 4, 2 * r2 / 4, (2 + r2) / 4}},
        // Tres filas que envuelven (arriba de la fila 0 es la 2) y dos
        // columnas, cuya vecina izquierda y derecha es la misma neurona.
        {"3 × 2", {3, 2}, {{0, 0}, {1, 0}, {3, 0}, {3, 0}, {7, 0}, {5, 0}}, {3.0, 2.0, 1.75, 1.0, 3.75, 2.5}},
    };
    for (const Caso& caso : casos) {
        const CapaMapa capa = CapaUMatriz(caso.mapa, Pesos(caso.pesos));
        EXPECT_EQ(capa.tipo, TipoCapa::UMatriz);
        ASSERT_EQ(capa.valores.size(), caso.esperada.size()) << caso.nombre;
        for (std::size_t k = 0; k < capa.valores.size(); ++k)
            EXPECT_DOUBLE_EQ(capa.valores[k], caso.esperada[k]) << caso.nombre << ", neurona " << k;
        EXPECT_DOUBLE_EQ(capa.minimo, *std::min_element(caso.esperada.begin(), caso.esperada.end())) << caso.nombre;
        EXPECT_DOUBLE_EQ(capa.maximo, *std::max_element(caso.esperada.begin(), caso.esperada.end())) << caso.nombre;
    }
}

TEST(PlanoComponente, PrimeroYUltimoDeLosNMasUno)
{
    const CMatrizReales pesos = Pesos({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}});
    const CapaMapa primero = CapaComponente({2, 1}, pesos, 1);
    EXPECT_EQ(primero.valores, (std::vector<double>{0.1, 0.4}));
    const CapaMapa ultimo = CapaComponente({2, 1}, pesos, 3);
    EXPECT_EQ(ultimo.valores, (std::vector<double>{0.3, 0.6}));
    EXPECT_EQ(ultimo.componente, 3u);
    EXPECT_EQ(TituloCapa(ultimo), "Componente 3");
    EXPECT_DOUBLE_EQ(ultimo.minimo, 0.3);
    EXPECT_DOUBLE_EQ(ultimo.maximo, 0.6);
}

TEST(CapaAciertos, CuentaConLaGanadoraDelEntrenamiento)
{
    // Neuronas en (1, 0), (0, 1), (−1, 0) y otra vez (1, 0): la 3 empata
    // siempre con la 0 y pierde, como al entrenar.
    const CMatrizReales pesos = Pesos({{1, 0}, {0, 1}, {-1, 0}, {1, 0}});
    CEspacioMapa espacio({2, 2}, pesos);
    CConjuntoDatos datos(false);
    LlenarConjunto(datos, {{0.9, 0.1}, {1, 0}, {-1, 0.1}, {0.8, 0.2}, {0.1, 0.9}});
    const CapaMapa capa = CapaAciertos({2, 2}, espacio, datos);
    EXPECT_EQ(capa.valores, (std::vector<double>{3, 1, 1, 0}));
    // El recorrido de la escala es el de las neuronas con algún acierto.
    EXPECT_DOUBLE_EQ(capa.minimo, 1.0);
    EXPECT_DOUBLE_EQ(capa.maximo, 3.0);
}

TEST(CapaAciertos, SumanLasMuestrasConUnoYDosHilos)
{
    // Bastante trabajo para que las muestras se repartan entre dos hilos.
    const GeometriaMapa mapa{10, 12};
    std::vector<std::vector<double>> filas(120, std::vector<double>(3));
    for (auto& fila : filas)
        for (double& v : fila)
            v = Aleatorio() / double{kAleatorioMaximo} - 0.5;
    std::vector<std::vector<double>> muestras(300, std::vector<double>(3));
    for (auto& muestra : muestras)
        for (double& v : muestra)
            v = Aleatorio() / double{kAleatorioMaximo} - 0.5;
    const CMatrizReales pesos = Pesos(filas);
    CConjuntoDatos datos(false);
    LlenarConjunto(datos, muestras);
    CEspacioMapa uno(mapa, pesos, 1);
    CEspacioMapa dos(mapa, pesos, 2);
    const CapaMapa conUno = CapaAciertos(mapa, uno, datos);
    const CapaMapa conDos = CapaAciertos(mapa, dos, datos);
    EXPECT_EQ(std::accumulate(conUno.valores.begin(), conUno.valores.end(), 0.0), 300.0);
    EXPECT_EQ(conUno.valores, conDos.valores);
}

TEST(OrigenMapa, CeldasYNeuronasSobreElToro)
{
    const GeometriaMapa mapa{3, 4};
    const OrigenMapa origen{2, 3};
    struct Caso {
        std::uint32_t r, c;
        PosicionNeurona neurona;
    };
    const Caso casos[] = {{0, 0, {2, 3}}, {0, 1, {2, 0}}, {1, 1, {0, 0}}, {2, 3, {1, 2}}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(NeuronaEnCelda(mapa, origen, caso.r, caso.c), caso.neurona) << caso.r << "," << caso.c;
        EXPECT_EQ(CeldaDeNeurona(mapa, origen, caso.neurona), (PosicionNeurona{caso.r, caso.c}));
    }
    // Desplazar da la vuelta en los dos sentidos y con más de una vuelta.
    EXPECT_EQ(DesplazarOrigen(mapa, origen, 1, 1), (OrigenMapa{0, 0}));
    EXPECT_EQ(DesplazarOrigen(mapa, origen, -5, -9), (OrigenMapa{0, 2}));
    EXPECT_EQ(DesplazarOrigen(mapa, origen, 3, 400), origen);
    // Centrar deja la neurona en la celda del centro.
    for (const PosicionNeurona neurona : {PosicionNeurona{0, 0}, PosicionNeurona{2, 1}}) {
        const OrigenMapa centrado = CentrarEn(mapa, neurona);
        EXPECT_EQ(NeuronaEnCelda(mapa, centrado, 1, 2), neurona);
    }
    EXPECT_EQ(CentrarEn({1, 1}, {0, 0}), (OrigenMapa{0, 0}));
}

TEST(BordesClases, MapaDeTresClasesConUnaLibreYUnaErronea)
{
    constexpr std::int32_t L = ETIQUETA_LIBRE;
    constexpr std::int32_t E = ETIQUETA_ERRONEA;
    constexpr auto I = LadoCelda::Izquierdo;
    constexpr auto A = LadoCelda::Inferior;
    const GeometriaMapa mapa{3, 4};
    // Fila 0 abajo. La libre (1, 1) y la errónea (2, 0) tocan otras clases
    // sin hacer borde; (0, 0)–(0, 3) y (2, 1)–(0, 1) son clases distintas
    // que sólo se tocan dando la vuelta al toro.
    const std::vector<std::int32_t> etiquetas = {0, 0, 1, 1, //
                                                 0, L, 1, 2, //
                                                 E, 2, 2, 2};
    struct Caso {
        OrigenMapa origen;
        std::vector<BordeClases> esperados;
    };
    const Caso casos[] = {
        {{0, 0}, {{0, 2, I}, {1, 3, I}, {1, 3, A}, {2, 2, A}}},
        // Las filas 1, 2, 0 y las columnas 2, 3, 0, 1 del mapa: los bordes
        // que cruzaban la vuelta quedan dentro y los que cortan la imagen
        // nueva ((0, 1)–(0, 2) y (0, 3)–(1, 3)) desaparecen.
        {{1, 2}, {{0, 1, I}, {0, 2, I}, {1, 0, A}, {2, 0, A}, {2, 1, A}, {2, 2, I}, {2, 3, A}}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(BordesEntreClases(mapa, etiquetas, caso.origen), caso.esperados)
            << caso.origen.fila << "," << caso.origen.columna;

    // Con cualquier origen, cada borde sin origen cuyas dos celdas siguen
    // juntas en la imagen girada está también en ella, girado.
    const std::vector<BordeClases> sinGirar = BordesEntreClases(mapa, etiquetas, {});
    for (std::uint32_t f0 = 0; f0 < mapa.filas; ++f0)
        for (std::uint32_t c0 = 0; c0 < mapa.columnas; ++c0) {
            const OrigenMapa origen{f0, c0};
            const std::vector<BordeClases> girados = BordesEntreClases(mapa, etiquetas, origen);
            for (const BordeClases& borde : sinGirar) {
                const PosicionNeurona celda = CeldaDeNeurona(mapa, origen, {borde.fila, borde.columna});
                const bool cortado = borde.lado == I ? celda.columna == 0 : celda.fila == 0;
                if (cortado)
                    continue;
                EXPECT_NE(std::find(girados.begin(), girados.end(), BordeClases{celda.fila, celda.columna, borde.lado}),
                          girados.end())
                    << "origen " << f0 << "," << c0 << ", borde " << borde.fila << "," << borde.columna;
            }
        }
}

TEST(BordesClases, MapasSinBordesYPorQue)
{
    // Un mapa de una neurona, uno de una fila con dos clases separadas por
    // una libre y uno con etiquetas de menos (cuentan como libres).
    EXPECT_TRUE(BordesEntreClases({1, 1}, {0}, {}).empty());
    EXPECT_TRUE(BordesEntreClases({1, 3}, {0, ETIQUETA_LIBRE, 1}, {}).empty());
    EXPECT_EQ(BordesEntreClases({1, 3}, {0, 1}, {}), (std::vector<BordeClases>{{0, 1, LadoCelda::Izquierdo}}));

    const std::pair<std::vector<std::int32_t>, std::string> casos[] = {
        {{}, "El mapa no tiene neuronas con clase: etiquételo para ver los bordes entre sus clases."},
        {{ETIQUETA_LIBRE, ETIQUETA_ERRONEA},
         "El mapa no tiene neuronas con clase: etiquételo para ver los bordes entre sus clases."},
        {{ETIQUETA_LIBRE, 3, ETIQUETA_ERRONEA, 3},
         "Todas las neuronas con clase son de la clase 3: no hay bordes entre clases."},
        {{ETIQUETA_LIBRE, 3, 0}, ""},
    };
    for (const auto& [etiquetas, motivo] : casos)
        EXPECT_EQ(MotivoSinBordes(etiquetas), motivo) << etiquetas.size();
}

TEST(TextoCsvCapa, ValoresExactosYElOrigenGiraElMapa)
{
    CapaMapa capa;
    capa.tipo = TipoCapa::Componente;
    capa.filas = 2;
    capa.columnas = 3;
    capa.valores = {0.1, 1.0 / 3.0, -2.0, 1e-300, 12345.678901234567, 0.0};
    const std::string texto = TextoCsvCapa(capa, {});
    EXPECT_EQ(texto.substr(0, texto.find('\r')), "0.1,0.3333333333333333,-2");
    const auto filas = LeerCsv(texto);
    ASSERT_EQ(filas.size(), 2u);
    for (std::uint32_t f = 0; f < 2; ++f)
        for (std::uint32_t c = 0; c < 3; ++c)
            EXPECT_EQ(filas[f][c], capa.Valor(f, c)); // los mismos bits

    // Con el origen en (1, 2), la fila y la columna de la imagen giran.
    const auto girada = LeerCsv(TextoCsvCapa(capa, {1, 2}));
    ASSERT_EQ(girada.size(), 2u);
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 3; ++c)
            EXPECT_EQ(girada[r][c], filas[(r + 1) % 2][(c + 2) % 3]) << r << "," << c;
}

TEST(PaletaCapas, ColoresDeLasCeldas)
{
    EXPECT_EQ(ColorEnPaleta(Paleta::Grises, 0.0), (ColorRGB{255, 255, 255}));
    EXPECT_EQ(ColorEnPaleta(Paleta::Grises, 1.0), (ColorRGB{0, 0, 0}));
    EXPECT_EQ(ColorEnPaleta(Paleta::Color, 0.0), (ColorRGB{68, 1, 84}));
    EXPECT_EQ(ColorEnPaleta(Paleta::Color, 1.0), (ColorRGB{253, 231, 37}));
    // La luz crece a lo largo de las dos escalas: se leen también en gris.
    for (const Paleta paleta : {Paleta::Grises, Paleta::Color}) {
        double anterior = -1000.0;
        const double signo = paleta == Paleta::Grises ? -1.0 : 1.0;
        for (int i = 0; i <= 100; ++i) {
            const ColorRGB c = ColorEnPaleta(paleta, i / 100.0);
            const double luz = signo * (0.299 * c.rojo + 0.587 * c.verde + 0.114 * c.azul);
            EXPECT_GE(luz, anterior) << i;
            anterior = luz;
        }
    }

    // Etiquetas: los colores de la vista (clase 3 de 10, errónea, libre).
    CapaMapa etiquetas = CapaEtiquetas({1, 3}, {3, ETIQUETA_ERRONEA, ETIQUETA_LIBRE}, 10);
    EXPECT_EQ(ColorDeNeurona(etiquetas, 0, Paleta::Grises), (ColorRGB{178, 13, 78}));
    EXPECT_EQ(ColorDeNeurona(etiquetas, 1, Paleta::Color), (ColorRGB{0, 0, 0}));
    EXPECT_EQ(ColorDeNeurona(etiquetas, 2, Paleta::Grises), (ColorRGB{230, 230, 230}));

    // Aciertos: el cero fuera de la escala; un recorrido de un solo valor, al centro.
    CapaMapa aciertos;
    aciertos.tipo = TipoCapa::Aciertos;
    aciertos.valores = {0, 4, 4};
    FijarRecorrido(aciertos);
    EXPECT_EQ(ColorDeNeurona(aciertos, 0, Paleta::Grises), kColorSinAciertos);
    EXPECT_EQ(ColorDeNeurona(aciertos, 1, Paleta::Grises), ColorEnPaleta(Paleta::Grises, 0.5));
}

TEST(FormatoCapa, PorLaExtension)
{
    EXPECT_EQ(FormatoCapaDeNombre("a/b.csv"), FormatoCapa::Csv);
    EXPECT_EQ(FormatoCapaDeNombre("mapa.PNG"), FormatoCapa::Png);
    EXPECT_EQ(FormatoCapaDeNombre("x.svg"), FormatoCapa::Svg);
    EXPECT_EQ(FormatoCapaDeNombre("x.svg.txt"), std::nullopt);
    EXPECT_EQ(FormatoCapaDeNombre("png"), std::nullopt);
    EXPECT_EQ(TipoCapaDeNombre("umatriz"), TipoCapa::UMatriz);
    EXPECT_EQ(TipoCapaDeNombre("U-matriz"), std::nullopt);
}

class CapasDocumento : public PruebaNodra {
protected:
    // Mapa 2 × 2 sobre dos entradas sin salidas, con pesos conocidos.
    std::unique_ptr<CNodraDoc> MapaConocido()
    {
        datos = carpeta.Ruta("datos.txt");
        EscribirFichero(datos, FicheroDatos({{1, 0}, {2, 0}, {0, 1}, {-1, 0}, {0, -3}}));
        auto doc = CrearMapa({{IDC_FICHERO_DATOS, datos}, {IDC_FILAS, "2"}, {IDC_COLUMNAS, "2"}});
        // Las mismas direcciones que las entradas aumentadas (x, y, 1) / n.
        const double w[4][3] = {{1, 0, 0.2}, {0, 1, 0.2}, {-1, 0, 0.2}, {0, -1, 0.2}};
        for (std::uint32_t k = 0; k < 4; ++k)
            for (std::uint32_t j = 0; j < 3; ++j)
                Mapa(*doc).m_pesos.m_ppFilas[k][j] = w[k][j];
        return doc;
    }

    std::string datos;
};

TEST_F(CapasDocumento, CadaCapaYSusErrores)
{
    auto doc = MapaConocido();
    ASSERT_NE(doc, nullptr);
    std::string error;

    // Aciertos sobre el fichero de entrenamiento si no se da otro.
    auto aciertos = CalcularCapa(*doc, {TipoCapa::Aciertos, 1, ""}, error);
    ASSERT_TRUE(aciertos) << error;
    EXPECT_EQ(aciertos->valores, (std::vector<double>{2, 1, 1, 1}));

    auto componente = CalcularCapa(*doc, {TipoCapa::Componente, 3, ""}, error);
    ASSERT_TRUE(componente) << error;
    EXPECT_EQ(componente->valores, (std::vector<double>{0.2, 0.2, 0.2, 0.2}));

    auto etiquetas = CalcularCapa(*doc, {TipoCapa::Etiquetas, 1, ""}, error);
    ASSERT_TRUE(etiquetas);
    EXPECT_EQ(etiquetas->valores, std::vector<double>(4, ETIQUETA_LIBRE));

    const std::string tres = carpeta.Ruta("tres.txt");
    EscribirFichero(tres, FicheroDatos({{1, 2, 3}}));
    const std::string falta = carpeta.Ruta("no-existe.txt");
    const std::pair<PeticionCapa, std::string> errores[] = {
        {{TipoCapa::Componente, 4, ""}, "No hay componente 4: los pesos de este mapa tienen 3 componentes, del 1 al 3."},
        {{TipoCapa::Componente, 0, ""}, "No hay componente 0: los pesos de este mapa tienen 3 componentes, del 1 al 3."},
        {{TipoCapa::Aciertos, 1, tres}, "El fichero \"" + tres + "\" tiene 3 entradas por muestra y el mapa, 2."},
        {{TipoCapa::Aciertos, 1, falta}, "No se ha podido abrir el fichero de datos \"" + falta + "\"."},
    };
    for (const auto& [peticion, esperado] : errores) {
        error.clear();
        EXPECT_FALSE(CalcularCapa(*doc, peticion, error));
        EXPECT_EQ(error, esperado);
    }
}

} // namespace

} // namespace redes::nodra

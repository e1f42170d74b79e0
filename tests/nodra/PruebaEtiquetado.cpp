// Etiquetado global y por neuronas, regla de conflicto, clase de una
// muestra y cuenta de aciertos, con mapas y conjuntos hechos a mano.

#include "nodra/ColoresMapa.h"
#include "nodra/EspacioMapa.h"
#include "nodra/Etiquetado.h"

#include <gtest/gtest.h>

#include <vector>

namespace redes::nodra {

namespace {

// Conjunto normalizado a mano: cada entrada ya es el vector de N+1 = 2.
struct ConjuntoPrueba {
    ConjuntoPrueba(const std::vector<std::vector<double>>& entradas, const std::vector<std::vector<double>>& salidas)
        : datos(true)
    {
        const auto nSalidas = static_cast<std::uint32_t>(salidas.empty() ? 0 : salidas[0].size());
        datos.Reservar(static_cast<std::uint32_t>(entradas.size()), 2, nSalidas);
        for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
            for (std::uint32_t j = 0; j < 2; ++j)
                datos.m_Entradas.m_ppFilas[s][j] = entradas[s][j];
            for (std::uint32_t j = 0; j < nSalidas; ++j)
                datos.m_Salidas.m_ppFilas[s][j] = salidas[s][j];
        }
    }
    CConjuntoDatos datos;
};

// Tres neuronas en direcciones separadas del plano.
CMatrizReales TresNeuronas()
{
    CMatrizReales pesos;
    pesos.Redimensionar(3, 2);
    const double w[3][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}};
    for (std::uint32_t k = 0; k < 3; ++k)
        for (std::uint32_t j = 0; j < 2; ++j)
            pesos.m_ppFilas[k][j] = w[k][j];
    return pesos;
}

TEST(ClaseDeMuestra, MayorSalidaConEmpateAlPrimero)
{
    const double empate[3] = {0.2, 0.7, 0.7};
    EXPECT_EQ(ClaseDeMuestra(empate, 3), 1);
    const double una[1] = {5.0};
    EXPECT_EQ(ClaseDeMuestra(una, 1), 0);
    const double ultima[3] = {-1.0, -2.0, 0.5};
    EXPECT_EQ(ClaseDeMuestra(ultima, 3), 2);
}

TEST(ReglaDeConflicto, TablaDeCasos)
{
    struct Caso {
        std::int32_t antes, clase, despues;
    };
    const Caso casos[] = {{ETIQUETA_LIBRE, 2, 2},
                          {ETIQUETA_ERRONEA, 0, ETIQUETA_ERRONEA},
                          {1, 0, ETIQUETA_ERRONEA},
                          {1, 1, 1}};
    for (const Caso& caso : casos) {
        std::int32_t etiqueta = caso.antes;
        OfrecerClase(etiqueta, caso.clase);
        EXPECT_EQ(etiqueta, caso.despues) << caso.antes << " + " << caso.clase;
    }
}

TEST(EtiquetadoGlobal, ConflictoYNeuronasLibres)
{
    const CMatrizReales pesos = TresNeuronas();
    CEspacioMapa espacio({1, 3}, pesos);
    // Tres muestras que gana la neurona 0: clases 0, 1 y 0.
    ConjuntoPrueba conjunto({{0.9, 0.1}, {0.8, 0.2}, {1.0, 0.0}}, {{1, 0}, {0, 1}, {1, 0}});
    std::vector<std::int32_t> etiquetas(3, ETIQUETA_LIBRE);
    EtiquetarGlobal(espacio, etiquetas.data(), conjunto.datos, 2);
    EXPECT_EQ(etiquetas, (std::vector<std::int32_t>{ETIQUETA_ERRONEA, ETIQUETA_LIBRE, ETIQUETA_LIBRE}));
    EXPECT_EQ(ContarAciertos(espacio, etiquetas.data(), conjunto.datos, 2), 0u);
}

TEST(EtiquetadoPorNeuronas, CadaNeuronaTomaLaClaseDeSuMuestraMasCercana)
{
    const CMatrizReales pesos = TresNeuronas();
    CEspacioMapa espacio({1, 3}, pesos);
    // Todas las muestras caen en la neurona 0, pero cada neurona tiene una más cercana.
    ConjuntoPrueba conjunto({{0.9, 0.1}, {0.8, 0.6}, {0.5, -0.1}}, {{1, 0}, {0, 1}, {0.3, 0.3}});
    std::vector<std::int32_t> global(3, ETIQUETA_LIBRE);
    EtiquetarGlobal(espacio, global.data(), conjunto.datos, 2);
    EXPECT_EQ(global, (std::vector<std::int32_t>{ETIQUETA_ERRONEA, ETIQUETA_LIBRE, ETIQUETA_LIBRE}));

    std::vector<std::int32_t> porNeuronas(3, ETIQUETA_LIBRE);
    EtiquetarPorNeuronas(espacio, porNeuronas.data(), conjunto.datos, 2);
    // Neurona 0: la muestra 0; 1: la muestra 1; 2: la muestra 2 (−0.5 es su
    // mayor producto), de clase 0 por el empate de sus salidas.
    EXPECT_EQ(porNeuronas, (std::vector<std::int32_t>{0, 1, 0}));
    // Todas ganadas por la neurona 0 (clase 0): aciertan las de clase 0.
    EXPECT_EQ(ContarAciertos(espacio, porNeuronas.data(), conjunto.datos, 2), 2u);
}

TEST(EtiquetadoPorNeuronas, SinMuestrasLasNeuronasSiguenLibres)
{
    const CMatrizReales pesos = TresNeuronas();
    CEspacioMapa espacio({1, 3}, pesos);
    ConjuntoPrueba vacio({}, {});
    std::vector<std::int32_t> etiquetas(3, ETIQUETA_LIBRE);
    EtiquetarPorNeuronas(espacio, etiquetas.data(), vacio.datos, 2);
    EXPECT_EQ(etiquetas, std::vector<std::int32_t>(3, ETIQUETA_LIBRE));
    EXPECT_EQ(ContarAciertos(espacio, etiquetas.data(), vacio.datos, 2), 0u);
}

TEST(TasaAciertos, DivideYSinMuestrasEsCero)
{
    EXPECT_EQ(TasaAciertos(7, 8), 0.875);
    EXPECT_EQ(TasaAciertos(0, 0), 0.0);
}

TEST(ColoresMapa, CeldasSegunEtiquetaYClases)
{
    struct Caso {
        std::int32_t etiqueta;
        std::uint32_t clases;
        ColorRGB relleno;
        std::string rotulo;
    };
    // " %d", y por debajo de 10 con dos blancos más delante y uno detrás.
    const Caso casos[] = {
        {0, 2, {255, 0, 1}, "   0 "},    {1, 2, {127, 121, 129}, "   1 "}, {1, 3, {170, 83, 86}, "   1 "},
        {2, 3, {85, 166, 171}, "   2 "}, {3, 10, {178, 13, 78}, "   3 "},   {9, 10, {25, 39, 231}, "   9 "},
        {10, 11, {23, 74, 233}, " 10"}, {12, 13, {19, 60, 237}, " 12"},
        {0, 0, {255, 0, 1}, "   0 "}, // sin salidas deseadas: como una sola clase
        {ETIQUETA_ERRONEA, 3, {0, 0, 0}, " 0 "},  {ETIQUETA_LIBRE, 3, {230, 230, 230}, " 0 "},
    };
    for (const Caso& caso : casos) {
        const CeldaMapa celda = CeldaDeEtiqueta(caso.etiqueta, caso.clases);
        EXPECT_EQ(celda.relleno, caso.relleno) << caso.etiqueta << "/" << caso.clases;
        EXPECT_EQ(celda.rotulo, caso.rotulo);
        if (caso.etiqueta >= 0) {
            const ColorRGB complemento{static_cast<std::uint8_t>(255 - caso.relleno.rojo),
                                       static_cast<std::uint8_t>(255 - caso.relleno.verde),
                                       static_cast<std::uint8_t>(255 - caso.relleno.azul)};
            EXPECT_EQ(celda.texto, complemento);
        } else {
            EXPECT_EQ(celda.texto, caso.relleno);
        }
    }
}

} // namespace

} // namespace redes::nodra

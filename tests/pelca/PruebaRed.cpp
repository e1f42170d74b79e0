// Cálculo del perceptrón: la activación por tabla, un paso de
// retropropagación calculado a mano, la evaluación y los pesos iniciales.

#include "AyudasPelca.h"
#include "pelca/RedPerceptron.h"
#include "pelca/Sigmoide.h"
#include "common/CConjuntoDatos.h"

#include <cmath>
#include <limits>
#include <thread>

namespace redes::pelca {

namespace {

TEST(Sigmoide, ExtremosYRedondeo)
{
    EXPECT_EQ(TablaSigmoide[0], 0.000335);
    EXPECT_EQ(TablaSigmoide[1024], 0.5);
    EXPECT_EQ(TablaSigmoide[2047], 0.999662);
    struct Caso {
        double neto;
        double esperado;
    };
    const Caso casos[] = {
        {8.0, 0.999662},               // índice 2048, tomado como el último
        {8.0001, 0.999},               // fuera de la tabla: no es la última entrada
        {7.997, 0.999662},
        {-8.0, 0.000335},
        {-8.0001, 0.0},
        {1.0 / 256.0, 0.5},            // x = 1024.5: la mitad va hacia abajo
        {0.75 / 128.0, TablaSigmoide[1025]}, // x = 1024.75
        {-1.5 / 128.0, TablaSigmoide[1022]}, // x = 1022.5
        {1.0, 0.731059},
        {std::numeric_limits<double>::infinity(), 0.999},
        {-std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.000335}, // sin índice: la primera entrada
        {-std::numeric_limits<double>::quiet_NaN(), 0.000335},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Sigmoide(caso.neto), caso.esperado) << "neto " << caso.neto;
}

// Red 2-2-1 con pesos y momentos elegidos para que las cuentas se sigan a mano.
class PasoRetropropagacion221 : public ::testing::Test {
protected:
    void SetUp() override
    {
        red.m_nEntradas = 2;
        red.m_nOcultas = 2;
        red.m_nSalidas = 1;
        red.m_factorMomento = 0.5;
        red.m_factorAprendizaje = 0.25;
        Llenar(red.m_pesosOculta, {{0.5, 0.5, -0.75}, {1.0, 0.0, 0.0}});
        Llenar(red.m_incrementosOculta, {{0.01, 0.02, 0.03}, {0.0, 0.0, -0.04}});
        Llenar(red.m_pesosSalida, {{1.0, -1.0, 0.5}});
        Llenar(red.m_incrementosSalida, {{0.1, -0.2, 0.05}});
    }

    static void Llenar(CMatrizReales& m, std::vector<std::vector<double>> filas)
    {
        m.Redimensionar(static_cast<std::uint32_t>(filas.size()), static_cast<std::uint32_t>(filas[0].size()));
        for (std::size_t f = 0; f < filas.size(); ++f)
            for (std::size_t c = 0; c < filas[f].size(); ++c)
                m.m_ppFilas[f][c] = filas[f][c];
    }

    // Un paso del motor: una época de una sola muestra, devuelta a la red.
    CTrabajoRed Paso(double x0, double x1, double deseada)
    {
        CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
        datos.Reservar(1, 2, 1);
        datos.m_Entradas.m_ppFilas[0][0] = x0;
        datos.m_Entradas.m_ppFilas[0][1] = x1;
        datos.m_Salidas.m_ppFilas[0][0] = deseada;
        CPerceptronVectorial copia(red);
        CTrabajoRed trabajo(copia);
        EntrenarEpoca(copia, datos, trabajo);
        copia.Devolver(red);
        return trabajo;
    }

    ContenidoPerceptron red;
};

TEST_F(PasoRetropropagacion221, CoincideConElCalculoAMano)
{
    const CTrabajoRed trabajo = Paso(1.0, 0.5, 1.0);

    // Ocultas: neto 0 → 0.5; neto 1 → tabla[1152] = 0.731059.
    EXPECT_EQ(trabajo.salidasOcultas[0], 0.5);
    EXPECT_EQ(trabajo.salidasOcultas[1], 0.731059);
    // Salida: neto 1 × 0.5 − 1 × 0.731059 + 0.5 = 0.268941, x = 1058.42 → tabla[1058].
    EXPECT_EQ(trabajo.salidas[0], 0.566019);
    // δo = (1 − 0.566019) × (1 − 0.566019) × 0.566019.
    const double deltaSalida = (1.0 - 0.566019) * (1.0 - 0.566019) * 0.566019;
    EXPECT_EQ(trabajo.deltasSalida[0], deltaSalida);

    // Δ = 0.5 × momento anterior + 0.25 × (y_j × δo); el sesgo sin y_j.
    EXPECT_EQ(red.m_incrementosSalida.m_ppFilas[0][0], 0.0633254675228731);
    EXPECT_EQ(red.m_incrementosSalida.m_ppFilas[0][1], -0.08051659407639182);
    EXPECT_EQ(red.m_incrementosSalida.m_ppFilas[0][2], 0.051650935045746214);
    EXPECT_EQ(red.m_pesosSalida.m_ppFilas[0][0], 1.0633254675228732);
    EXPECT_EQ(red.m_pesosSalida.m_ppFilas[0][1], -1.080516594076392);
    EXPECT_EQ(red.m_pesosSalida.m_ppFilas[0][2], 0.5516509350457462);

    // δh con el peso de salida ya cambiado: (1 − 0.5) × (1.0633… × δo) × 0.5,
    // no con el 1.0 que produjo la salida (que daría 0.0266509…).
    EXPECT_EQ(trabajo.deltasOcultas[0], 0.028338617967439816);
    EXPECT_EQ(trabajo.deltasOcultas[1], -0.0226471380028687);

    const double pesosOculta[2][3] = {{0.5120846544918599, 0.51354232724593, -0.7279153455081401},
                                      {0.9943382154992828, -0.0028308922503585874, -0.025661784500717176}};
    const double incrementosOculta[2][3] = {
        {0.012084654491859954, 0.013542327245929978, 0.022084654491859954},
        {-0.005661784500717175, -0.0028308922503585874, -0.025661784500717176}};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(red.m_pesosOculta.m_ppFilas[j][i], pesosOculta[j][i]) << j << "," << i;
            EXPECT_EQ(red.m_incrementosOculta.m_ppFilas[j][i], incrementosOculta[j][i]) << j << "," << i;
        }
    }
}

TEST_F(PasoRetropropagacion221, SinFactoresLosPesosNoCambian)
{
    red.m_factorMomento = 0.0;
    red.m_factorAprendizaje = 0.0;
    const CMatrizReales oculta = red.m_pesosOculta;
    const CMatrizReales salida = red.m_pesosSalida;
    Paso(1.0, 0.5, 0.0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(red.m_pesosOculta.m_ppFilas[j][i], oculta.m_ppFilas[j][i]);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(red.m_pesosSalida.m_ppFilas[0][j], salida.m_ppFilas[0][j]);
}

class EvaluacionPelca : public PruebaPelca {};

// Pesos nulos: todas las salidas valen 0.5, así que la salida de la red
// empata siempre y cuenta como la clase 0.
TEST_F(EvaluacionPelca, ErroresYAciertosDeUnConjunto)
{
    auto red = CrearRedXor("10", "0.7");
    ASSERT_NE(red, nullptr);
    for (CMatrizReales* m : {&Contenido(*red).m_pesosOculta, &Contenido(*red).m_pesosSalida})
        m->Redimensionar(m->m_nFilas, m->m_nColumnas);
    // Muestras: deseadas (1, 0) acierto, (0, 1) fallo, (0.5, 0.5) acierto con error 0.
    EscribirFichero(carpeta.Ruta("tres.txt"), "0 0\n1 0\n0 1\n0 1\n1 1\n0.5 0.5\n");
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    ASSERT_TRUE(datos.Leer(carpeta.Ruta("tres.txt")).valido);
    const ResultadoEvaluacion r = EvaluarConjunto(Contenido(*red), datos);
    const double errorMuestra = std::sqrt(0.5 * 0.5 + 0.5 * 0.5);
    EXPECT_EQ(r.errorMaximo, errorMuestra);
    EXPECT_EQ(r.sumaErrores, errorMuestra + errorMuestra + 0.0);
    EXPECT_EQ(r.aciertos, 2u);
    EXPECT_EQ(r.ErrorTotal(), std::sqrt(errorMuestra + errorMuestra));
    EXPECT_EQ(r.TasaAciertos(3), 200.0 / 3.0);
}

// Los pesos de la primera red de un proceso salen de las primeras tiradas
// del generador (41, 18467, 6334...), capa oculta primero.
TEST_F(EvaluacionPelca, LaPrimeraRedDelProcesoTieneSiempreLosMismosPesos)
{
    auto crearEnHiloNuevo = [this] {
        std::unique_ptr<COndalDoc> red;
        std::unique_ptr<COndalDoc> segunda;
        std::thread hilo([&] {
            red = CrearRedXor("10", "0.7");
            segunda = CrearRedXor("10", "0.7");
        });
        hilo.join();
        return std::make_pair(std::move(red), std::move(segunda));
    };
    auto [primera, segunda] = crearEnHiloNuevo();
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(segunda, nullptr);
    auto peso = [](int r) { return static_cast<double>(r) * (1.0 / 32767.0) * 0.6 - 0.3; };
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_ppFilas[0][0], peso(41));
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_ppFilas[0][1], peso(18467));
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_ppFilas[0][2], peso(6334));
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_ppFilas[1][0], peso(26500));
    // 3 ocultas × 3 columnas = 9 tiradas antes de la capa de salida.
    auto otraVez = crearEnHiloNuevo();
    for (std::uint32_t k = 0; k < 2; ++k)
        for (std::uint32_t j = 0; j < 4; ++j)
            EXPECT_EQ(Contenido(*primera).m_pesosSalida.m_ppFilas[k][j],
                      Contenido(*otraVez.first).m_pesosSalida.m_ppFilas[k][j]);
    EXPECT_NE(Contenido(*segunda).m_pesosOculta.m_ppFilas[0][0], Contenido(*primera).m_pesosOculta.m_ppFilas[0][0]);

    // Todo en [-0.3, 0.3], momentos a 0, historia a 0 y estado vacío.
    for (const CMatrizReales* m : {&Contenido(*primera).m_pesosOculta, &Contenido(*primera).m_pesosSalida})
        for (std::uint32_t f = 0; f < m->m_nFilas; ++f)
            for (std::uint32_t c = 0; c < m->m_nColumnas; ++c) {
                EXPECT_GE(m->m_ppFilas[f][c], -0.3);
                EXPECT_LE(m->m_ppFilas[f][c], 0.3);
            }
    for (const CMatrizReales* m : {&Contenido(*primera).m_incrementosOculta, &Contenido(*primera).m_incrementosSalida})
        for (std::uint32_t f = 0; f < m->m_nFilas; ++f)
            for (std::uint32_t c = 0; c < m->m_nColumnas; ++c)
                EXPECT_EQ(m->m_ppFilas[f][c], 0.0);
    EXPECT_EQ(Contenido(*primera).m_historialAciertos.m_nValores, 10u);
    EXPECT_EQ(Contenido(*primera).m_historialErrorMaximo.m_pValores[9], 0.0);
    EXPECT_EQ(primera->Estado(), "");
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_nFilas, 3u);
    EXPECT_EQ(Contenido(*primera).m_pesosOculta.m_nColumnas, 3u);
    EXPECT_EQ(Contenido(*primera).m_pesosSalida.m_nFilas, 2u);
    EXPECT_EQ(Contenido(*primera).m_pesosSalida.m_nColumnas, 4u);
}

} // namespace

} // namespace redes::pelca

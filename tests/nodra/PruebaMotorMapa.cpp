// Motor del mapa frente al cálculo en orden, bit a bit, en cada nivel
// vectorial de este procesador y con uno y dos hilos: ganadora (empates,
// NaN, infinitos, ceros con signo), muestra más cercana, respuestas de
// todas las neuronas (filtros), épocas con
// vecindades que se envuelven y, de punta a punta, el documento guardado
// y "HNODRA.txt" tras entrenar con verificación.

#include "ReferenciaMapa.h"
#include "SoporteNodra.h"

#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "nodra/EspacioMapa.h"
#include "nodra/Etiquetado.h"
#include "nodra/IdentificadoresNodra.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "soporte/SecuenciaFija.h"
#include "soporte/MismosBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

namespace redes::nodra {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Valores en [−1, 1) de una secuencia fija.
class Azar {
public:
    // The same seed gives the same sequence, so the tests build a new Azar inside each variant and
    // every vector level and thread count works on identical data.
    explicit Azar(std::uint64_t semilla) : m_secuencia(semilla) {}
    // Stretches a draw from [0, 1) to [−1, 1): 0.25 becomes −0.5 and 0.75 becomes 0.5.
    double Siguiente() { return 2.0 * m_secuencia.Siguiente() - 1.0; }

private:
    CSecuenciaFija m_secuencia;
};

// Takes filas × columnas values from azar, row by row. The generator comes by reference and moves
// on, so changing the order or the size of the calls that share it changes all the data drawn
// afterwards.
CMatrizReales MatrizAzar(std::uint32_t filas, std::uint32_t columnas, Azar& azar)
{
    CMatrizReales m;
    m.Redimensionar(filas, columnas);
    for (std::uint32_t i = 0; i < filas; ++i)
        for (std::uint32_t j = 0; j < columnas; ++j)
            m.m_ppFilas[i][j] = azar.Siguiente();
    return m;
}

// Recorre cada nivel que este procesador ejecuta con 1, 2 y 3 hilos (con 3
// hay más regiones de pesos que hilos en los mapas de pocos bloques), y deja
// después el nivel y los hilos como estaban.
void EnCadaVariante(const std::function<void(const std::string&)>& prueba)
{
    for (NivelVectorial nivel : {NivelVectorial::Basico, NivelVectorial::Avx2, NivelVectorial::Avx512}) {
        // The comparison relies on the enumerators growing with the vector width. Levels above the
        // processor's are skipped, because their instructions could not run here.
        if (nivel > NivelDelProcesador())
            continue;
        LimitarNivelVectorial(nivel);
        for (unsigned hilos : {1u, 2u, 3u}) {
            // Holds the thread count until the end of this iteration, so it has to be a named
            // object that is still alive while prueba runs.
            const CHilosCalculoFijados fijados(hilos);
            prueba(FormatoC("%s, %u hilos", NombreNivel(nivel), hilos));
        }
    }
    // A failed ASSERT inside prueba returns from that lambda alone, so the loops go on and this
    // line is still reached. Without it, later tests would run under the last level tried.
    LimitarNivelVectorial(NivelVectorial::Avx512);
}

// Pesos al azar con un retoque; x es la muestra que se busca.
struct CasoGanadora {
    const char* nombre;
    std::uint32_t neuronas;
    std::uint32_t componentes;
    // Runs once the weights and x hold their random values, and before the engine is built from
    // them. It may change both. The retouched rows serve later as samples too, so a special value
    // placed here also reaches the searches over another map.
    std::function<void(CMatrizReales& pesos, std::vector<double>& x)> retoque;
};

// With factor 10 the row's response to x is 10·|x|². A random row of four components in [−1, 1)
// has length 2 at most and so responds with 2·|x| at most, which means the scaled row wins once
// |x| passes 0.2. The row must have at least x.size() columns.
void Escalar(double* fila, const std::vector<double>& x, double factor)
{
    for (std::size_t j = 0; j < x.size(); ++j)
        fila[j] = x[j] * factor;
}

const CasoGanadora kCasosGanadora[] = {
    {"una neurona", 1, 1, [](CMatrizReales&, std::vector<double>&) {}},
    {"7 x 3", 7, 3, [](CMatrizReales&, std::vector<double>&) {}},
    {"13 x 5", 13, 5, [](CMatrizReales&, std::vector<double>&) {}},
    {"99 x 17", 99, 17, [](CMatrizReales&, std::vector<double>&) {}},
    {"203 x 65", 203, 65, [](CMatrizReales&, std::vector<double>&) {}},
    {"empate: la de menor índice", 37, 4,
     [](CMatrizReales& p, std::vector<double>& x) {
         // The three rows end up identical bit for bit, so their responses tie exactly. They are
         // written out of order to show that the index decides: 11 is expected, not 30, which was
         // written first.
         Escalar(p.m_ppFilas[30], x, 10.0);
         Escalar(p.m_ppFilas[11], x, 10.0);
         Escalar(p.m_ppFilas[19], x, 10.0);
     }},
    {"NaN en la neurona 0 gana", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         // A comparison with NaN is false, so a search that starts at neuron 0 and changes only
         // for a strictly greater response stays at 0, even with the large response of row 20.
         p.m_ppFilas[0][2] = kNaN;
         Escalar(p.m_ppFilas[20], x, 10.0);
     }},
    {"NaN en otras no gana", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         for (std::uint32_t k = 1; k < 37; k += 3)
             p.m_ppFilas[k][1] = kNaN;
         // This has to come after the loop: 22 is one of the indices it visits (1, 4, …, 22, …,
         // 34), and rewriting the whole row removes the NaN just put there. The other eleven NaN
         // rows must lose to it.
         Escalar(p.m_ppFilas[22], x, 10.0);
     }},
    {"todas NaN menos una", 37, 4, [](CMatrizReales& p, std::vector<double>&) {
         // The loop starts at 1, so neurons 0 and 33 both stay finite. The winner is whichever of
         // the two responds more, with NaN rows before, between and after them.
         for (std::uint32_t k = 1; k < 37; ++k)
             if (k != 33)
                 p.m_ppFilas[k][0] = kNaN;
     }},
    {"el primer +inf", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         // The component must be positive for the product with +inf to be +inf; a negative one
         // would give −inf and zero would give NaN. Rows 9 and 29 then tie at +inf and 9 is
         // expected.
         x[3] = 0.5;
         p.m_ppFilas[29][3] = kInf;
         p.m_ppFilas[9][3] = kInf;
     }},
    {"inf por 0 es NaN", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         // An infinity of either sign times zero is NaN, so neurons 0 and 9 both respond NaN. As
         // in the earlier case, the NaN in neuron 0 keeps the win there.
         x[1] = 0.0;
         p.m_ppFilas[9][1] = kInf;
         p.m_ppFilas[0][1] = -kInf;
     }},
    {"todas -inf", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         // With x[0] = 1 the first product is −inf in all rows and the finite terms cannot change
         // the sum. No response is greater than another, so neuron 0 stays.
         x[0] = 1.0;
         for (std::uint32_t k = 0; k < 37; ++k)
             p.m_ppFilas[k][0] = -kInf;
     }},
    {"x con NaN", 37, 4, [](CMatrizReales&, std::vector<double>& x) { x[2] = kNaN; }},
    {"ceros con signo empatan", 37, 4, [](CMatrizReales& p, std::vector<double>& x) {
         for (double& v : x)
             v = 1.0;
         for (std::uint32_t k = 0; k < 37; ++k)
             for (std::uint32_t j = 0; j < 4; ++j)
                 p.m_ppFilas[k][j] = -1.0;
         // The −1 rows respond −4, while rows 26 and 17 add up to zeros that may differ in sign.
         // +0 and −0 compare equal, so 17 is expected; a maximum that ordered zeros by sign could
         // choose 26.
         for (std::uint32_t j = 0; j < 4; ++j) {
             p.m_ppFilas[26][j] = 0.0;
             p.m_ppFilas[17][j] = -0.0;
         }
     }},
};

TEST(MotorMapa, GanadoraYCercanasComoLaBusquedaEnOrden)
{
    EnCadaVariante([](const std::string& variante) {
        for (const CasoGanadora& caso : kCasosGanadora) {
            // The 37 x 4 cases share the seed 37004, so they start from the same weights and the
            // same x and differ just in their retouch.
            Azar azar(caso.neuronas * 1000u + caso.componentes);
            CMatrizReales pesos = MatrizAzar(caso.neuronas, caso.componentes, azar);
            std::vector<double> x(caso.componentes);
            for (double& v : x)
                v = azar.Siguiente();
            caso.retoque(pesos, x);
            // Finding the winner does not involve neighbourhoods, so a single row of neurons is
            // enough and the index equals the column.
            CEspacioMapa espacio({1, caso.neuronas}, pesos);
            EXPECT_EQ(espacio.Ganadora(x.data()), ReferenciaGanadora(pesos, x.data()))
                << caso.nombre << ", " << variante;

            // Las filas del caso como muestras: la cercana de cada neurona
            // de otro mapa, la ganadora de cada muestra y las respuestas.
            CConjuntoDatos muestras(false);
            muestras.Reservar(caso.neuronas, caso.componentes, 0);
            // Copying the bytes keeps NaN, infinities and the sign of zero exactly as the retouch
            // left them.
            for (std::uint32_t s = 0; s < caso.neuronas; ++s)
                std::memcpy(muestras.m_Entradas.m_ppFilas[s], pesos.m_ppFilas[s], caso.componentes * sizeof(double));
            const CMatrizReales otros = MatrizAzar(45, caso.componentes, azar);
            CEspacioMapa otroMapa({5, 9}, otros);
            // This result is read after Ganadoras and Respuestas have run on the same engine, so
            // the test also requires those calls to leave it intact.
            const std::uint32_t* cercanas = otroMapa.Cercanas(muestras);
            const std::uint32_t* ganadoras = otroMapa.Ganadoras(muestras);
            CMatrizReales respuestas;
            // Samples go in rows and neurons in columns, so the response of neuron k to sample s
            // is at [s][k].
            respuestas.Redimensionar(caso.neuronas, 45);
            otroMapa.Respuestas(muestras, respuestas);
            for (std::uint32_t k = 0; k < 45; ++k)
                EXPECT_EQ(cercanas[k], ReferenciaCercana(otros, k, muestras))
                    << caso.nombre << ", neurona " << k << ", " << variante;
            for (std::uint32_t s = 0; s < caso.neuronas; ++s) {
                const double* muestra = muestras.m_Entradas.m_ppFilas[s];
                EXPECT_EQ(ganadoras[s], ReferenciaGanadora(otros, muestra)) << caso.nombre << ", muestra " << s << ", " << variante;
                for (std::uint32_t k = 0; k < 45; ++k) {
                    const double esperada = RespuestaNeurona(otros, k, muestra);
                    // Bytes are compared because == would reject two equal NaN and accept +0 for
                    // −0.
                    EXPECT_EQ(std::memcmp(&respuestas.m_ppFilas[s][k], &esperada, sizeof(double)), 0)
                        << caso.nombre << ", muestra " << s << ", neurona " << k << ", " << variante;
                }
            }
        }
    });
}

TEST(MotorMapa, EpocasConVecindadesEnvueltasComoEnOrden)
{
    struct Caso {
        std::uint32_t filas, columnas, componentes, radio;
        bool repartido; // con trabajo para repartirse entre hilos
    };
    // Mapas con bloques incompletos; con 2r+1 mayor que las filas (o las
    // columnas) hay neuronas que se mueven dos y cuatro veces por muestra.
    // El de 1 × 16 sólo tiene dos bloques para tres hilos, y en los dos
    // últimos hay bloques que cubren dos filas y una vecindad pequeña que cae
    // en bloques de los dos hilos.
    const Caso casos[] = {{1, 1, 3, 0, false},     {2, 2, 2, 1, false},     {1, 13, 5, 0, false},
                          {3, 5, 7, 1, false},     {4, 4, 3, 2, false},     {6, 11, 45, 3, false},
                          {10, 13, 160, 5, true},  {16, 16, 80, 8, true},   {1, 16, 1300, 3, true},
                          {30, 30, 24, 2, true},   {20, 45, 23, 2, true}};
    // Checks the flags against the engine's threshold, so that a change to it cannot quietly leave
    // the large cases on one thread. 6 × 11 × 45 = 2970 must fall below it and 16 × 16 × 80 =
    // 20480 must reach it. The first factor is widened so that the product is computed in 64 bits.
    for (const Caso& caso : casos)
        EXPECT_EQ(std::uint64_t{caso.filas} * caso.columnas * caso.componentes >= CEspacioMapa::kTrabajoParaRepartir,
                  caso.repartido)
            << caso.filas << "x" << caso.columnas;
    EnCadaVariante([&](const std::string& variante) {
        for (const Caso& caso : casos) {
            Azar azar(caso.filas * 100u + caso.columnas);
            CMatrizReales iniciales = MatrizAzar(caso.filas * caso.columnas, caso.componentes, azar);
            CConjuntoDatos datos(false);
            datos.Reservar(12, caso.componentes, 0);
            for (std::uint32_t s = 0; s < 12; ++s)
                for (std::uint32_t j = 0; j < caso.componentes; ++j)
                    datos.m_Entradas.m_ppFilas[s][j] = azar.Siguiente();
            // Un −0 en el peso y en la muestra da −0 al moverse: el signo
            // del cero tiene que llegar igual a cada carril.
            for (std::uint32_t k = 0; k < iniciales.m_nFilas; k += 2)
                iniciales.m_ppFilas[k][0] = -0.0;
            datos.m_Entradas.m_ppFilas[0][0] = -0.0;
            const GeometriaMapa mapa{caso.filas, caso.columnas};
            CMatrizReales esperados = iniciales;
            CMatrizReales pesos = iniciales;
            // One engine serves all the epochs of the case, so what an epoch leaves inside it is
            // the starting point of the next. Building a new one per epoch would hide a state that
            // had drifted from pesos.
            CEspacioMapa espacio(mapa, pesos);
            // Counts down to 0 inclusive without an unsigned radio >= 0 test, which would never be
            // false. A case with radius 2 runs radii 2, 1, 0 with rates 24.5/3, 12.25 and 24.5.
            for (std::uint32_t radio = caso.radio + 1; radio-- > 0;) {
                ReferenciaAprenderEpoca(esperados, mapa, datos, radio, 24.5 / (radio + 1));
                EXPECT_TRUE(AprenderEpoca(pesos, datos, radio, 24.5 / (radio + 1), espacio));
                EXPECT_TRUE(MismosBits(pesos, esperados))
                    << caso.filas << "x" << caso.columnas << ", radio " << radio << ", " << variante;
            }
        }
    });
}

// Con todas las neuronas en −α·x de la primera muestra, la ganadora se mueve
// a 0 / 0: la época no llega a los pesos, también repartida entre hilos, y
// el espacio vuelve a tener los de antes.
TEST(MotorMapa, UnaEpocaConPesosNoFinitosNoLlegaALosPesos)
{
    struct Caso {
        std::uint32_t filas, columnas, componentes;
    };
    // The small map has 18 weights and the large one 21600, so the failure is tried both below and
    // above the amount of work that is shared among threads.
    const Caso casos[] = {{2, 3, 3}, {30, 30, 24}};
    EnCadaVariante([&](const std::string& variante) {
        for (const Caso& caso : casos) {
            Azar azar(caso.filas);
            CConjuntoDatos datos(false);
            datos.Reservar(4, caso.componentes, 0);
            for (std::uint32_t s = 0; s < 4; ++s)
                for (std::uint32_t j = 0; j < caso.componentes; ++j)
                    datos.m_Entradas.m_ppFilas[s][j] = azar.Siguiente();
            const double alfa = 2.5;
            CMatrizReales iniciales;
            iniciales.Redimensionar(caso.filas * caso.columnas, caso.componentes);
            // Each weight is the negated product α·x, already rounded. Adding the same rounded
            // product gives exactly zero, the norm is zero and the division gives NaN. A fused
            // multiply-add could leave a tiny remainder here instead. All rows are equal, so any
            // winner fails in the same way.
            for (std::uint32_t k = 0; k < iniciales.m_nFilas; ++k)
                for (std::uint32_t j = 0; j < caso.componentes; ++j)
                    iniciales.m_ppFilas[k][j] = -(alfa * datos.m_Entradas.m_ppFilas[0][j]);
            const GeometriaMapa mapa{caso.filas, caso.columnas};
            CMatrizReales pesos = iniciales;
            CEspacioMapa espacio(mapa, pesos);
            EXPECT_FALSE(AprenderEpoca(pesos, datos, 1, alfa, espacio)) << caso.filas << ", " << variante;
            EXPECT_TRUE(MismosBits(pesos, iniciales)) << caso.filas << ", " << variante;
            // The engine's weights are taken out into a separate matrix, so they are checked
            // independently of pesos.
            CMatrizReales enElEspacio;
            enElEspacio.Redimensionar(iniciales.m_nFilas, iniciales.m_nColumnas);
            espacio.DevolverPesos(enElEspacio);
            EXPECT_TRUE(MismosBits(enElEspacio, iniciales)) << caso.filas << ", " << variante;
        }
    });
}

// Entrenamiento de punta a punta: el documento y su trabajador.
class MotorNodra : public PruebaNodra {
protected:
    struct Caso {
        std::uint32_t filas, columnas, entradas, muestras, epocas;
        // Chooses the labelling: true gives each neuron the class of its closest sample, false
        // offers the class of each sample to its winning neuron.
        bool porNeuronas;
    };

    // Fichero de muestras al azar de tres clases.
    static std::string Datos(std::uint32_t muestras, std::uint32_t entradas, Azar& azar)
    {
        std::vector<std::vector<double>> x(muestras, std::vector<double>(entradas));
        std::vector<std::vector<double>> d(muestras, std::vector<double>(3, 0.0));
        for (std::uint32_t s = 0; s < muestras; ++s) {
            // Samples of class 0 are shifted to [0, 2) and the others stay in [−1, 1), so the
            // classes are not pure noise. Sample 4 has class 1 and output 0, 1, 0.
            for (double& v : x[s])
                v = azar.Siguiente() + (s % 3 == 0 ? 1.0 : 0.0);
            d[s][s % 3] = 1.0;
        }
        return FicheroDatos(x, d);
    }

    // Computes weights, labels, hit rates and log lines in order, once, and then trains a fresh
    // document per variant from the same saved state and compares everything with that result.
    void Comprobar(const Caso& caso)
    {
        // Cada caso tiene trabajo para repartirse entre hilos.
        ASSERT_GE(std::uint64_t{caso.filas} * caso.columnas * (caso.entradas + 1), CEspacioMapa::kTrabajoParaRepartir);
        Azar azar(caso.filas * 7919u + caso.entradas);
        const std::string entrenamiento = carpeta.Ruta("entrenamiento.txt");
        const std::string verificacion = carpeta.Ruta("verificacion.txt");
        EscribirFichero(entrenamiento, Datos(caso.muestras, caso.entradas, azar));
        EscribirFichero(verificacion, Datos(caso.muestras / 2 + 1, caso.entradas, azar));
        std::map<int, int> marcas{{IDC_CON_VERIFICACION, 1}};
        if (caso.porNeuronas)
            marcas[IDC_POR_NEURONAS] = 1;
        auto nuevo = CrearMapa({{IDC_FICHERO_DATOS, entrenamiento},
                                {IDC_FICHERO_VERIFICACION, verificacion},
                                {IDC_FILAS, FormatoC("%u", caso.filas)},
                                {IDC_COLUMNAS, FormatoC("%u", caso.columnas)},
                                {IDC_MAX_EPOCAS, FormatoC("%u", caso.epocas)}},
                               marcas);
        ASSERT_TRUE(nuevo);
        CArchivo inicial;
        // Saved before any training, so each variant starts from the same initial weights and
        // settings.
        nuevo->Serialize(inicial);

        // La referencia: épocas, etiquetas y aciertos en orden.
        CMatrizReales pesos = Mapa(*nuevo).m_pesos;
        std::vector<std::int32_t> etiquetas(pesos.m_nFilas);
        std::vector<double> historial;
        CConjuntoDatos datos(true);
        CConjuntoDatos verif(true);
        // The reference reads the files back instead of keeping the generated values, so whatever
        // the text format rounds is rounded for it too.
        ASSERT_TRUE(LeerDatosMapa(datos, entrenamiento, caso.entradas).valido);
        ASSERT_TRUE(LeerDatosMapa(verif, verificacion, caso.entradas).valido);
        const GeometriaMapa mapa{caso.filas, caso.columnas};
        std::uint32_t radio = Mapa(*nuevo).m_radio;
        std::string lineas;
        for (std::uint32_t t = 1; t <= caso.epocas; ++t) {
            ReferenciaAprenderEpoca(pesos, mapa, datos, radio, TasaAprendizaje(t, caso.muestras));
            // The radius drops after the epoch has used it, and the log line shows the new one:
            // starting at 5, six epochs use 5, 4, 3, 2, 1, 0 and log 4, 3, 2, 1, 0, 0. The test
            // for zero prevents the unsigned wrap.
            radio = radio > 0 ? radio - 1 : 0;
            // Labels start free in each epoch, since the weights have moved. When labelling by
            // samples, a neuron that wins none stays free.
            std::fill(etiquetas.begin(), etiquetas.end(), ETIQUETA_LIBRE);
            if (caso.porNeuronas) {
                for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k)
                    OfrecerClase(etiquetas[k],
                                 ClaseDeMuestra(datos.m_Salidas.m_ppFilas[ReferenciaCercana(pesos, k, datos)], 3));
            } else {
                for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
                    OfrecerClase(etiquetas[ReferenciaGanadora(pesos, datos.m_Entradas.m_ppFilas[s])],
                                 ClaseDeMuestra(datos.m_Salidas.m_ppFilas[s], 3));
            }
            std::uint32_t aciertos = 0;
            for (std::uint32_t s = 0; s < verif.m_nMuestras; ++s)
                if (ClaseDeMuestra(verif.m_Salidas.m_ppFilas[s], 3) ==
                    etiquetas[ReferenciaGanadora(pesos, verif.m_Entradas.m_ppFilas[s])])
                    ++aciertos;
            historial.push_back(TasaAciertos(aciertos, verif.m_nMuestras));
            lineas += FormatoC("\t%2u \t %7.5f%% \t %u \r\n", t, historial.back() * 100, radio);
        }

        std::string documento;
        std::string registro;
        EnCadaVariante([&](const std::string& variante) {
            // Removed so that the log read later holds just this variant's run.
            std::filesystem::remove("HNODRA.txt");
            // Declared before doc so that it is destroyed after it: if the ASSERT below returns
            // early, RemoveView is skipped and doc still has the view attached when it goes.
            VistaNodraPrueba otraVista;
            CNodraDoc doc;
            CArchivo cargar(inicial.Bytes());
            doc.Serialize(cargar);
            doc.AddView(&otraVista);
            EntrenarHastaFin(doc);
            // Fatal because the loop over the history reads caso.epocas values through a raw
            // pointer, which is valid only if that many epochs were completed.
            ASSERT_EQ(Mapa(doc).m_epoca, caso.epocas) << variante;
            EXPECT_TRUE(MismosBits(Mapa(doc).m_pesos, pesos)) << variante;
            EXPECT_EQ(Mapa(doc).m_etiquetas, etiquetas) << variante;
            for (std::uint32_t t = 0; t < caso.epocas; ++t)
                EXPECT_EQ(std::memcmp(&Mapa(doc).m_historialAciertos.m_pValores[t], &historial[t], sizeof(double)), 0)
                    << "época " << t + 1 << ", " << variante;
            CArchivo guardado;
            doc.Serialize(guardado);
            const std::string bytes(guardado.Bytes().begin(), guardado.Bytes().end());
            const std::string log = LeerFichero("HNODRA.txt");
            // The reference lines must appear together and in order. The text around them is
            // checked only between variants.
            EXPECT_NE(log.find(lineas), std::string::npos) << variante;
            // The first variant sets the document and log that the rest must match byte for byte,
            // which also covers saved fields the reference does not compute.
            if (documento.empty()) {
                documento = bytes;
                registro = log;
            }
            EXPECT_EQ(bytes, documento) << variante;
            EXPECT_EQ(log, registro) << variante;
            doc.RemoveView(&otraVista);
        });
    }
};

// The first case labels by neurons and takes the radius from 5 down to 0; the second labels by
// samples with radii 6, 5 and 4. With 13 columns, neither 11 nor 13 reached positions repeat a
// column, so only rows are reached twice.
TEST_F(MotorNodra, DocumentoYRegistroComoElCalculoEnOrden)
{
    // 130 neuronas de 161 componentes, radio 5 sobre 10 filas; y 156 de
    // 131, radio 6 sobre 12 filas: bloques incompletos y filas alcanzadas
    // dos veces.
    Comprobar({10, 13, 160, 30, 6, true});
    Comprobar({12, 13, 130, 40, 3, false});
}

} // namespace

} // namespace redes::nodra

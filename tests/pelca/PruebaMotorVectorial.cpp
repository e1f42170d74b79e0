// Motor vectorial de pelca frente al cálculo llano de referencia: cada nivel
// vectorial, con uno y dos hilos, da los mismos bits en la activación, en
// los núcleos (también con pesos NaN, infinitos y ceros negativos), en el documento guardado
// y en HPELCA.TXT.

#include "AyudasPelca.h"
#include "ReferenciaPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/IndiceDelMayor.h"
#include "common/NivelVectorial.h"
#include "pelca/NucleoPerceptron.h"
#include "pelca/RedPerceptron.h"
#include "pelca/Sigmoide.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "soporte/MismosBits.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace redes::pelca {

namespace {

// Lo que ningún núcleo escribe: una muestra sin su clase obtenida.
constexpr std::uint32_t kSinGanadora = 0xFFFFFFFFu;

// El NaN que producen las operaciones en este procesador: así el que se
// pone a mano y los que salen del cálculo tienen los mismos bits.
const double kNaN = -std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Deja el nivel como estaba al acabar cada prueba.
class MotorVectorialPelca : public PruebaPelca {
protected:
    void TearDown() override
    {
        LimitarNivelVectorial(NivelVectorial::Avx512);
        PruebaPelca::TearDown();
    }
};

bool MismosBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Valores de una secuencia fija en [-escala, escala).
class Secuencia {
public:
    double Siguiente(double escala)
    {
        m_estado = m_estado * 6364136223846793005ull + 1442695040888963407ull;
        return (static_cast<double>(m_estado >> 11) / 9007199254740992.0 * 2.0 - 1.0) * escala;
    }

private:
    std::uint64_t m_estado = 12345;
};

TEST_F(MotorVectorialPelca, SigmoidesDeCadaNivelComoLaFuncionEscalar)
{
    const double netos[] = {8.0,         8.0001,          7.997,           7.99609375,      7.996093750000001,
                            -8.0,        -8.0001,         1.0 / 256.0,     0.75 / 128.0,    -1.5 / 128.0,
                            -0.0,        0.0,             1e-310,          -3.2421875,      1.0,
                            kNaN,        -kNaN,           kInf,            -kInf,           1e300,
                            -1e300,      std::numeric_limits<double>::max(), -7.99609375,   2.5 / 128.0};
    static_assert(std::size(netos) % kBloquePerceptron == 0);
    for (NivelVectorial nivel : NivelesDelProcesador()) {
        LimitarNivelVectorial(nivel);
        std::vector<double> valores(std::begin(netos), std::end(netos));
        SegunNivel(&Basico::Sigmoides, &Avx2::Sigmoides, &Avx512::Sigmoides)(
            valores.data(), static_cast<std::uint32_t>(valores.size()));
        for (std::size_t i = 0; i < valores.size(); ++i)
            EXPECT_TRUE(MismosBits(valores[i], Sigmoide(netos[i])))
                << NombreNivel(nivel) << " neto " << netos[i] << ": " << valores[i];
    }
}

// Red construida a mano con pesos de una secuencia fija, para poner donde
// haga falta un NaN, un infinito o un cero negativo.
enum class Especiales { Ninguno, NoFinitos, CerosNegativos };

struct CasoNucleo {
    std::uint32_t nEntradas;
    std::uint32_t nOcultas;
    std::uint32_t nSalidas;
    Especiales especiales;
};

void RedAMano(const CasoNucleo& caso, ContenidoPerceptron& red)
{
    Secuencia secuencia;
    referencia::LlenarRed(red, caso.nEntradas, caso.nOcultas, caso.nSalidas, 0.3,
                          [&] { return secuencia.Siguiente(0.5); }, true);
    if (caso.especiales == Especiales::NoFinitos) {
        red.m_pesosOculta.m_ppFilas[1][2] = kNaN;
        red.m_pesosOculta.m_ppFilas[caso.nOcultas - 1][0] = kInf;
        red.m_pesosSalida.m_ppFilas[0][caso.nOcultas] = -kInf;
        red.m_incrementosSalida.m_ppFilas[caso.nSalidas - 1][3] = kNaN;
    }
    if (caso.especiales == Especiales::CerosNegativos) {
        // Salidas deseadas a 1 y pesos de salida positivos: todos los δ
        // son positivos, la entrada 2 vale -0 y cada incremento suyo se
        // queda en -0 (con un +0 en su lugar pasaría a +0).
        for (CMatrizReales* m : {&red.m_pesosSalida, &red.m_incrementosSalida})
            for (std::uint32_t f = 0; f < m->m_nFilas; ++f)
                for (std::uint32_t c = 0; c < m->m_nColumnas; ++c)
                    m->m_ppFilas[f][c] = std::fabs(m->m_ppFilas[f][c]);
        for (std::uint32_t j = 0; j < caso.nOcultas; ++j)
            red.m_incrementosOculta.m_ppFilas[j][2] = -0.0;
    }
}

void CrearDatos(std::uint32_t muestras, const CasoNucleo& caso, CConjuntoDatos& datos, Secuencia& secuencia)
{
    const bool cerosNegativos = caso.especiales == Especiales::CerosNegativos;
    datos.Reservar(muestras, caso.nEntradas, caso.nSalidas);
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t i = 0; i < caso.nEntradas; ++i)
            datos.m_Entradas.m_ppFilas[s][i] = cerosNegativos && i == 2 ? -0.0 : secuencia.Siguiente(2.0);
        for (std::uint32_t k = 0; k < caso.nSalidas; ++k)
            datos.m_Salidas.m_ppFilas[s][k] = cerosNegativos || k == s % caso.nSalidas ? 1.0 : 0.0;
    }
}

// Dos épocas y la evaluación con los núcleos de cada nivel y con uno y dos
// hilos dan los pesos, los incrementos y las cifras de la referencia.
TEST_F(MotorVectorialPelca, NucleosDeCadaNivelComoLaReferencia)
{
    const CasoNucleo casos[] = {
        {5, 13, 3, Especiales::Ninguno},
        {1, 1, 1, Especiales::Ninguno},
        {9, 70, 11, Especiales::Ninguno},
        {6, 17, 4, Especiales::NoFinitos},
        {4, 9, 2, Especiales::CerosNegativos},
    };
    for (const CasoNucleo& caso : casos) {
        SCOPED_TRACE(FormatoC("red %u-%u-%u, valores especiales %d", caso.nEntradas, caso.nOcultas, caso.nSalidas,
                              static_cast<int>(caso.especiales)));
        Secuencia secuencia;
        CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
        CrearDatos(23, caso, datos, secuencia);

        ContenidoPerceptron referenciaRed;
        RedAMano(caso, referenciaRed);
        referencia::CTrabajo trabajoReferencia(caso.nOcultas, caso.nSalidas);
        for (int epoca = 0; epoca < 2; ++epoca)
            for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s)
                referencia::PasoRetropropagacion(referenciaRed, datos.m_Entradas.m_ppFilas[s],
                                                 datos.m_Salidas.m_ppFilas[s], trabajoReferencia);
        const ResultadoEvaluacion esperado = referencia::EvaluarConjunto(referenciaRed, datos, trabajoReferencia);

        // La clase obtenida de cada muestra: la misma en todos los niveles y
        // con cualquier reparto, y acierto justo cuando es la deseada.
        std::vector<std::uint32_t> primerasGanadoras;
        for (NivelVectorial nivel : NivelesDelProcesador()) {
            for (unsigned hilos : {1u, 2u}) {
                SCOPED_TRACE(FormatoC("%s con %u hilos", NombreNivel(nivel), hilos));
                LimitarNivelVectorial(nivel);
                ContenidoPerceptron red;
                RedAMano(caso, red);
                CPerceptronVectorial copia(red);
                CTrabajoRed trabajo(copia);
                for (int epoca = 0; epoca < 2; ++epoca)
                    EntrenarEpoca(copia, datos, trabajo);
                CEquipoCalculo equipo(hilos);
                std::vector<std::uint32_t> ganadoras(datos.m_nMuestras, kSinGanadora);
                const ResultadoEvaluacion r = CEvaluacion(copia, datos, equipo).Evaluar(ganadoras.data());
                std::uint32_t iguales = 0;
                for (std::uint32_t s = 0; s < datos.m_nMuestras; ++s) {
                    EXPECT_LT(ganadoras[s], caso.nSalidas) << s;
                    iguales += ganadoras[s] == IndiceDelMayor(datos.m_Salidas.m_ppFilas[s], caso.nSalidas);
                }
                EXPECT_EQ(iguales, r.aciertos);
                if (primerasGanadoras.empty())
                    primerasGanadoras = ganadoras;
                EXPECT_EQ(ganadoras, primerasGanadoras);
                copia.Devolver(red);
                EXPECT_TRUE(MismosBits(red.m_pesosOculta, referenciaRed.m_pesosOculta));
                EXPECT_TRUE(MismosBits(red.m_incrementosOculta, referenciaRed.m_incrementosOculta));
                EXPECT_TRUE(MismosBits(red.m_pesosSalida, referenciaRed.m_pesosSalida));
                EXPECT_TRUE(MismosBits(red.m_incrementosSalida, referenciaRed.m_incrementosSalida));
                EXPECT_TRUE(MismosBits(r.errorMaximo, esperado.errorMaximo));
                EXPECT_TRUE(MismosBits(r.sumaErrores, esperado.sumaErrores));
                EXPECT_EQ(r.aciertos, esperado.aciertos);
            }
        }
    }
}

std::string FicheroDatos(std::uint32_t muestras, std::uint32_t nEntradas, std::uint32_t nSalidas,
                         Secuencia& secuencia)
{
    std::string texto;
    for (std::uint32_t s = 0; s < muestras; ++s) {
        for (std::uint32_t i = 0; i < nEntradas; ++i)
            texto += FormatoC(i == 0 ? "%.6f" : " %.6f", secuencia.Siguiente(1.0));
        texto += "\n";
        for (std::uint32_t k = 0; k < nSalidas; ++k)
            texto += k == 0 ? "" : " ", texto += k == s % nSalidas ? "1" : "0";
        texto += "\n";
    }
    return texto;
}

std::vector<std::uint8_t> Guardado(COndalDoc& red)
{
    CArchivo archivo;
    red.Serialize(archivo);
    return archivo.Bytes();
}

// La ejecución completa del trabajador con cada nivel y con uno y dos hilos
// guarda el mismo documento que la referencia y escribe el mismo HPELCA.TXT.
TEST_F(MotorVectorialPelca, DocumentoYHistorialComoLaReferencia)
{
    struct Caso {
        std::uint32_t nEntradas;
        const char* ocultas;
        std::uint32_t nSalidas;
        std::uint32_t muestras;
    };
    const Caso casos[] = {{11, "13", 3, 40}, {37, "70", 10, 120}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(FormatoC("red %u-%s-%u", caso.nEntradas, caso.ocultas, caso.nSalidas));
        Secuencia secuencia;
        const std::string rutaEntrenamiento = carpeta.Ruta("entrenamiento.txt");
        const std::string rutaVerificacion = carpeta.Ruta("verificacion.txt");
        EscribirFichero(rutaEntrenamiento, FicheroDatos(caso.muestras, caso.nEntradas, caso.nSalidas, secuencia));
        EscribirFichero(rutaVerificacion, FicheroDatos(caso.muestras / 3, caso.nEntradas, caso.nSalidas, secuencia));
        auto nueva = CrearRed({{CDatosEntrenamientoDlg::IDC_FICHERO_ENTRENAMIENTO, rutaEntrenamiento},
                               {CDatosEntrenamientoDlg::IDC_FICHERO_VERIFICACION, rutaVerificacion},
                               {CDatosEntrenamientoDlg::IDC_OCULTAS, caso.ocultas},
                               {CDatosEntrenamientoDlg::IDC_FACTOR_APRENDIZAJE, "0.2"},
                               {CDatosEntrenamientoDlg::IDC_MAX_EPOCAS, "4"},
                               {CDatosEntrenamientoDlg::IDC_ERROR_MAXIMO, "0"}});
        ASSERT_NE(nueva, nullptr);
        const std::vector<std::uint8_t> inicial = Guardado(*nueva);

        COndalDoc referenciaRed;
        CArchivo carga(inicial);
        referenciaRed.Serialize(carga);
        CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
        CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
        ASSERT_TRUE(entrenamiento.Leer(rutaEntrenamiento).valido);
        ASSERT_TRUE(verificacion.Leer(rutaVerificacion).valido);
        referencia::Entrenar(referenciaRed, entrenamiento, verificacion);
        const std::vector<std::uint8_t> esperado = Guardado(referenciaRed);

        std::string primerHistorial;
        for (NivelVectorial nivel : NivelesDelProcesador()) {
            for (unsigned hilos : {1u, 2u}) {
                SCOPED_TRACE(FormatoC("%s con %u hilos", NombreNivel(nivel), hilos));
                LimitarNivelVectorial(nivel);
                const CHilosCalculoFijados fijados(hilos);
                std::filesystem::remove("HPELCA.TXT");
                COndalDoc red;
                CArchivo cargaRed(inicial);
                red.Serialize(cargaRed);
                Vista(red);
                EntrenarHastaElFinal(red);
                EXPECT_EQ(red.EpocasEntrenadas(), 4u);
                EXPECT_TRUE(Guardado(red) == esperado);
                const std::string historial = LeerFichero("HPELCA.TXT");
                if (primerHistorial.empty())
                    primerHistorial = historial;
                EXPECT_EQ(historial, primerHistorial);
            }
        }
    }
}

} // namespace

} // namespace redes::pelca

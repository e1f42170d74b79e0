// Nuestra parte de la comparación con las bibliotecas alternativas: la misma
// unidad de trabajo que mide cada una, sobre los mismos ficheros.
//
//   bench_motores nodra FICHERO FILAS COLUMNAS EPOCAS RADIO HILOS
//   bench_motores pelca ENTRENAMIENTO VERIFICACION OCULTAS EPOCAS HILOS
//   bench_motores vetra FICHERO CENTROS ITERACIONES HILOS
//   bench_motores vetra-fase FICHERO CENTROS HILOS
// HILOS es un número o «omision» (los hilos por omisión, que siguen la carga).
//
// Escribe en la salida estándar los segundos por unidad: una época de nodra,
// una época de pelca con su pasada de verificación, una iteración del
// agrupamiento de vetra (la media de las hechas hasta converger o hasta
// ITERACIONES) o la fase oculta entera (agrupar hasta converger y las
// anchuras). La lectura de los ficheros y la preparación de la red quedan
// fuera del tiempo, como en los programas de las alternativas; el
// agrupamiento cuenta desde que se crea.

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "nodra/EspacioMapa.h"
#include "nodra/MapaKohonen.h"
#include "pelca/ContenidoPerceptron.h"
#include "pelca/RedPerceptron.h"
#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"
#include "vetra/Agrupamiento.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Los motores de los tres programas, cada uno en su espacio de nombres.
using namespace redes;
using namespace redes::nodra;
using namespace redes::pelca;
using namespace redes::vetra;

namespace {

using Reloj = std::chrono::steady_clock;

// Tope de iteraciones de la fase entera, el mismo que se da a scikit-learn.
constexpr std::uint32_t kMaximoIteraciones = 1000;

double Segundos(Reloj::time_point desde)
{
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// Pesos iniciales de una secuencia fija en [−0.1, 0.1], como los de FANN.
class PesosIniciales {
public:
    double Siguiente()
    {
        m_estado = m_estado * 1664525u + 1013904223u;
        return (static_cast<double>(m_estado >> 8) / 16777216.0 - 0.5) * 0.2;
    }

private:
    std::uint32_t m_estado = 1;
};

std::uint32_t Entero(const char* texto, unsigned long minimo = 1)
{
    char* fin = nullptr;
    const unsigned long valor = std::strtoul(texto, &fin, 10);
    if (fin == texto || *fin != '\0' || valor < minimo || valor > 1000000) {
        std::fprintf(stderr, "bench_motores: \"%s\" no es un entero válido\n", texto);
        std::exit(2);
    }
    return static_cast<std::uint32_t>(valor);
}

void Cargar(CConjuntoDatos& datos, const std::string& fichero)
{
    if (!datos.Leer(fichero).valido) {
        std::fprintf(stderr, "bench_motores: no se pudo leer %s\n", fichero.c_str());
        std::exit(1);
    }
}

// Épocas de nodra a radio fijo sobre un mapa de pesos unitarios; la tasa de
// aprendizaje sigue a la época como en una ejecución.
double EpocaNodra(const std::string& fichero, GeometriaMapa mapa, std::uint32_t epocas, std::uint32_t radio)
{
    CConjuntoDatos datos(true);
    Cargar(datos, fichero);
    datos.Normalizar();
    CMatrizReales pesos;
    pesos.Redimensionar(mapa.filas * mapa.columnas, datos.m_nEntradas + 1);
    PesosIniciales azar;
    for (std::uint32_t k = 0; k < pesos.m_nFilas; ++k) {
        double suma = 0.0;
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j) {
            pesos.m_ppFilas[k][j] = azar.Siguiente();
            suma += pesos.m_ppFilas[k][j] * pesos.m_ppFilas[k][j];
        }
        for (std::uint32_t j = 0; j < pesos.m_nColumnas; ++j)
            pesos.m_ppFilas[k][j] /= std::sqrt(suma);
    }
    CEspacioMapa espacio(mapa, pesos);
    const Reloj::time_point inicio = Reloj::now();
    for (std::uint32_t t = 1; t <= epocas; ++t)
        AprenderEpoca(pesos, datos, radio, TasaAprendizaje(t, datos.m_nMuestras), espacio);
    return Segundos(inicio) / epocas;
}

// Épocas de pelca: la pasada de retropropagación y la evaluación del
// fichero de verificación, como el trabajador del programa.
double EpocaPelca(const std::string& ficheroEntrenamiento, const std::string& ficheroVerificacion,
                  std::uint32_t ocultas, std::uint32_t epocas)
{
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    Cargar(entrenamiento, ficheroEntrenamiento);
    Cargar(verificacion, ficheroVerificacion);
    ContenidoPerceptron red;
    red.m_nEntradas = entrenamiento.m_nEntradas;
    red.m_nOcultas = ocultas;
    red.m_nSalidas = entrenamiento.m_nSalidas;
    red.m_factorAprendizaje = 0.1;
    red.m_factorMomento = 0.9;
    red.m_pesosOculta.Redimensionar(ocultas, red.m_nEntradas + 1);
    red.m_incrementosOculta.Redimensionar(ocultas, red.m_nEntradas + 1);
    red.m_pesosSalida.Redimensionar(red.m_nSalidas, ocultas + 1);
    red.m_incrementosSalida.Redimensionar(red.m_nSalidas, ocultas + 1);
    PesosIniciales azar;
    for (CMatrizReales* pesos : {&red.m_pesosOculta, &red.m_pesosSalida})
        for (std::uint32_t f = 0; f < pesos->m_nFilas; ++f)
            for (std::uint32_t c = 0; c < pesos->m_nColumnas; ++c)
                pesos->m_ppFilas[f][c] = azar.Siguiente();
    // Como el trabajador: la copia del motor, su espacio y el equipo, una vez por ejecución.
    CPerceptronVectorial motor(red);
    CTrabajoRed trabajo(motor);
    CEquipoCalculo equipo;
    CEvaluacion evaluacion(motor, verificacion, equipo);
    double control = 0.0;
    const Reloj::time_point inicio = Reloj::now();
    for (std::uint32_t e = 0; e < epocas; ++e) {
        EntrenarEpoca(motor, entrenamiento, trabajo);
        motor.Devolver(red);
        control += evaluacion.Evaluar().sumaErrores;
    }
    const double segundos = Segundos(inicio) / epocas;
    // Que el resultado se use: la evaluación no puede quitarse del tiempo.
    if (!std::isfinite(control))
        std::fputs("bench_motores: error de verificación no finito\n", stderr);
    return segundos;
}

// El agrupamiento de la fase oculta sobre el fichero, desde los centros
// iniciales (las primeras muestras) hasta converger o hacer `iteraciones`,
// como KMeans con tolerancia 0; con las anchuras al final si se piden. El
// tiempo cuenta desde que se crea el agrupamiento (reserva sus cotas), como
// el ajuste de scikit-learn reserva las suyas. Segundos y, en *hechas, las
// iteraciones hechas.
double AgruparVetra(const std::string& fichero, std::uint32_t centros, std::uint32_t iteraciones, bool anchuras,
                    std::uint32_t& hechas)
{
    CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
    Cargar(datos, fichero);
    if (centros > datos.m_nMuestras) {
        std::fputs("bench_motores: más centros que muestras\n", stderr);
        std::exit(2);
    }
    CMatrizReales posiciones;
    posiciones.Redimensionar(centros, datos.m_nEntradas);
    std::vector<double> sigmas(centros);
    CEquipoCalculo equipo;
    const Reloj::time_point inicio = Reloj::now();
    CAgrupamiento agrupamiento(datos, centros);
    agrupamiento.ColocarIniciales(posiciones);
    hechas = 0;
    bool convergido = false;
    while (!convergido && hechas < iteraciones) {
        equipo.AjustarALaCarga(); // como entre las iteraciones de un entrenamiento
        convergido = agrupamiento.Iterar(posiciones, equipo);
        ++hechas;
    }
    if (anchuras)
        CAgrupamiento::CalcularAnchuras(posiciones, centros, datos.m_nEntradas, sigmas.data());
    return Segundos(inicio);
}

// HILOS: un número los fija; «omision» deja los de siempre, que siguen la
// carga de la máquina.
void FijarHilos(std::optional<CHilosCalculoFijados>& fijados, const char* hilos)
{
    if (std::string(hilos) != "omision")
        fijados.emplace(Entero(hilos));
}

int Uso()
{
    std::fputs("uso: bench_motores nodra FICHERO FILAS COLUMNAS EPOCAS RADIO HILOS\n"
               "     bench_motores pelca ENTRENAMIENTO VERIFICACION OCULTAS EPOCAS HILOS\n"
               "     bench_motores vetra FICHERO CENTROS ITERACIONES HILOS\n"
               "     bench_motores vetra-fase FICHERO CENTROS HILOS\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    InterfazGuionada interfaz; // los mensajes del lector, sin ventanas
    const CSesion sesion(interfaz);
    const std::string motor = argc > 1 ? argv[1] : "";
    double segundos = 0.0;
    std::optional<CHilosCalculoFijados> hilos;
    if (motor == "nodra" && argc == 8) {
        FijarHilos(hilos, argv[7]);
        segundos = EpocaNodra(argv[2], {Entero(argv[3]), Entero(argv[4])}, Entero(argv[5]),
                              Entero(argv[6], 0));
    } else if (motor == "pelca" && argc == 7) {
        FijarHilos(hilos, argv[6]);
        segundos = EpocaPelca(argv[2], argv[3], Entero(argv[4]), Entero(argv[5]));
    } else if (motor == "vetra" && argc == 6) {
        FijarHilos(hilos, argv[5]);
        std::uint32_t hechas = 0;
        segundos = AgruparVetra(argv[2], Entero(argv[3]), Entero(argv[4]), false, hechas) / hechas;
        std::fprintf(stderr, "bench_motores: vetra, %u iteraciones\n", hechas);
    } else if (motor == "vetra-fase" && argc == 5) {
        FijarHilos(hilos, argv[4]);
        std::uint32_t hechas = 0;
        segundos = AgruparVetra(argv[2], Entero(argv[3]), kMaximoIteraciones, true, hechas);
        std::fprintf(stderr, "bench_motores: vetra-fase, %u iteraciones\n", hechas);
    } else {
        return Uso();
    }
    for (const std::string& mensaje : interfaz.Mensajes())
        std::fprintf(stderr, "bench_motores: %s\n", mensaje.c_str());
    std::printf("%.6g\n", segundos);
    return 0;
}

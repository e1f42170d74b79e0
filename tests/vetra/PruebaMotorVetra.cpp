// El motor de vetra (núcleos en cada nivel vectorial, uno o dos hilos, φ en
// memoria o por tramos) da los mismos bits que el cálculo directo en orden:
// asignaciones con empates, NaN e infinitos, y ejecuciones completas del
// trabajador comparadas por los bytes del documento y de "HVETRA.txt".

#include "ReferenciaVetra.h"
#include "SoporteVetra.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "common/NivelVectorial.h"
#include "plataforma/CArchivo.h"
#include "plataforma/FormatoC.h"
#include "vetra/Agrupamiento.h"
#include "vetra/BloquesCentros.h"
#include "vetra/NucleoVetra.h"
#include "vetra/PhiConjunto.h"
#include "vetra/RecursosVetra.h"
#include "soporte/MismosBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace redes::vetra {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Deja el nivel y la memoria de φ como estaban al acabar.
class ConfiguracionMotor {
public:
    ~ConfiguracionMotor()
    {
        LimitarNivelVectorial(NivelVectorial::Avx512);
        FijarMemoriaParaPhi(m_memoria);
    }

private:
    std::size_t m_memoria = MemoriaParaPhi();
};

// Secuencia fija de valores de un pequeño repertorio, para que haya empates exactos.
class Generador {
public:
    explicit Generador(std::uint32_t semilla) : m_estado(semilla) {}
    std::uint32_t Siguiente()
    {
        m_estado = m_estado * 1664525u + 1013904223u;
        return m_estado >> 8;
    }
    double De(const std::vector<double>& repertorio)
    {
        return repertorio[Siguiente() % repertorio.size()];
    }

private:
    std::uint32_t m_estado;
};

CMatrizReales Matriz(std::uint32_t filas, std::uint32_t columnas, Generador& g, const std::vector<double>& repertorio)
{
    CMatrizReales m;
    m.Redimensionar(filas, columnas);
    for (std::uint32_t f = 0; f < filas; ++f)
        for (std::uint32_t k = 0; k < columnas; ++k)
            m.m_ppFilas[f][k] = g.De(repertorio);
    return m;
}

// Mismos bits, salvo en los NaN: su signo depende del orden en que el
// compilador ponga los operandos de una suma, también en el código escalar.
bool MismosBits(const double* a, const double* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof(double)) != 0)
            return false;
    return true;
}

// Cada nivel elige el mismo centro que el recorrido en orden con <, también
// con empates de distancia, raíces iguales de cuadrados distintos, NaN e
// infinitos en centros o muestras, y tamaños que no llenan los bloques; y
// da las mismas distancias, al cuadrado o con su raíz.
TEST(NucleoVetra, AsignacionYDistanciasComoLaReferencia)
{
    struct Caso {
        const char* nombre;
        std::uint32_t centros, entradas, muestras;
        std::vector<double> repertorio;
    };
    const std::vector<double> enteros{0, 1, 2, 3};
    const std::vector<double> raros{0, 1, 2, kNaN, kInf, -kInf, 1e200, 1.0000000000000002};
    const Caso casos[] = {
        {"un centro", 1, 3, 5, enteros},
        {"empates", 13, 2, 37, enteros},
        {"bloque justo", 16, 5, 16, enteros},
        {"NaN e infinitos", 21, 3, 200, raros},
        {"una entrada", 9, 1, 33, raros},
        {"mayor", 45, 19, 70, {0.25, 0.5, 0.75, 1.0, 1.25}},
    };
    ConfiguracionMotor configuracion;
    for (const Caso& c : casos) {
        Generador g(c.centros * 31 + c.entradas);
        CMatrizReales centros = Matriz(c.centros, c.entradas, g, c.repertorio);
        CMatrizReales muestras = Matriz(c.muestras, c.entradas, g, c.repertorio);
        std::vector<std::uint32_t> esperada(c.muestras);
        std::vector<double> cuadrados(static_cast<std::size_t>(c.muestras) * c.centros);
        for (std::uint32_t s = 0; s < c.muestras; ++s) {
            esperada[s] = CentroMasCercano(centros.m_ppFilas, c.centros, muestras.m_ppFilas[s], c.entradas);
            for (std::uint32_t j = 0; j < c.centros; ++j)
                cuadrados[s * c.centros + j] = DistanciaCuadrada(centros.m_ppFilas[j], muestras.m_ppFilas[s], c.entradas);
        }
        BloquesCentros bloques;
        bloques.Reservar(c.centros, c.entradas);
        bloques.Copiar(centros.m_ppFilas);
        for (NivelVectorial nivel : NivelesDelProcesador()) {
            LimitarNivelVectorial(nivel);
            const FuncionesVetra funciones = FuncionesDelNivel();
            std::vector<std::uint32_t> asignacion(c.muestras, 99999);
            // Dos trozos con un corte dentro de una tesela, como los de dos hilos.
            const std::uint32_t corte = c.muestras / 3;
            funciones.asignarMuestras(bloques, muestras.m_ppFilas, 0, corte, asignacion.data());
            funciones.asignarMuestras(bloques, muestras.m_ppFilas, corte, c.muestras, asignacion.data());
            EXPECT_EQ(asignacion, esperada) << c.nombre << " " << NombreNivel(nivel);

            std::vector<double> salida(static_cast<std::size_t>(c.muestras) * bloques.Columnas());
            funciones.distanciasCuadradas(bloques, muestras.m_ppFilas, c.muestras, salida.data());
            for (std::uint32_t s = 0; s < c.muestras; ++s)
                EXPECT_TRUE(MismosBits(salida.data() + s * bloques.Columnas(), cuadrados.data() + s * c.centros,
                                       c.centros))
                    << c.nombre << " " << NombreNivel(nivel) << " muestra " << s;

            // Las raíces, bloque a bloque, con todas las muestras en una llamada.
            std::vector<double> raices(static_cast<std::size_t>(c.muestras) * kCentrosPorBloque);
            for (std::uint32_t b = 0; b < bloques.nBloques; ++b) {
                funciones.distanciasBloque(bloques, muestras.m_ppFilas, c.muestras, b, raices.data());
                for (std::uint32_t s = 0; s < c.muestras; ++s)
                    for (std::uint32_t j = b * kCentrosPorBloque; j < std::min(c.centros, (b + 1) * kCentrosPorBloque);
                         ++j) {
                        const double raiz = std::sqrt(cuadrados[s * c.centros + j]);
                        EXPECT_TRUE(MismosBits(&raices[s * kCentrosPorBloque + j % kCentrosPorBloque], &raiz, 1))
                            << c.nombre << " " << NombreNivel(nivel) << " muestra " << s << " centro " << j;
                    }
            }
        }
    }
}

// El primer centro con distancia NaN gana; uno posterior nunca; todas
// infinitas dan el 0; dos cuadrados distintos con la misma raíz empatan y
// gana el índice menor aunque su cuadrado sea mayor.
TEST(NucleoVetra, CasosDeBordeDelGanador)
{
    struct Caso {
        const char* nombre;
        std::vector<std::vector<double>> centros; // dos entradas
        std::vector<double> x;
        std::uint32_t ganador;
    };
    // 1 + t² redondea a 1 + 2⁻⁵², cuya raíz redondea a 1.
    const double t = std::ldexp(1.0, -26);
    const std::vector<double> lejos{9, 9};
    const Caso casos[] = {
        {"NaN primero", {{kNaN, 0}, {5, 0}, {1, 0}, lejos, lejos, lejos, lejos, lejos, {0, 0}}, {0, 0}, 0},
        {"NaN después", {{5, 0}, {kNaN, 0}, {1, 0}, lejos, lejos, lejos, lejos, lejos, lejos, {1, 0}}, {1, 0}, 2},
        {"todo infinito", {{kInf, 0}, {kInf, 0}, {-kInf, 0}, {kInf, 0}, {kInf, 0}, {kInf, 0}, {kInf, 0}, {kInf, 0},
                           {kInf, 0}}, {0, 0}, 0},
        {"cuadrado desbordado", {{1e200, 0}, {1e300, 0}, lejos, {1e200, 1}}, {0, 0}, 2},
        {"muestra NaN", {{1, 0}, {2, 0}, {3, 0}, lejos, lejos, lejos, lejos, lejos, lejos}, {kNaN, 0}, 0},
        {"empate al menor", {{3, 0}, lejos, lejos, lejos, lejos, lejos, lejos, lejos, lejos, lejos, {1, 0}}, {2, 0}, 0},
        {"raíz igual", {lejos, lejos, {1, t}, lejos, lejos, lejos, lejos, lejos, lejos, {1, 0}}, {0, 0}, 2},
    };
    ConfiguracionMotor configuracion;
    for (const Caso& c : casos) {
        const auto h = static_cast<std::uint32_t>(c.centros.size());
        std::vector<std::vector<double>> valores = c.centros;
        std::vector<double*> filas(h);
        for (std::uint32_t j = 0; j < h; ++j)
            filas[j] = valores[j].data();
        const double* muestra = c.x.data();
        ASSERT_EQ(CentroMasCercano(filas.data(), h, muestra, 2), c.ganador) << c.nombre;
        BloquesCentros bloques;
        bloques.Reservar(h, 2);
        bloques.Copiar(filas.data());
        for (NivelVectorial nivel : NivelesDelProcesador()) {
            LimitarNivelVectorial(nivel);
            std::uint32_t elegido = 99999;
            FuncionesDelNivel().asignarMuestras(bloques, &muestra, 0, 1, &elegido);
            EXPECT_EQ(elegido, c.ganador) << c.nombre << " " << NombreNivel(nivel);
        }
    }
}

// Documento de vetra y ejecuciones enteras del trabajador.
class MotorVetra : public PruebaVetra {
protected:
    struct Tamano {
        std::uint32_t entradas, ocultas, salidas, entrenamiento, verificacion, epocas;
    };

    // Conjunto ASCII de valores de la secuencia, una clase por muestra.
    std::string Conjunto(const std::string& nombre, const Tamano& t, std::uint32_t muestras, std::uint32_t semilla)
    {
        Generador g(semilla);
        std::string texto;
        for (std::uint32_t s = 0; s < muestras; ++s) {
            for (std::uint32_t k = 0; k < t.entradas; ++k)
                texto += FormatoC("%.6f ", static_cast<double>(g.Siguiente() % 1000000) / 1e6 + s % 3);
            texto += "\n";
            for (std::uint32_t i = 0; i < t.salidas; ++i)
                texto += i == s % t.salidas ? "1 " : "0 ";
            texto += "\n";
        }
        return Datos(nombre, texto);
    }

    struct Resultado {
        std::vector<unsigned char> documento;
        std::string historial;
    };

    // La misma ejecución hecha con la referencia sobre una copia del documento.
    static Resultado EntrenarConReferencia(const std::vector<unsigned char>& documentoInicial)
    {
        CVetraDoc doc;
        CArchivo carga(documentoInicial);
        doc.Serialize(carga);
        CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
        CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
        EXPECT_TRUE(entrenamiento.Leer(Contenido(doc).m_ficheroEntrenamiento).valido);
        EXPECT_TRUE(verificacion.Leer(Contenido(doc).m_ficheroVerificacion).valido);
        for (std::uint32_t j = 0; j < Contenido(doc).m_nOcultas; ++j)
            std::memcpy(Contenido(doc).m_centros.m_ppFilas[j], entrenamiento.m_Entradas.m_ppFilas[j],
                        Contenido(doc).m_nEntradas * sizeof(double));
        std::uint32_t iteraciones = 1;
        while (!IterarReferencia(entrenamiento, Contenido(doc).m_centros))
            ++iteraciones;
        Contenido(doc).m_iteraciones = iteraciones;
        AnchurasReferencia(Contenido(doc).m_centros, Contenido(doc).m_anchuras.m_pValores);
        Contenido(doc).m_ocultaEntrenada = true;
        for (std::uint32_t e = 1; e <= Contenido(doc).m_maxEpocas; ++e) {
            EpocaLMS(doc.Red(), entrenamiento, Contenido(doc).m_factorAprendizaje);
            const MedidasRed medidas = MedirRed(doc.Red(), verificacion);
            Contenido(doc).m_historialErrorMaximo.m_pValores[e - 1] = medidas.errorMaximo;
            Contenido(doc).m_historialErrorTotal.m_pValores[e - 1] = std::sqrt(medidas.sumaErrores);
            Contenido(doc).m_historialAciertos.m_pValores[e - 1] =
                medidas.aciertos / static_cast<double>(verificacion.m_nMuestras) * 100.0;
        }
        Contenido(doc).m_epoca = Contenido(doc).m_maxEpocas;
        Contenido(doc).m_finalizado = true;
        CArchivo guardado;
        doc.Serialize(guardado);
        return {guardado.Bytes(), BloqueHistorial(doc, 1, Contenido(doc).m_maxEpocas)};
    }
};

// Cada nivel × {1, 2} hilos × φ en memoria o por tramos, sobre una red de
// tamaños que no llenan bloques y otra algo mayor con más de un tramo.
TEST_F(MotorVetra, EjecucionesIdenticasALaReferencia)
{
    const Tamano tamanos[] = {{5, 13, 3, 61, 23, 3}, {11, 37, 10, 300, 270, 2}};
    ConfiguracionMotor configuracion;
    for (const Tamano& t : tamanos) {
        const std::string entrenamiento = Conjunto("e.txt", t, t.entrenamiento, 7);
        const std::string verificacion = Conjunto("v.txt", t, t.verificacion, 8);
        interfaz.OlvidarMensajes();
        auto inicial = Crear({{IDC_FICHERO_ENTRENAMIENTO, entrenamiento},
                              {IDC_FICHERO_VERIFICACION, verificacion},
                              {IDC_OCULTAS, std::to_string(t.ocultas)},
                              {IDC_EPOCAS, std::to_string(t.epocas)}});
        ASSERT_NE(inicial, nullptr);
        CArchivo bytesIniciales;
        inicial->Serialize(bytesIniciales);
        const Resultado esperado = EntrenarConReferencia(bytesIniciales.Bytes());

        for (NivelVectorial nivel : NivelesDelProcesador())
            for (unsigned hilos : {1u, 2u})
                for (std::size_t memoria : {MemoriaParaPhi(), std::size_t{0}}) {
                    LimitarNivelVectorial(nivel);
                    const CHilosCalculoFijados fijados(hilos);
                    FijarMemoriaParaPhi(memoria);
                    std::filesystem::remove("HVETRA.txt");
                    CVetraDoc doc;
                    CArchivo carga(bytesIniciales.Bytes());
                    doc.Serialize(carga);
                    Entrenar(doc);
                    ASSERT_TRUE(Contenido(doc).m_finalizado);
                    CArchivo guardado;
                    doc.Serialize(guardado);
                    const std::string variante = FormatoC("%u unidades, %s, %u hilos, memoria %zu", t.ocultas,
                                                          NombreNivel(nivel), hilos, memoria);
                    EXPECT_TRUE(guardado.Bytes() == esperado.documento) << variante;
                    EXPECT_EQ(LeerFichero("HVETRA.txt"), esperado.historial) << variante;
                    interfaz.OlvidarMensajes();
                }
    }
}

} // namespace

} // namespace redes::vetra

// Ni una iteración del agrupamiento ni una época de la capa de salida con su
// medida reservan memoria, con φ guardada o calculada por tramos: todo se
// reserva al preparar cada fase.

#include "ContadorReservas.h"
#include "DatosAlAzar.h"

#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "soporte/SecuenciaFija.h"
#include "vetra/Agrupamiento.h"
#include "vetra/CapaOcultaFija.h"
#include "vetra/CapaSalida.h"
#include "vetra/PhiConjunto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace redes::vetra {

namespace {

constexpr std::uint32_t kEntradas = 9, kOcultas = 14, kSalidas = 3;

} // namespace

TEST(ReservasVetra, IteracionesYEpocasNoReservan)
{
    CSecuenciaFija azar(5);
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    // Más muestras que un tramo de φ, para que el cálculo por tramos dé vueltas.
    LlenarAlAzar(entrenamiento, CPhiConjunto::kMuestrasPorTramo + 100, kEntradas, kSalidas, azar);
    LlenarAlAzar(verificacion, 70, kEntradas, kSalidas, azar);
    for (unsigned hilos : {1u, 2u, 3u})
        for (std::size_t memoriaPhi : {std::size_t{64} << 20, std::size_t{0}}) {
            CEquipoCalculo equipo(hilos);
            CMatrizReales centros;
            centros.Redimensionar(kOcultas, kEntradas);
            CAgrupamiento agrupamiento(entrenamiento, kOcultas);
            agrupamiento.ColocarIniciales(centros);
            agrupamiento.Iterar(centros, equipo);
            std::uint64_t reservas = 0;
            {
                CContarReservas contar;
                for (int vez = 0; vez < 3; ++vez)
                    agrupamiento.Iterar(centros, equipo);
                reservas = contar.Contadas();
            }
            EXPECT_EQ(reservas, 0u) << "agrupamiento, " << hilos << " hilos";

            std::vector<double> anchuras(kOcultas);
            CAgrupamiento::CalcularAnchuras(centros, kOcultas, kEntradas, anchuras.data());
            CMatrizReales pesos;
            pesos.Redimensionar(kSalidas, kOcultas + 1);
            const RedRBF red{kEntradas, kOcultas, kSalidas, centros.m_ppFilas, anchuras.data(), pesos.m_ppFilas};
            // Como el trabajador: φ de entrenamiento primero y la de
            // verificación en lo que quede.
            CCapaOcultaFija oculta(red, equipo);
            CPhiConjunto phiEntrenamiento(oculta, entrenamiento, memoriaPhi, equipo);
            const std::size_t restante = memoriaPhi - std::min(memoriaPhi, phiEntrenamiento.Bytes());
            CPhiConjunto phiVerificacion(oculta, verificacion, restante, equipo);
            ASSERT_EQ(phiEntrenamiento.EnMemoria(), memoriaPhi > 0);
            CCapaSalida salida(red, phiVerificacion.Tramo(), equipo);
            auto epoca = [&] {
                salida.EpocaLMS(phiEntrenamiento, entrenamiento, 0.05, equipo);
                return salida.Medir(phiVerificacion, verificacion, equipo);
            };
            epoca();
            {
                CContarReservas contar;
                for (int vez = 0; vez < 3; ++vez)
                    epoca();
                reservas = contar.Contadas();
            }
            EXPECT_EQ(reservas, 0u) << "capa de salida, " << hilos << " hilos, φ "
                                    << (memoriaPhi > 0 ? "guardada" : "por tramos");
        }
}

// Desde la primera iteración del agrupamiento (la que ordena los centros y
// prepara las cotas), con cotas por bloque y con una sola cota por muestra.
TEST(ReservasVetra, AgrupamientoConCotasNoReserva)
{
    struct Caso {
        std::uint32_t entradas, ocultas;
        std::size_t memoriaCotas;
    };
    const Caso casos[] = {{9, 14, CAsignacionPodada::kMemoriaCotasBloque}, {2, 40, 0}};
    CSecuenciaFija azar(8);
    for (const Caso& c : casos) {
        CConjuntoDatos datos(true, CConjuntoDatos::Variante::Supervisada);
        LlenarAlAzar(datos, 700, c.entradas, kSalidas, azar);
        for (unsigned hilos : {1u, 2u, 3u}) {
            CEquipoCalculo equipo(hilos);
            CMatrizReales centros;
            centros.Redimensionar(c.ocultas, c.entradas);
            CAgrupamiento agrupamiento(datos, c.ocultas, c.memoriaCotas);
            agrupamiento.ColocarIniciales(centros);
            // Los ayudantes del equipo reservan lo suyo al arrancar.
            auto nada = [](unsigned, unsigned) {};
            equipo.Repartir(nada);
            std::uint64_t reservas = 0;
            {
                CContarReservas contar;
                for (int vez = 0; vez < 4; ++vez)
                    agrupamiento.Iterar(centros, equipo);
                reservas = contar.Contadas();
            }
            EXPECT_EQ(reservas, 0u) << c.ocultas << " unidades, " << hilos << " hilos";
        }
    }
}

} // namespace redes::vetra

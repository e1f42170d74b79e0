// Una época del perceptrón con su evaluación del conjunto de verificación
// no reserva memoria: todo se reserva al preparar la ejecución.

#include "ContadorReservas.h"
#include "DatosAlAzar.h"

#include "ReferenciaPerceptron.h"
#include "common/CConjuntoDatos.h"
#include "common/EquipoCalculo.h"
#include "pelca/ContenidoPerceptron.h"
#include "pelca/RedPerceptron.h"
#include "soporte/SecuenciaFija.h"

#include <gtest/gtest.h>

namespace redes::pelca {

TEST(ReservasPelca, LasEpocasNoReservan)
{
    CSecuenciaFija azar(11);
    CConjuntoDatos entrenamiento(true, CConjuntoDatos::Variante::Supervisada);
    CConjuntoDatos verificacion(true, CConjuntoDatos::Variante::Supervisada);
    LlenarAlAzar(entrenamiento, 60, 13, 4, azar);
    LlenarAlAzar(verificacion, 37, 13, 4, azar);
    for (unsigned hilos : {1u, 2u, 3u}) {
        ContenidoPerceptron contenido;
        referencia::LlenarRed(contenido, 13, 21, 4, 0.2, [&] { return azar.Siguiente() - 0.5; }, false);
        // Como el trabajador: aprender, devolver los pesos al documento y evaluar.
        CPerceptronVectorial red(contenido);
        CTrabajoRed trabajo(red);
        CEquipoCalculo equipo(hilos);
        CEvaluacion evaluacion(red, verificacion, equipo);
        auto epoca = [&] {
            EntrenarEpoca(red, entrenamiento, trabajo);
            red.Devolver(contenido);
            return evaluacion.Evaluar();
        };
        epoca();
        std::uint64_t reservas = 0;
        {
            CContarReservas contar;
            for (int vez = 0; vez < 5; ++vez)
                epoca();
            reservas = contar.Contadas();
        }
        EXPECT_EQ(reservas, 0u) << hilos << " hilos";
    }
}

} // namespace redes::pelca

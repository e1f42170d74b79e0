// Entrenar y Detener alternados deprisa en vetra.

#include "AlternarEntrenar.h"
#include "vetra/RecursosVetra.h"
#include "vetra/SoporteVetra.h"

namespace {

class EntrenarDetenerVetra : public PruebaVetra {};

TEST_F(EntrenarDetenerVetra, AlternarDeprisaAcabaComoSinParar)
{
    auto alternada = Crear({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                            {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                            {IDC_OCULTAS, "10"},
                            {IDC_EPOCAS, "300"}});
    ASSERT_NE(alternada, nullptr);
    auto seguida = Copia(*alternada);
    AlternarEntrenarDetener(*alternada);
    if (!alternada->Finalizado())
        Entrenar(*alternada);
    Entrenar(*seguida);
    EXPECT_EQ(alternada->m_epoca, 300u);
    // Las iteraciones del agrupamiento se suman en todas las ejecuciones,
    // también en las que se interrumpieron y volvieron a empezarlo.
    EXPECT_GE(alternada->m_iteraciones.load(), seguida->m_iteraciones.load());
    alternada->m_iteraciones.store(seguida->m_iteraciones.load());
    EXPECT_EQ(Guardado(*alternada), Guardado(*seguida));
}

} // namespace

// Entrenar y Detener alternados deprisa en vetra.

#include "AlternarEntrenar.h"
#include "soporte/VistaFicticia.h"
#include "vetra/RecursosVetra.h"
#include "vetra/SoporteVetra.h"

namespace redes::vetra {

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
    EXPECT_EQ(Contenido(*alternada).m_epoca, 300u);
    // Las iteraciones del agrupamiento se suman en todas las ejecuciones,
    // también en las que se interrumpieron y volvieron a empezarlo.
    EXPECT_GE(Contenido(*alternada).m_iteraciones, Contenido(*seguida).m_iteraciones);
    Contenido(*alternada).m_iteraciones = Contenido(*seguida).m_iteraciones;
    EXPECT_EQ(Guardado(*alternada), Guardado(*seguida));
}

// Cerrar el documento mientras entrena detiene al trabajador tras su época:
// el bloque de HVETRA.txt queda cerrado con su línea final.
TEST_F(EntrenarDetenerVetra, CerrarEnMarchaTerminaElBloqueDelRegistro)
{
    using namespace std::chrono_literals;
    VistaFicticia vista; // recibe los refrescos de cada época
    auto red = Crear({{IDC_FICHERO_ENTRENAMIENTO, DatoCompartido("iris-entrenamiento.txt")},
                      {IDC_FICHERO_VERIFICACION, DatoCompartido("iris-verificacion.txt")},
                      {IDC_OCULTAS, "60"},
                      {IDC_EPOCAS, "400"}});
    ASSERT_NE(red, nullptr);
    red->AddView(&vista);
    red->OnEntrenar();
    // Cada época postea su refresco: se espera a la segunda sin sondear.
    BucleMensajes& bucle = BucleMensajes::Instancia();
    const auto limite = std::chrono::steady_clock::now() + 20s;
    while (red->EpocaActual() < 2 && std::chrono::steady_clock::now() < limite) {
        bucle.EsperarPendientes(1s);
        bucle.ProcesarPendientes();
    }
    ASSERT_GE(red->EpocaActual(), 2u);
    ASSERT_TRUE(red->TrabajadorActivo()) << "acabó antes de cerrarlo";
    red.reset();
    const std::string registro = LeerFichero("HVETRA.txt");
    EXPECT_EQ(registro.substr(registro.size() - 74), std::string(72, '-') + "\r\n");
}

} // namespace

} // namespace redes::vetra

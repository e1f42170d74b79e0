// Entrenar y Detener alternados deprisa en pelca.

#include "AlternarEntrenar.h"
#include "pelca/AyudasPelca.h"

namespace redes::pelca {

namespace {

class EntrenarDetenerPelca : public PruebaPelca {};

TEST_F(EntrenarDetenerPelca, AlternarDeprisaAcabaComoSinParar)
{
    auto alternada = CrearRedXor("400", "0");
    ASSERT_NE(alternada, nullptr);
    // Copied before any training, so both networks start from the same state and only the stops
    // can make them differ.
    auto seguida = Copia(*alternada);
    AlternarEntrenarDetener(*alternada);
    // The alternation may already have reached epoch 400; only an unfinished network is trained
    // further.
    if (!alternada->Finalizado())
        EntrenarHastaElFinal(*alternada);
    EntrenarHastaElFinal(*seguida);
    EXPECT_EQ(alternada->EpocasEntrenadas(), 400u);
    // An epoch lost or recorded twice around a stop would break this equality.
    EXPECT_EQ(alternada->EpocasRegistradas(), alternada->EpocasEntrenadas());
    EXPECT_EQ(Guardado(*alternada), Guardado(*seguida));
}

} // namespace

} // namespace redes::pelca

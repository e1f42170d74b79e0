// Ganador por mayor valor: los empates son para el índice menor.

#include "common/IndiceDelMayor.h"

#include <gtest/gtest.h>

namespace redes {

TEST(IndiceDelMayor, EmpatesAlIndiceMenor)
{
    const double empate[] = {0.2, 0.7, 0.7};
    EXPECT_EQ(IndiceDelMayor(empate, 3), 1u);
    const double iguales[] = {0.0, 0.0};
    EXPECT_EQ(IndiceDelMayor(iguales, 2), 0u);
    const double ultimo[] = {0.1, 0.2, 0.9};
    EXPECT_EQ(IndiceDelMayor(ultimo, 3), 2u);
    const double v[] = {1.0, 3.0, 3.0, 2.0};
    EXPECT_EQ(IndiceDelMayor(v, 4), 1u);
    EXPECT_EQ(IndiceDelMayor(v, 1), 0u);
    EXPECT_EQ(IndiceDelMayor(nullptr, 0), 0u);
}

} // namespace redes

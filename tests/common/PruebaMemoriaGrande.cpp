// La memoria grande de cada tamaño (reservada como siempre, proyectada y en
// páginas grandes) empieza a cero, se puede escribir de punta a punta y
// cambia de dueño sin liberarse dos veces.

#include "common/MemoriaGrande.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace redes {

namespace {

bool TodoCero(const unsigned char* p, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

TEST(MemoriaGrande, CadaTamanoEmpiezaACeroYSeEscribeEntero)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const std::size_t tamanos[] = {0,
                                   1,
                                   CMemoriaGrande::kMinimo - 8,
                                   CMemoriaGrande::kMinimo,
                                   kMiB + 3,
                                   2 * kMiB,
                                   2 * kMiB + 8,
                                   5 * kMiB + 3};
    for (std::size_t bytes : tamanos) {
        CMemoriaGrande memoria(bytes);
        auto* p = static_cast<unsigned char*>(memoria.Datos());
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_TRUE(TodoCero(p, bytes)) << bytes;
        for (std::size_t i = 0; i < bytes; ++i)
            p[i] = static_cast<unsigned char>(i * 7 + 1);
        bool iguales = true;
        for (std::size_t i = 0; i < bytes; ++i)
            iguales &= p[i] == static_cast<unsigned char>(i * 7 + 1);
        EXPECT_TRUE(iguales) << bytes;
    }
}

TEST(MemoriaGrande, CambiaDeDueno)
{
    CMemoriaGrande a(3 << 20);
    void* datos = a.Datos();
    CMemoriaGrande b(std::move(a));
    EXPECT_EQ(a.Datos(), nullptr);
    EXPECT_EQ(b.Datos(), datos);
    CMemoriaGrande c(100);
    c = std::move(b);
    EXPECT_EQ(c.Datos(), datos);
    EXPECT_EQ(b.Datos(), nullptr);
    static_cast<unsigned char*>(c.Datos())[(3 << 20) - 1] = 1;
}

} // namespace

} // namespace redes

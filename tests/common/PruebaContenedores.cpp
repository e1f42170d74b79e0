// Vectores y matrices: forma de archivo byte a byte, asignación y carga de
// archivos cortados.

#include "common/CArrayReales.h"
#include "common/CMatrizReales.h"
#include "plataforma/CArchivo.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace redes {

namespace {

// Serialize works in both directions: on a default-constructed archive, as here, it writes, and on
// one built from bytes by ParaCargar it reads. The result is a std::string so that a test can
// build the expected image by joining pieces with + and compare it in one step.
std::string Guardado(auto& objeto)
{
    CArchivo ar;
    objeto.Serialize(ar);
    return {ar.Bytes().begin(), ar.Bytes().end()};
}

CArchivo ParaCargar(const std::string& bytes)
{
    return CArchivo(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

TEST(CArrayReales, VacioSeGuardaComoCuentaCeroYSeCargaVacio)
{
    CArrayReales vacio;
    // Even an empty vector writes its count, so the reader can tell "no values" from a file that
    // has ended.
    EXPECT_EQ(Guardado(vacio), BytesU32(0));

    CArrayReales cargado;
    CArchivo ar = ParaCargar(BytesU32(0));
    cargado.Serialize(ar);
    EXPECT_EQ(cargado.m_nValores, 0u);
    EXPECT_EQ(cargado.m_pValores, nullptr);
}

TEST(CArrayReales, IdaYVueltaBitABit)
{
    CArrayReales v;
    v.Redimensionar(3);
    // These three values expose any loss on the way: the sign of -0.0, a fraction with no exact
    // binary form, and the double right after 1.0, which differs from it only in the last mantissa
    // bit.
    v.m_pValores[0] = -0.0;
    v.m_pValores[1] = 1.0 / 3.0;
    v.m_pValores[2] = std::nextafter(1.0, 2.0);
    const std::string bytes = Guardado(v);
    EXPECT_EQ(bytes, BytesU32(3) + BytesDouble(-0.0) + BytesDouble(1.0 / 3.0) +
                         BytesDouble(std::nextafter(1.0, 2.0)));

    CArrayReales w;
    CArchivo ar = ParaCargar(bytes);
    w.Serialize(ar);
    ASSERT_EQ(w.m_nValores, 3u);
    // Three doubles take 24 bytes. They are compared as memory because == treats -0.0 and 0.0 as
    // equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(w.m_pValores, v.m_pValores, 24), 0);
}

TEST(CArrayReales, RedimensionarPoneCerosYAsignarCopia)
{
    CArrayReales a;
    a.Redimensionar(3);
    a.m_pValores[1] = 7.0;
    // The size does not change here, yet the 7.0 has to go: Redimensionar must clear the values
    // even when it could keep the same block.
    a.Redimensionar(3);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(a.m_pValores[i], 0.0);

    CArrayReales b;
    b.Redimensionar(5);
    for (std::uint32_t i = 0; i < 5; ++i)
        b.m_pValores[i] = i + 0.5;
    // The target holds 3 values and the source 5, so the assignment must also change the count.
    // The buffers must end up distinct, or a later write through one vector would show in the
    // other.
    a = b;
    ASSERT_EQ(a.m_nValores, 5u);
    EXPECT_NE(a.m_pValores, b.m_pValores);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.m_pValores[i], i + 0.5);
    // Self-assignment must keep the values. An operator that released its own block before copying
    // would lose them; the last one is 4 + 0.5 = 4.5.
    a = a;
    EXPECT_EQ(a.m_pValores[4], 4.5);
}

TEST(CMatrizReales, Matriz2x3SeGuardaPorFilas)
{
    CMatrizReales m;
    m.Redimensionar(2, 3);
    for (std::uint32_t f = 0; f < 2; ++f)
        for (std::uint32_t c = 0; c < 3; ++c)
            m.m_ppFilas[f][c] = 10.0 * f + c;
    std::string esperado = BytesU32(2) + BytesU32(3);
    for (double v : {0.0, 1.0, 2.0, 10.0, 11.0, 12.0})
        esperado += BytesDouble(v);
    EXPECT_EQ(Guardado(m), esperado);

    CMatrizReales cargada;
    CArchivo ar = ParaCargar(esperado);
    cargada.Serialize(ar);
    ASSERT_EQ(cargada.m_nFilas, 2u);
    ASSERT_EQ(cargada.m_nColumnas, 3u);
    EXPECT_EQ(cargada.m_ppFilas[1][2], 12.0);
}

TEST(CMatrizReales, CeroFilasOCeroColumnasQuedaVacia)
{
    // One zero dimension is enough to empty the matrix, and the other is not kept: 0×4 and 4×0
    // both end as 0×0 and save two zero counts.
    for (auto [filas, columnas] : {std::pair{0u, 4u}, std::pair{4u, 0u}}) {
        CMatrizReales m;
        // Starting from a real 2×2 forces the next resize to drop existing rows, which a fresh
        // matrix would not exercise.
        m.Redimensionar(2, 2);
        m.Redimensionar(filas, columnas);
        EXPECT_EQ(m.m_nFilas, 0u);
        EXPECT_EQ(m.m_nColumnas, 0u);
        EXPECT_EQ(m.m_ppFilas, nullptr);
        EXPECT_EQ(Guardado(m), BytesU32(0) + BytesU32(0));
    }
}

TEST(CMatrizReales, AsignacionYCopiarFilas)
{
    CMatrizReales a;
    a.Redimensionar(2, 2);
    a.m_ppFilas[0][0] = 1.0;
    a.m_ppFilas[1][1] = 4.0;
    CMatrizReales b;
    // The target starts as 5×1, so the assignment has to shrink the rows and widen the columns
    // instead of just overwriting cells.
    b.Redimensionar(5, 1);
    b = a;
    ASSERT_EQ(b.m_nFilas, 2u);
    ASSERT_EQ(b.m_nColumnas, 2u);
    EXPECT_EQ(b.m_ppFilas[1][1], 4.0);
    EXPECT_NE(b.m_ppFilas[0], a.m_ppFilas[0]);

    // Source and destination are the same rows here. The copy must leave them intact, so it cannot
    // clear or release the destination before reading.
    b.CopiarFilas(b.m_ppFilas);
    EXPECT_EQ(b.m_ppFilas[0][0], 1.0);

    CMatrizReales vacia;
    b = vacia;
    EXPECT_EQ(b.m_nFilas, 0u);
    EXPECT_EQ(b.m_ppFilas, nullptr);
}

TEST(Contenedores, IntercambiarCambiaContenidoYFormas)
{
    CArrayReales a;
    a.Redimensionar(3);
    a.m_pValores[2] = 7.0;
    CArrayReales b;
    // Swapping with an empty vector also has to hand over the emptiness: a ends with count 0 and a
    // null pointer, while b holds the three values.
    b.Intercambiar(a);
    EXPECT_EQ(a.m_nValores, 0u);
    EXPECT_EQ(a.m_pValores, nullptr);
    ASSERT_EQ(b.m_nValores, 3u);
    EXPECT_EQ(b.m_pValores[2], 7.0);

    CMatrizReales m;
    m.Redimensionar(2, 3);
    m.m_ppFilas[1][2] = 5.0;
    CMatrizReales n;
    // Both matrices have content and different shapes, so the test fails if the rows are exchanged
    // without their dimensions.
    n.Redimensionar(1, 1);
    n.Intercambiar(m);
    EXPECT_EQ(m.m_nFilas, 1u);
    EXPECT_EQ(m.m_nColumnas, 1u);
    ASSERT_EQ(n.m_nFilas, 2u);
    ASSERT_EQ(n.m_nColumnas, 3u);
    EXPECT_EQ(n.m_ppFilas[1][2], 5.0);
}

// Un archivo que acaba antes de lo que anuncia es un error de archivo, sin
// reservar lo que la cuenta pide ni inventar ceros.
TEST(CargaCortada, FallaConErrorDeArchivo)
{
    struct Caso {
        const char* nombre;
        std::string bytes;
        bool matriz;
    };
    // Each input stops at a different point: inside a count, between counts, or among the values.
    // The first string gives its length explicitly because it contains a zero byte. In the last
    // case 2^31 × 2^31 × 8 = 2^65, which is 0 modulo 2^64, so a check on the wrapped product would
    // accept it.
    const Caso casos[] = {
        {"cuenta de vector incompleta", std::string("\x02\x00", 2), false},
        {"valores de vector cortados", BytesU32(3) + BytesDouble(1.0), false},
        {"vector enorme sin valores", BytesU32(0xFFFFFFFFu), false},
        {"columnas ausentes", BytesU32(2), true},
        {"valores de matriz cortados", BytesU32(2) + BytesU32(2) + BytesDouble(1.0), true},
        {"matriz enorme sin valores", BytesU32(0xFFFFFFFFu) + BytesU32(0xFFFFFFFFu), true},
        // filas × columnas × 8 da la vuelta a 64 bits y parecería caber en 0 bytes.
        {"matriz cuyo tamaño desborda", BytesU32(0x80000000u) + BytesU32(0x80000000u), true},
    };
    for (const Caso& caso : casos) {
        CArchivo ar = ParaCargar(caso.bytes);
        if (caso.matriz) {
            CMatrizReales m;
            EXPECT_THROW(m.Serialize(ar), CExcepcionArchivo) << caso.nombre;
            // After the exception the container must still have no storage, not a block filled
            // halfway.
            EXPECT_EQ(m.m_ppFilas, nullptr) << caso.nombre;
        } else {
            CArrayReales v;
            EXPECT_THROW(v.Serialize(ar), CExcepcionArchivo) << caso.nombre;
            EXPECT_EQ(v.m_pValores, nullptr) << caso.nombre;
        }
    }
}

TEST(CadenaArchivo, PrefijosDeLongitud)
{
    struct Caso {
        std::size_t longitud;
        std::string prefijo;
    };
    // The lengths sit on both sides of each change of prefix. Up to 254 one byte is enough; from
    // 255 to 65533 a 0xFF comes first and then 16 bits, low byte first, so 65533 (0xFFFD) gives FF
    // FD FF. From 65534 on, three 0xFF bytes precede a 32-bit length.
    const Caso casos[] = {
        {0, std::string(1, '\0')},
        {254, std::string(1, '\xFE')},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, std::string("\xFF\xFD\xFF", 3)},
        {65534, std::string("\xFF\xFF\xFF", 3) + BytesU32(65534)},
        {70000, std::string("\xFF\xFF\xFF", 3) + BytesU32(70000)},
    };
    for (const Caso& caso : casos) {
        const std::string texto(caso.longitud, 'a');
        CArchivo ar;
        ar.EscribirCadena(texto);
        const std::string bytes(ar.Bytes().begin(), ar.Bytes().end());
        EXPECT_EQ(bytes, caso.prefijo + texto) << caso.longitud;
        CArchivo carga = ParaCargar(bytes);
        EXPECT_EQ(carga.LeerCadena(), texto) << caso.longitud;
        // Nothing may be left over: a reader that took the wrong prefix size would shift whatever
        // is read next.
        EXPECT_EQ(carga.BytesRestantes(), 0u);
    }
}

TEST(CadenaArchivo, SeGuardaEnWindows1252)
{
    CArchivo ar;
    ar.EscribirCadena("época€");
    const std::string bytes(ar.Bytes().begin(), ar.Bytes().end());
    // The prefix counts converted bytes, not those of the source text: é becomes E9 and € becomes
    // 80, one byte each, so six characters give a 6 and seven bytes in total.
    EXPECT_EQ(bytes, std::string("\x06\xE9poca\x80", 7));
    CArchivo carga = ParaCargar(bytes);
    EXPECT_EQ(carga.LeerCadena(), "época€");

    // The prefix announces 5 bytes and only 3 follow. The literal is split because "\x05abc" would
    // be read as a single long hexadecimal escape.
    CArchivo cortada = ParaCargar(std::string("\x05" "abc", 4));
    EXPECT_THROW(cortada.LeerCadena(), CExcepcionArchivo);
}

} // namespace redes

// Lista de ficheros recientes: orden, repetidos y máximo.

#include "plataforma/ListaRecientes.h"

#include <gtest/gtest.h>

namespace redes {

namespace {

using Rutas = std::vector<std::string>;

// Checks the list by its visible order: with a maximum of 4, adding e drops a, and adding c again
// moves it to the front.
TEST(ListaRecientes, ElUltimoPrimeroSinRepetidosYConMaximo)
{
    ListaRecientes lista(4);
    for (const char* ruta : {"a", "b", "c", "d", "e"})
        lista.Anadir(ruta);
    EXPECT_EQ(lista.Rutas(), (Rutas{"e", "d", "c", "b"}));
    lista.Anadir("c");
    EXPECT_EQ(lista.Rutas(), (Rutas{"c", "e", "d", "b"}));
    lista.Quitar("e");
    lista.Anadir("");
    EXPECT_EQ(lista.Rutas(), (Rutas{"c", "d", "b"}));
}

TEST(ListaRecientes, FijarConservaElOrdenYLimpia)
{
    ListaRecientes lista(4);
    // The empty path and the second x take no place, so w still fits as the fourth and only v is
    // dropped.
    lista.Fijar({"x", "", "y", "x", "z", "w", "v"});
    EXPECT_EQ(lista.Rutas(), (Rutas{"x", "y", "z", "w"}));
}

} // namespace

} // namespace redes

// El mismo fichero con cualquier nombre, también antes de existir: lo que
// crearía un guardado con cada nombre.

#include "plataforma/MismoFichero.h"
#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace redes {

namespace {

// Builds a temporary folder with files, a hard link and symbolic links, then asks MismoFichero
// about pairs of names from a table and compares each answer with the expected one. Some of the
// names lead to files that do not exist.
TEST(MismoFichero, CualquierNombreDelMismoFichero)
{
    namespace fs = std::filesystem;
    CarpetaTemporal carpeta;
    const fs::path base = carpeta.Base();
    EscribirFichero(carpeta.Ruta("d.txt"), "1 2\n");
    // The contents equal those of d.txt, so an answer based on comparing contents would wrongly
    // give true for that pair.
    EscribirFichero(carpeta.Ruta("otro.txt"), "1 2\n");
    fs::create_directory(base / "sub");
    fs::create_hard_link(base / "d.txt", base / "duro");
    fs::create_symlink("d.txt", base / "blando");
    fs::create_symlink("nuevo.txt", base / "colgado"); // lleva a un fichero que aún no existe
    struct Caso {
        std::string a;
        std::string b;
        bool mismo;
    };
    const std::string b = base.string() + "/";
    const Caso casos[] = {
        {b + "d.txt", b + "d.txt", true},
        {b + "d.txt", b + "./sub/../d.txt", true},
        {b + "d.txt", b + "duro", true},
        {b + "d.txt", b + "blando", true},
        {b + "d.txt", b + "otro.txt", false},
        {b + "nuevo.txt", b + "sub/../nuevo.txt", true},
        {b + "nuevo.txt", b + "colgado", true},
        {b + "nuevo.txt", b + "sub/nuevo.txt", false},
        {b + "nuevo.txt", b + "d.txt", false},
        {b + "no-hay/x.txt", b + "no-hay/./x.txt", true},
        {b + "no-hay/x.txt", b + "no-hay/y.txt", false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(MismoFichero(caso.a, caso.b), caso.mismo) << caso.a << " " << caso.b;
        // The answer must not depend on the order of the arguments, so each link or missing file
        // is tried on both sides.
        EXPECT_EQ(MismoFichero(caso.b, caso.a), caso.mismo) << caso.b << " " << caso.a;
    }
}

} // namespace

} // namespace redes

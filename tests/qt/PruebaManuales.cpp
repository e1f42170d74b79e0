// Los manuales tal como se entregan junto a cada programa (ayuda/<programa>
// al lado del ejecutable): desde el contenido, 102.html, se llega por sus
// enlaces a cada página y a ninguna que falte; el modo por lotes es una de
// ellas en los tres.

#include "soporte/Soporte.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <regex>
#include <set>

namespace redes {

namespace {

namespace fs = std::filesystem;

// Páginas a las que se llega desde 102.html; las que faltan, aparte.
std::set<std::string> Alcanzables(const fs::path& carpeta, std::set<std::string>& rotas)
{
    const std::regex enlace(R"rx(href="([^"#:]+)[^"]*")rx");
    std::set<std::string> vistas{"102.html"};
    std::deque<std::string> pendientes{"102.html"};
    while (!pendientes.empty()) {
        const std::string pagina = pendientes.front();
        pendientes.pop_front();
        const std::string html = LeerFichero((carpeta / pagina).string());
        for (auto it = std::sregex_iterator(html.begin(), html.end(), enlace); it != std::sregex_iterator(); ++it) {
            const std::string destino = (*it)[1];
            if (!fs::exists(carpeta / destino))
                rotas.insert(pagina + " → " + destino);
            else if (vistas.insert(destino).second)
                pendientes.push_back(destino);
        }
    }
    return vistas;
}

TEST(Manuales, CadaPaginaSeAlcanzaDesdeElContenido)
{
    const std::pair<std::string, fs::path> manuales[] = {
        {"nodra", MANUAL_NODRA}, {"vetra", MANUAL_VETRA}, {"pelca", MANUAL_PELCA}};
    for (const auto& [programa, carpeta] : manuales) {
        std::set<std::string> paginas;
        for (const auto& entrada : fs::directory_iterator(carpeta))
            if (entrada.path().extension() == ".html")
                paginas.insert(entrada.path().filename().string());
        std::set<std::string> rotas;
        EXPECT_EQ(Alcanzables(carpeta, rotas), paginas) << programa;
        EXPECT_EQ(rotas, std::set<std::string>{}) << programa;
        EXPECT_EQ(paginas.count("lotes.html"), 1u) << programa;
    }
}

} // namespace

} // namespace redes

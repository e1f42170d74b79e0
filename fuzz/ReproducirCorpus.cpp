// Repite con un objetivo de fuzzing cada entrada de las carpetas dadas, sin
// libFuzzer: así el corpus y los fallos ya encontrados se prueban con g++ y
// con los sanitizadores en cada ejecución de las pruebas.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano);

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> entradas;
    for (int i = 1; i < argc; ++i)
        for (const auto& entrada : std::filesystem::recursive_directory_iterator(argv[i]))
            if (entrada.is_regular_file())
                entradas.push_back(entrada.path());
    if (entradas.empty()) {
        std::fputs("No hay entradas que repetir.\n", stderr);
        return 1;
    }
    std::sort(entradas.begin(), entradas.end());
    for (const auto& ruta : entradas) {
        std::ifstream fichero(ruta, std::ios::binary);
        if (!fichero.is_open()) {
            std::fprintf(stderr, "No se puede abrir %s\n", ruta.c_str());
            return 1;
        }
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(fichero), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu entradas repetidas\n", entradas.size());
    return 0;
}

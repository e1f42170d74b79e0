// Lectura de un conjunto de datos grande en sus dos formas. Cada lectura se
// hace en un proceso hijo para medir su pico de memoria (ru_maxrss) aparte
// de la generación del fichero; el contador pico_sobre_matrices compara ese
// pico con lo que ocupan las matrices (debe quedar cerca de 1). LecturaEnBruto
// da, para cada forma, la velocidad a la que se lee el fichero sin más.
//
//   bench_lectura [--benchmark_filter=...]   (MEGAS=100 por omisión)

#include "common/CConjuntoDatos.h"
#include "plataforma/InterfazGuionada.h"
#include "plataforma/Sesion.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace redes {

namespace {

constexpr std::uint32_t kEntradas = 64;

struct Ficheros {
    std::string ascii;
    std::string binario;
    std::uint64_t bytesAscii = 0;
    std::uint64_t bytesBinario = 0;
    std::uint32_t muestras = 0;
};

// Valores con signo y seis decimales, de una secuencia fija.
const Ficheros& Generar()
{
    static Ficheros ficheros = [] {
        const char* megas = std::getenv("MEGAS");
        const std::uint64_t objetivo = (megas ? std::strtoull(megas, nullptr, 10) : 100) * 1000000ull;
        const auto carpeta = std::filesystem::temp_directory_path() / ("bench-lectura-" + std::to_string(getpid()));
        std::filesystem::create_directories(carpeta);
        Ficheros f;
        f.ascii = (carpeta / "grande.txt").string();
        f.binario = (carpeta / "grande.bin").string();
        std::FILE* ascii = std::fopen(f.ascii.c_str(), "wb");
        std::vector<double> valores;
        std::uint32_t estado = 12345;
        char numero[32];
        std::string linea;
        while (f.bytesAscii < objetivo) {
            linea.clear();
            for (std::uint32_t j = 0; j < kEntradas; ++j) {
                estado = estado * 1664525u + 1013904223u;
                const double v = (static_cast<double>(estado >> 8) / 16777216.0 - 0.5) * 20.0;
                const int n = std::snprintf(numero, sizeof numero, "%.6f", v);
                std::sscanf(numero, "%lf", &valores.emplace_back());
                linea.append(numero, static_cast<std::size_t>(n));
                linea += j + 1 < kEntradas ? ' ' : '\n';
            }
            std::fwrite(linea.data(), 1, linea.size(), ascii);
            f.bytesAscii += linea.size();
            ++f.muestras;
        }
        std::fclose(ascii);
        std::FILE* binario = std::fopen(f.binario.c_str(), "wb");
        const std::uint32_t cabecera[3] = {kEntradas, 0, f.muestras};
        std::fwrite(cabecera, 4, 3, binario);
        std::fwrite(valores.data(), 8, valores.size(), binario);
        std::fclose(binario);
        f.bytesBinario = 12 + valores.size() * 8;
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(Generar().ascii).parent_path()); });
        return f;
    }();
    return ficheros;
}

// Lee en un proceso hijo; devuelve su pico de memoria en bytes (0 si falló).
std::uint64_t LeerEnHijo(const std::string& ruta)
{
    const pid_t hijo = fork();
    if (hijo == 0) {
        InterfazGuionada interfaz;
        const CSesion sesion(interfaz);
        CConjuntoDatos datos(false);
        _exit(datos.Leer(ruta).valido ? 0 : 1);
    }
    int estado = 0;
    struct rusage uso {};
    wait4(hijo, &estado, 0, &uso);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return 0;
    return static_cast<std::uint64_t>(uso.ru_maxrss) * 1024;
}

void Lectura(benchmark::State& estado, bool binario)
{
    const Ficheros& f = Generar();
    const std::string& ruta = binario ? f.binario : f.ascii;
    const std::uint64_t bytes = binario ? f.bytesBinario : f.bytesAscii;
    std::uint64_t pico = 0;
    for (auto _ : estado) {
        pico = LeerEnHijo(ruta);
        if (pico == 0)
            estado.SkipWithError("la lectura falló");
    }
    const double matrices = static_cast<double>(f.muestras) * kEntradas * 8;
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * bytes));
    estado.counters["pico_MiB"] = static_cast<double>(pico) / (1 << 20);
    estado.counters["matrices_MiB"] = matrices / (1 << 20);
    estado.counters["pico_sobre_matrices"] = static_cast<double>(pico) / matrices;
}

// Referencia: el mismo fichero entero leído con read() a memoria recién
// reservada, lo más rápido que puede llegar un lector.
void LecturaEnBruto(benchmark::State& estado, bool binario)
{
    const Ficheros& f = Generar();
    const std::string& ruta = binario ? f.binario : f.ascii;
    const std::uint64_t bytes = binario ? f.bytesBinario : f.bytesAscii;
    for (auto _ : estado) {
        std::unique_ptr<char[]> memoria(new char[bytes]);
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        std::uint64_t leidos = 0;
        while (fd >= 0 && leidos < bytes) {
            const ssize_t n = ::read(fd, memoria.get() + leidos, bytes - leidos);
            if (n <= 0)
                break;
            leidos += static_cast<std::uint64_t>(n);
        }
        if (fd >= 0)
            ::close(fd);
        if (leidos != bytes)
            estado.SkipWithError("la lectura en bruto falló");
        benchmark::DoNotOptimize(memoria.get());
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * bytes));
}

} // namespace

BENCHMARK_CAPTURE(Lectura, ascii, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(Lectura, binario, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(LecturaEnBruto, ascii, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(LecturaEnBruto, binario, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace redes

BENCHMARK_MAIN();


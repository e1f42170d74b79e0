/*
 * Estimates how much of the machine other work is using, so a caller can decide whether its
 * threads have room. CMedidorCarga compares two successive readings of /proc/stat and subtracts
 * this process's own CPU time, while EjecutablesAjenosAhora takes a quick count of runnable tasks
 * from /proc/loadavg. Parsing works on text views, separate from reading the files. Data that
 * cannot be read or parsed gives an empty optional, which is different from a load of zero.
 */
#include "CargaSistema.h"
#include "ProcesadoresEquipo.h"

#include <fcntl.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace redes {

namespace {

// /proc/stat empieza por las líneas de los procesadores; con esto caben las
// de varios cientos.
constexpr std::size_t kTextoMaximo = 256 * 1024;

double Segundos(clockid_t reloj)
{
    timespec t{};
    clock_gettime(reloj, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Avanza sobre un número sin signo; false si no lo hay.
bool LeerNumero(std::string_view& texto, std::uint64_t& valor)
{
    const std::size_t inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos)
        return false;
    texto.remove_prefix(inicio);
    // from_chars does not skip spaces, hence the trimming above, and a number too large for 64
    // bits is also reported as an error.
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error != std::errc())
        return false;
    texto.remove_prefix(static_cast<std::size_t>(fin - texto.data()));
    return true;
}

} // namespace

bool AlgunaParteSinNucleo(const double* procesador, const double* reloj, unsigned partes)
{
    // A part with no elapsed time has no ratio to judge and is skipped; with zero parts the answer
    // is false.
    for (unsigned parte = 0; parte < partes; ++parte)
        if (reloj[parte] > 0.0 && procesador[parte] < kFraccionConNucleo * reloj[parte])
            return true;
    return false;
}

bool HaySitioPara(unsigned hilos, unsigned permitidos, double cargaAjena)
{
    // A quarter of a processor is tolerated: with 8 permitted and 4 threads, a load of 4.25 still
    // fits and 4.3 does not. Working in double lets the difference go negative instead of
    // wrapping.
    return static_cast<double>(permitidos) - std::max(cargaAjena, 0.0) >= static_cast<double>(hilos) - 0.25;
}

std::optional<std::uint64_t> TicksOcupados(std::string_view procStat, const std::vector<int>& procesadores)
{
    std::uint64_t total = 0;
    std::size_t encontrados = 0;
    while (!procStat.empty() && procStat.substr(0, 3) == "cpu") {
        // A last line without a newline gives npos, which the minimum turns into the end of the
        // text.
        const std::size_t finLinea = std::min(procStat.find('\n'), procStat.size());
        std::string_view linea = procStat.substr(3, finLinea - 3);
        procStat.remove_prefix(std::min(finLinea + 1, procStat.size()));
        std::uint64_t numero = 0;
        // «cpu » (el total) no lleva número: se salta.
        if (linea.empty() || linea.front() == ' ' || !LeerNumero(linea, numero))
            continue;
        if (std::find(procesadores.begin(), procesadores.end(), static_cast<int>(numero)) == procesadores.end())
            continue;
        // user nice system idle iowait irq softirq steal: idle e iowait no ocupan.
        std::uint64_t campos[8] = {};
        for (std::uint64_t& campo : campos)
            if (!LeerNumero(linea, campo))
                return std::nullopt;
        // For the fields 10 2 5 100 3 1 1 0 this adds 19 ticks.
        total += campos[0] + campos[1] + campos[2] + campos[5] + campos[6] + campos[7];
        ++encontrados;
    }
    // Each listed processor needs its line. One that is offline has none, and a partial total
    // could not be compared with another reading.
    if (procesadores.empty() || encontrados != procesadores.size())
        return std::nullopt;
    return total;
}

std::optional<unsigned> EjecutablesEnLoadavg(std::string_view loadavg)
{
    // Tres promedios y después «ejecutables/total».
    for (int campo = 0; campo < 3; ++campo) {
        // From "0.50 0.40 0.30 3/812 4567" the three cuts leave "3/812 4567", whose first number
        // is the 3 wanted.
        const std::size_t espacio = loadavg.find(' ');
        if (espacio == std::string_view::npos)
            return std::nullopt;
        loadavg.remove_prefix(espacio + 1);
    }
    std::uint64_t ejecutables = 0;
    if (!LeerNumero(loadavg, ejecutables) || loadavg.empty() || loadavg.front() != '/')
        return std::nullopt;
    return static_cast<unsigned>(std::min<std::uint64_t>(ejecutables, 1u << 20));
}

std::optional<unsigned> EjecutablesAjenosAhora()
{
    // Cinco lecturas en un milisegundo: una tarea de paso (el final de otro
    // proceso, un hilo del núcleo) no está en todas; un programa que calcula, sí.
    constexpr int kLecturas = 5;
    constexpr timespec kEntreLecturas{0, 250000};
    std::optional<unsigned> menor;
    for (int i = 0; i < kLecturas; ++i) {
        if (i > 0)
            nanosleep(&kEntreLecturas, nullptr);
        char texto[128];
        const int fichero = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
        if (fichero < 0)
            return std::nullopt;
        const ssize_t n = read(fichero, texto, sizeof texto);
        close(fichero);
        if (n <= 0)
            return std::nullopt;
        const std::optional<unsigned> ejecutables = EjecutablesEnLoadavg(std::string_view(texto, static_cast<std::size_t>(n)));
        // The calling thread is itself runnable, so zero is not a believable count, and it would
        // wrap in the final subtraction.
        if (!ejecutables || *ejecutables == 0)
            return std::nullopt;
        // Readings of 4, 3, 5, 3 and 3 leave 3, so the result is 2.
        menor = std::min(menor.value_or(*ejecutables), *ejecutables);
    }
    // Only the calling thread is discounted: other runnable threads of this process are still in
    // the figure.
    return *menor - 1; // la que pregunta
}

CMedidorCarga::CMedidorCarga() : m_texto(kTextoMaximo), m_ticksPorSegundo(sysconf(_SC_CLK_TCK))
{
    m_procesadores.reserve(CPU_SETSIZE);
}

bool CMedidorCarga::Leer(Lectura& lectura)
{
    ProcesadoresPermitidos(m_procesadores);
    const int fichero = open("/proc/stat", O_RDONLY | O_CLOEXEC);
    if (fichero < 0)
        return false;
    std::size_t leidos = 0;
    // One read may deliver only part of the file, so reading goes on until the end, an error or a
    // full buffer.
    for (;;) {
        const ssize_t n = read(fichero, m_texto.data() + leidos, m_texto.size() - leidos);
        if (n <= 0)
            break;
        leidos += static_cast<std::size_t>(n);
        if (leidos == m_texto.size())
            break;
    }
    close(fichero);
    const auto ocupados = TicksOcupados(std::string_view(m_texto.data(), leidos), m_procesadores);
    // sysconf can return -1, and Medir divides by this value.
    if (!ocupados || m_ticksPorSegundo <= 0)
        return false;
    lectura.instante = Segundos(CLOCK_MONOTONIC);
    lectura.propio = Segundos(CLOCK_PROCESS_CPUTIME_ID);
    lectura.ocupados = *ocupados;
    return true;
}

// The first call only stores a reading and returns nothing. A call made before intervalo seconds
// have passed keeps the earlier reading, so the measured span goes on growing.
std::optional<double> CMedidorCarga::Medir(double intervalo)
{
    if (m_hayAnterior && Segundos(CLOCK_MONOTONIC) - m_anterior.instante < intervalo)
        return std::nullopt;
    Lectura ahora;
    if (!Leer(ahora)) {
        m_hayAnterior = false;
        return std::nullopt;
    }
    std::optional<double> carga;
    const double transcurrido = ahora.instante - m_anterior.instante;
    // A total lower than before cannot give a load, but the new reading still becomes the base for
    // the next call.
    if (m_hayAnterior && transcurrido > 0.0 && ahora.ocupados >= m_anterior.ocupados) {
        const double ocupado =
            static_cast<double>(ahora.ocupados - m_anterior.ocupados) / static_cast<double>(m_ticksPorSegundo);
        // With 100 ticks per second, 300 ticks in 2 s are 3 processor-seconds; if 1 was our own,
        // the others used (3 - 1) / 2 = 1 processor. Tick rounding can push the difference below
        // zero, hence the floor.
        carga = std::max(0.0, (ocupado - (ahora.propio - m_anterior.propio)) / transcurrido);
    }
    m_anterior = ahora;
    m_hayAnterior = true;
    return carga;
}

} // namespace redes

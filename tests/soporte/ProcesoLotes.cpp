/*
 * Launches a program with fork and execve and gathers its two outputs through pipes. The
 * constructor leaves the parent holding the read ends; Esperar drains them until both close and
 * then reaps the child, once only. EsperarEnErrores may run before that, and what it consumes is
 * kept so that Esperar can put it first. A child nobody waited for is killed and reaped by the
 * destructor.
 */
#include "ProcesoLotes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace redes {

CProcesoLotes::CProcesoLotes(const std::string& programa, const std::vector<std::string>& argumentos,
                             const OpcionesProceso& opciones)
{
    int salida[2];
    int errores[2];
    // O_CLOEXEC stops other children running at the same time from inheriting a write end, which
    // would delay end of file here. On failure m_pid stays at -1 and Esperar returns its default
    // result.
    if (::pipe2(salida, O_CLOEXEC) != 0)
        return;
    if (::pipe2(errores, O_CLOEXEC) != 0) {
        ::close(salida[0]);
        ::close(salida[1]);
        return;
    }
    std::vector<std::string> textos{programa};
    if (opciones.conLote)
        textos.push_back("--lote");
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    // These pointers aim into textos, which must not change until execve.
    std::vector<char*> argv;
    for (std::string& texto : textos)
        argv.push_back(texto.data());
    argv.push_back(nullptr);
    // El entorno del hijo se compone aquí: tras fork sólo se llama a lo que
    // no reserva memoria.
    std::vector<std::string> variables;
    // Variables named in the options are left out of the inherited ones, so a fixed value is not
    // duplicated and one without a value disappears.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string texto = *variable;
        const std::string nombre = texto.substr(0, texto.find('='));
        if (std::none_of(opciones.entorno.begin(), opciones.entorno.end(),
                         [&](const auto& cambio) { return cambio.first == nombre; }))
            variables.push_back(texto);
    }
    for (const auto& [nombre, valor] : opciones.entorno)
        if (valor)
            variables.push_back(nombre + "=" + *valor);
    std::vector<char*> entorno;
    for (std::string& variable : variables)
        entorno.push_back(variable.data());
    entorno.push_back(nullptr);

    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(salida[1], STDOUT_FILENO);
        ::dup2(errores[1], STDERR_FILENO);
        // The folder changes before execve, so a relative program path is resolved from the new
        // one. _exit skips the exit handlers copied from the parent.
        if (::chdir(opciones.carpeta.c_str()) != 0)
            ::_exit(120);
        const rlimit limite{opciones.limiteFichero, opciones.limiteFichero};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        // An ignored signal stays ignored across execve, so this choice reaches the program.
        std::signal(SIGXFSZ, opciones.ignorarSigxfsz ? SIG_IGN : SIG_DFL);
        ::execve(programa.c_str(), argv.data(), entorno.data());
        ::_exit(121);
    }
    ::close(salida[1]);
    ::close(errores[1]);
    m_salida = salida[0];
    m_errores = errores[0];
    if (opciones.salidasCerradas) {
        ::close(m_salida);
        ::close(m_errores);
        m_salida = m_errores = -1;
    }
}

CProcesoLotes::~CProcesoLotes()
{
    if (m_pid > 0 && !m_esperado) {
        ::kill(m_pid, SIGKILL);
        Esperar();
    }
}

bool CProcesoLotes::EsperarEnErrores(const std::string& texto)
{
    constexpr int kMinuto = 60000;
    char bloque[4096];
    // The search covers everything read so far, so a text split between two blocks is still found.
    while (m_erroresLeidos.find(texto) == std::string::npos) {
        pollfd errores{m_errores, POLLIN, 0};
        const int listos = ::poll(&errores, 1, kMinuto);
        if (listos < 0 && errno == EINTR)
            continue;
        if (listos <= 0)
            return false;
        const ssize_t n = ::read(m_errores, bloque, sizeof bloque);
        if (n <= 0)
            return false;
        m_erroresLeidos.append(bloque, static_cast<std::size_t>(n));
    }
    return true;
}

ResultadoProceso CProcesoLotes::Esperar()
{
    ResultadoProceso resultado;
    if (m_pid <= 0 || m_esperado)
        return resultado;
    m_esperado = true;
    resultado.errores = m_erroresLeidos;
    pollfd abiertos[2] = {{m_salida, POLLIN, 0}, {m_errores, POLLIN, 0}};
    std::string* destinos[2] = {&resultado.salida, &resultado.errores};
    char bloque[4096];
    // Both pipes are read together: draining one first could leave the child blocked on the other
    // once it filled up.
    while (abiertos[0].fd >= 0 || abiertos[1].fd >= 0) {
        if (::poll(abiertos, 2, -1) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (abiertos[i].fd < 0 || abiertos[i].revents == 0)
                continue;
            const ssize_t n = ::read(abiertos[i].fd, bloque, sizeof bloque);
            if (n > 0) {
                destinos[i]->append(bloque, static_cast<std::size_t>(n));
            } else {
                ::close(abiertos[i].fd);
                abiertos[i].fd = -1;
            }
        }
    }
    int estado = 0;
    while (::waitpid(m_pid, &estado, 0) < 0 && errno == EINTR) {
    }
    resultado.terminado = WIFEXITED(estado);
    // A program that exits with 3 gives true and 3; one killed by SIGKILL gives false and 9.
    resultado.estado = resultado.terminado ? WEXITSTATUS(estado) : WTERMSIG(estado);
    return resultado;
}

ResultadoProceso EjecutarProceso(const std::string& programa, const std::vector<std::string>& argumentos,
                               const OpcionesProceso& opciones)
{
    return CProcesoLotes(programa, argumentos, opciones).Esperar();
}

} // namespace redes

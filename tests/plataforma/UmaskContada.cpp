#include "UmaskContada.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<unsigned> g_llamadas{0};

} // namespace

// Sustituye en este ejecutable a la de la biblioteca C (las bibliotecas
// estáticas del proyecto la llaman aquí): cuenta y hace la llamada de verdad.
extern "C" mode_t umask(mode_t mascara) noexcept
{
    g_llamadas.fetch_add(1);
    return static_cast<mode_t>(::syscall(SYS_umask, mascara));
}

namespace redes {

unsigned LlamadasUmask()
{
    return g_llamadas.load();
}

} // namespace redes

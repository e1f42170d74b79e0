#pragma once
// Mientras vive, ningún fichero del proceso puede pasar de unos pocos bytes:
// escribir más falla con EFBIG (la señal SIGXFSZ se ignora), como en un disco
// lleno. Sirve para ver que una escritura fallida deja el fichero anterior.

#include <sys/resource.h>

#include <csignal>

namespace redes {

class FicherosDiminutos {
public:
    FicherosDiminutos()
    {
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_anterior;
        limite.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    FicherosDiminutos(const FicherosDiminutos&) = delete;
    FicherosDiminutos& operator=(const FicherosDiminutos&) = delete;
    ~FicherosDiminutos()
    {
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_senal);
    }

private:
    rlimit m_anterior{};
    void (*m_senal)(int) = nullptr;
};

} // namespace redes

/*
 * Formats printf-style text under the "C" locale, first in a stack buffer and, if that is too
 * small, again in a string of the exact size.
 */
#include "FormatoC.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace redes {

namespace {

// La configuración "C" se fija sólo en este hilo y mientras se formatea.
class ConfiguracionC {
public:
    // uselocale switches this thread only and returns the previous locale, which the destructor
    // puts back on every return path.
    ConfiguracionC() : m_anterior(uselocale(Local())) {}
    ~ConfiguracionC() { uselocale(m_anterior); }

private:
    static locale_t Local()
    {
        static const locale_t local = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return local;
    }
    locale_t m_anterior;
};

} // namespace

std::string FormatoC(const char* formato, ...)
{
    ConfiguracionC configuracion;
    char pila[256];
    va_list argumentos;
    va_start(argumentos, formato);
    va_list copia;
    // The first vsnprintf consumes its argument list, so a second pass needs this copy.
    va_copy(copia, argumentos);
    const int largo = std::vsnprintf(pila, sizeof pila, formato, argumentos);
    va_end(argumentos);
    std::string resultado;
    if (largo < 0) {
        va_end(copia);
        return resultado;
    }
    // The length excludes the terminator: 255 characters fit in the 256 bytes, 256 do not.
    if (static_cast<std::size_t>(largo) < sizeof pila) {
        resultado.assign(pila, static_cast<std::size_t>(largo));
    } else {
        resultado.resize(static_cast<std::size_t>(largo) + 1);
        std::vsnprintf(resultado.data(), resultado.size(), formato, copia);
        resultado.resize(static_cast<std::size_t>(largo));
    }
    va_end(copia);
    return resultado;
}

} // namespace redes

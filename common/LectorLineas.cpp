/*
 * Cuts a file, read in blocks, into line views and turns the text of a line into numbers.
 * SiguienteLineaDatos filters what SiguienteLinea delivers, which calls Rellenar once the range
 * [m_inicio, m_fin) of m_bloque is used up. A line that lies within one block is handed out as a
 * view into it, while one that crosses a border is first joined in m_partida. Abrir has to succeed
 * before the first read, because it gives the block its size. ContarValores and LeerValores split
 * on the same separators, so a count from one holds for the other.
 */
#include "LectorLineas.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace redes {

namespace {

constexpr std::size_t kTamBloque = 1 << 20;

// Un fichero corto no necesita el bloque entero: reservar y llenar de ceros
// 1 MB por lectura pesa cuando se leen muchos ficheros pequeños.
std::size_t TamanoBloque(std::uint64_t tamanoFichero)
{
    // The extra byte keeps the block from having size 0 when the file is empty.
    return static_cast<std::size_t>(std::min<std::uint64_t>(tamanoFichero + 1, kTamBloque));
}

bool EsSeparador(char c)
{
    return c == ' ' || c == '\t';
}

bool EsDigito(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string MensajeLineaLarga(const std::string& fichero)
{
    return "El fichero \"" + fichero + "\" tiene una línea de más de " + std::to_string(kMaximoLinea >> 20) + " MiB.";
}

bool CLectorLineas::Abrir(const std::string& fichero)
{
    m_ruta = fichero;
    m_motivo.clear();
    switch (m_fichero.Abrir(fichero)) {
    case CFicheroLectura::Apertura::Abierto:
        m_bloque.resize(TamanoBloque(m_fichero.Tamano()));
        return true;
    case CFicheroLectura::Apertura::NoRegular:
        m_motivo = MensajeNoRegular(fichero);
        return false;
    case CFicheroLectura::Apertura::NoSePuedeAbrir:
        break;
    }
    return false;
}

void CLectorLineas::Rebobinar()
{
    m_fichero.Rebobinar();
    // Equal positions mean an empty block, so the next read refills it; m_finFichero must be
    // cleared too, or Rellenar would refuse.
    m_inicio = m_fin = 0;
    m_finFichero = false;
    m_partida.clear();
    m_motivo.clear();
}

bool CLectorLineas::Rellenar()
{
    if (m_finFichero)
        return false;
    const std::size_t n = m_fichero.Leer(m_bloque.data(), m_bloque.size());
    if (n == 0) {
        m_finFichero = true;
        return false;
    }
    m_inicio = 0;
    m_fin = n;
    return true;
}

// On success the line has at least one byte and keeps its '\n' if it had one; SiguienteLineaDatos
// relies on this when it calls back().
bool CLectorLineas::SiguienteLinea(std::string_view& linea)
{
    m_partida.clear();
    bool partida = false;
    for (;;) {
        if (m_inicio == m_fin && !Rellenar()) {
            if (!partida)
                return false;
            linea = m_partida; // última línea sin salto
            return true;
        }
        const char* desde = m_bloque.data() + m_inicio;
        const auto* salto = static_cast<const char*>(std::memchr(desde, '\n', m_fin - m_inicio));
        if (salto != nullptr) {
            const std::size_t largo = static_cast<std::size_t>(salto - desde) + 1;
            m_inicio += largo;
            if (!partida) {
                linea = std::string_view(desde, largo);
                return true;
            }
            if (!AnadirAPartida(desde, largo))
                return false;
            linea = m_partida;
            return true;
        }
        // The tail is copied before refilling, which overwrites the block: "1 2" at the end of one
        // and " 3\n" at the start of the next give "1 2 3\n".
        if (!AnadirAPartida(desde, m_fin - m_inicio))
            return false;
        m_inicio = m_fin;
        partida = true;
    }
}

bool CLectorLineas::AnadirAPartida(const char* desde, std::size_t n)
{
    if (m_partida.size() + n > kMaximoLinea) {
        m_motivo = MensajeLineaLarga(m_ruta);
        // Together with the emptied block, this makes later calls return false too, until
        // Rebobinar.
        m_finFichero = true;
        m_inicio = m_fin;
        return false;
    }
    m_partida.append(desde, n);
    return true;
}

bool CLectorLineas::SiguienteLineaDatos(std::string_view& linea)
{
    for (;;) {
        if (!SiguienteLinea(linea))
            return false;
        // Modo texto: "\r\n" cuenta como '\n'.
        if (linea.size() >= 2 && linea[linea.size() - 2] == '\r' && linea.back() == '\n')
            linea = std::string_view(linea.data(), linea.size() - 2);
        else if (linea.back() == '\n')
            linea.remove_suffix(1);
        // Only the very first character counts: a line of blanks, or with blanks before '/', is
        // delivered as data.
        if (linea.empty() || linea.front() == '/')
            continue;
        return true;
    }
}

std::uint32_t ContarValores(std::string_view linea)
{
    std::uint32_t n = 0;
    std::size_t i = 0;
    const std::size_t largo = linea.size();
    while (i < largo) {
        while (i < largo && EsSeparador(linea[i]))
            ++i;
        // Trailing separators end here without adding a value, so " 1\t2 " counts 2.
        if (i == largo)
            break;
        ++n;
        while (i < largo && !EsSeparador(linea[i]))
            ++i;
    }
    return n;
}

double ValorFicha(std::string_view ficha)
{
    const char* p = ficha.data();
    const char* fin = p + ficha.size();
    bool negativo = false;
    // The sign is taken by hand because from_chars does not accept a leading '+'.
    if (p != fin && (*p == '+' || *p == '-')) {
        negativo = *p == '-';
        ++p;
    }
    // Tiene que empezar por una cifra, o por un punto seguido de una cifra.
    if (p == fin || !(EsDigito(*p) || (*p == '.' && p + 1 != fin && EsDigito(p[1]))))
        return 0.0;
    double valor = 0.0;
    const auto [resto, error] = std::from_chars(p, fin, valor, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Como strtod: desbordamiento al infinito, subdesbordamiento a cero.
        const char* e = p;
        while (e != resto && *e != 'e' && *e != 'E')
            ++e;
        const bool exponenteNegativo = e != resto && e + 1 != resto && e[1] == '-';
        valor = exponenteNegativo ? 0.0 : __builtin_huge_val();
    }
    return negativo ? -valor : valor;
}

bool LeerValores(std::string_view linea, double* destino, std::uint32_t n)
{
    std::size_t i = 0;
    const std::size_t largo = linea.size();
    for (std::uint32_t k = 0; k < n; ++k) {
        while (i < largo && EsSeparador(linea[i]))
            ++i;
        // With "1 2" and n = 3, two values are already written when this returns false.
        if (i == largo)
            return false;
        const std::size_t inicio = i;
        while (i < largo && !EsSeparador(linea[i]))
            ++i;
        destino[k] = ValorFicha(linea.substr(inicio, i - inicio));
    }
    return true;
}

} // namespace redes

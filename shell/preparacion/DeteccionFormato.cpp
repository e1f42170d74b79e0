/*
 * Guesses how a text table is written by looking at its first rows. DetectarSeparador takes up to
 * kFilasDeteccion rows, chooses the separator by how regularly it repeats, and then tries the
 * cells as numbers to settle the decimal mark. EsCabecera works later, on cells already split with
 * that format. Both rest on LeerNumero, whose strictness decides what counts as a number.
 */
#include "DeteccionFormato.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace redes {

namespace {

bool EsDigito(char c)
{
    return c >= '0' && c <= '9';
}

// The line feed is left out, since here it ends rows and does not separate cells. CeldaVacia adds
// it because a quoted cell may contain one. The '\r' of a Windows line ending counts as space, so
// it does not spoil the last number of a row.
bool EsEspacio(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Las primeras filas lógicas del texto (un salto de línea entre comillas no
// acaba la fila), sin las que están en blanco.
std::vector<std::string_view> FilasMuestra(std::string_view texto)
{
    std::vector<std::string_view> filas;
    bool entreComillas = false;
    std::size_t inicio = 0;
    // i runs up to size() inclusive so that a last row without a line break is also closed. A
    // doubled quote flips entreComillas twice and changes nothing, but an unclosed one makes the
    // rest of the text a single row.
    for (std::size_t i = 0; i <= texto.size() && filas.size() < kFilasDeteccion; ++i) {
        if (i < texto.size() && texto[i] == '"')
            entreComillas = !entreComillas;
        if (i == texto.size() || (texto[i] == '\n' && !entreComillas)) {
            const std::string_view fila = texto.substr(inicio, i - inicio);
            if (!CeldaVacia(fila))
                filas.push_back(fila);
            inicio = i + 1;
        }
    }
    return filas;
}

std::size_t ContarFueraDeComillas(std::string_view fila, char c)
{
    std::size_t n = 0;
    bool entreComillas = false;
    for (char x : fila) {
        if (x == '"')
            entreComillas = !entreComillas;
        else if (x == c && !entreComillas)
            ++n;
    }
    return n;
}

// Líneas de la muestra con el número de apariciones más repetido (0 si no
// aparece en ninguna).
std::size_t LineasConstantes(const std::vector<std::string_view>& filas, char c)
{
    // Maps each number of appearances to how many rows have it. Rows with 3, 3 and 2 commas give
    // {2:1, 3:2}, so the result is 2.
    std::map<std::size_t, std::size_t> veces;
    for (std::string_view fila : filas)
        if (const std::size_t n = ContarFueraDeComillas(fila, c); n > 0)
            ++veces[n];
    std::size_t mejor = 0;
    for (const auto& [n, lineas] : veces)
        mejor = std::max(mejor, lineas);
    return mejor;
}

// Celdas de una fila de la muestra, sin quitar comillas: basta para ver
// cómo se escriben los números.
std::vector<std::string_view> Celdas(std::string_view fila, char separador)
{
    std::vector<std::string_view> celdas;
    bool entreComillas = false;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= fila.size(); ++i) {
        if (i < fila.size() && fila[i] == '"')
            entreComillas = !entreComillas;
        // With a space as separator, tabs and '\r' also cut, and a run of spaces yields empty
        // cells. They do no harm here because LeerNumero rejects them.
        const bool corta = i == fila.size() || (!entreComillas && (separador == ' ' ? EsEspacio(fila[i])
                                                                                     : fila[i] == separador));
        if (corta) {
            celdas.push_back(fila.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return celdas;
}

} // namespace

bool CeldaVacia(std::string_view celda)
{
    for (char c : celda)
        if (!EsEspacio(c) && c != '\n')
            return false;
    return true;
}

bool LeerNumero(std::string_view celda, bool comaDecimal, double& valor)
{
    // valor may be overwritten even when the result is false: "12abc" stores 12 before the
    // leftover text is noticed. Use it only after true.
    while (!celda.empty() && EsEspacio(celda.front()))
        celda.remove_prefix(1);
    while (!celda.empty() && EsEspacio(celda.back()))
        celda.remove_suffix(1);
    std::string numero(celda);
    if (comaDecimal) {
        // A point is refused, not taken as a thousands mark, so "1.234,5" is no number. "1,2,3"
        // becomes "1.2.3", where reading stops after 1.2 and the last check rejects it.
        if (numero.find('.') != std::string::npos)
            return false;
        for (char& c : numero)
            if (c == ',')
                c = '.';
    }
    std::size_t p = (!numero.empty() && (numero[0] == '+' || numero[0] == '-')) ? 1 : 0;
    // Ni "inf", ni "nan", ni hexadecimales: una cifra o un punto y una cifra.
    if (p == numero.size() ||
        !(EsDigito(numero[p]) || (numero[p] == '.' && p + 1 < numero.size() && EsDigito(numero[p + 1]))))
        return false;
    // from_chars does not accept a leading plus. The check above has already refused a second
    // sign, so "+-5" cannot slip through as -5.
    if (numero[0] == '+')
        numero.erase(0, 1);
    const char* fin = numero.data() + numero.size();
    const auto [resto, error] = std::from_chars(numero.data(), fin, valor, std::chars_format::general);
    return error == std::errc() && resto == fin && std::isfinite(valor);
}

FormatoTabla DetectarSeparador(std::string_view texto)
{
    const std::vector<std::string_view> filas = FilasMuestra(texto);
    FormatoTabla formato;
    formato.separador = ' ';
    std::size_t mejor = 0;
    // The order of this list and the strict comparison below settle ties. In ten rows like
    // "1,5;2,5" both ';' and ',' score 10, and ';' stays because it was tried first.
    for (char candidato : {'\t', ';', ','}) {
        const std::size_t lineas = LineasConstantes(filas, candidato);
        if (lineas > mejor) {
            mejor = lineas;
            formato.separador = candidato;
        }
    }
    if (formato.separador == ',')
        return formato;
    bool hayComa = false;
    bool hayPunto = false;
    double valor = 0;
    for (std::string_view fila : filas)
        for (std::string_view celda : Celdas(fila, formato.separador)) {
            // The search for the mark comes first because LeerNumero also accepts "12" in either
            // mode, and an integer says nothing about the decimal mark. One number with a point is
            // enough to rule out the decimal comma.
            if (celda.find(',') != std::string_view::npos && LeerNumero(celda, true, valor))
                hayComa = true;
            else if (celda.find('.') != std::string_view::npos && LeerNumero(celda, false, valor))
                hayPunto = true;
        }
    formato.comaDecimal = hayComa && !hayPunto;
    return formato;
}

bool EsCabecera(const std::vector<std::string>& primera, const std::vector<std::string>& segunda, bool comaDecimal)
{
    double valor = 0;
    if (segunda.empty())
        return std::none_of(primera.begin(), primera.end(),
                            [&](const std::string& celda) { return LeerNumero(celda, comaDecimal, valor); });
    // Only columns present in both rows are compared. With "id", "ancho" over "a1", "5.1" the
    // first column proves nothing and the second makes it a header. An empty title is skipped, as
    // it is not text.
    for (std::size_t j = 0; j < primera.size() && j < segunda.size(); ++j)
        if (!CeldaVacia(primera[j]) && !LeerNumero(primera[j], comaDecimal, valor) &&
            LeerNumero(segunda[j], comaDecimal, valor))
            return true;
    return false;
}

} // namespace redes

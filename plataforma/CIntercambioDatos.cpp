/*
 * Moves values between a dialog's controls and its variables, in the direction given by
 * m_bSaveAndValidate. Each DDX function first records a control id, so that when parsing or a
 * following DDV range check fails, a message is shown and Fail throws with that id. The throw ends
 * the exchange at the first bad field, by which time the fields handled earlier have already been
 * copied.
 */
#include "CIntercambioDatos.h"

#include "FormatoC.h"
#include "Interfaz.h"

#include <charconv>
#include <cmath>

namespace redes {

namespace {

bool EsBlanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string SinBlancos(const std::string& texto)
{
    std::size_t inicio = 0;
    std::size_t fin = texto.size();
    while (inicio < fin && EsBlanco(texto[inicio]))
        ++inicio;
    while (fin > inicio && EsBlanco(texto[fin - 1]))
        --fin;
    return texto.substr(inicio, fin - inicio);
}

// "%1" y "%2" del mensaje sustituidos por los límites.
std::string ConLimites(std::string mensaje, const std::string& minimo, const std::string& maximo)
{
    // Both markers must be present in the message: otherwise find returns npos and replace throws
    // std::out_of_range.
    mensaje.replace(mensaje.find("%1"), 2, minimo);
    mensaje.replace(mensaje.find("%2"), 2, maximo);
    return mensaje;
}

} // namespace

bool LeerEnteroSinSigno(const std::string& texto, std::uint32_t& valor)
{
    const std::string limpio = SinBlancos(texto);
    if (limpio.empty())
        return false;
    const char* inicio = limpio.data();
    const char* fin = inicio + limpio.size();
    // from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (*inicio == '+')
        ++inicio;
    if (inicio == fin || *inicio < '0' || *inicio > '9')
        return false;
    // from_chars stops at the first character that is not a digit, so comparing resto with fin
    // rejects "12a"; 4294967296 does not fit in 32 bits and is rejected through error.
    const auto [resto, error] = std::from_chars(inicio, fin, valor);
    return error == std::errc() && resto == fin;
}

bool LeerReal(const std::string& texto, double& valor)
{
    const std::string limpio = SinBlancos(texto);
    if (limpio.empty())
        return false;
    const char* inicio = limpio.data();
    const char* fin = inicio + limpio.size();
    if (*inicio == '+')
        ++inicio;
    // from_chars also parses "inf" and "nan", which isfinite turns away. Its decimal separator is
    // a point whatever the locale, so "1,5" stops at the comma and is rejected.
    const auto [resto, error] = std::from_chars(inicio, fin, valor, std::chars_format::general);
    return error == std::errc() && resto == fin && std::isfinite(valor);
}

std::string TextoReal(double valor)
{
    // Fifteen significant digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
    return FormatoC("%.15g", valor);
}

void DDX_Text(CIntercambioDatos& dx, int id, std::string& valor)
{
    dx.PrepararControl(id);
    if (dx.m_bSaveAndValidate)
        valor = dx.m_controles[id].texto;
    else
        dx.m_controles[id].texto = valor;
}

void DDX_Text(CIntercambioDatos& dx, int id, std::uint32_t& valor)
{
    dx.PrepararControl(id);
    if (!dx.m_bSaveAndValidate) {
        dx.m_controles[id].texto = std::to_string(valor);
        return;
    }
    if (!LeerEnteroSinSigno(dx.m_controles[id].texto, valor)) {
        MostrarMensaje("Introduzca un número entero positivo.");
        dx.Fail();
    }
}

void DDX_Text(CIntercambioDatos& dx, int id, double& valor)
{
    dx.PrepararControl(id);
    if (!dx.m_bSaveAndValidate) {
        dx.m_controles[id].texto = TextoReal(valor);
        return;
    }
    if (!LeerReal(dx.m_controles[id].texto, valor)) {
        MostrarMensaje("Introduzca un número.");
        dx.Fail();
    }
}

void DDX_Check(CIntercambioDatos& dx, int id, bool& valor)
{
    dx.PrepararControl(id);
    if (dx.m_bSaveAndValidate)
        valor = dx.m_controles[id].marca != 0;
    else
        dx.m_controles[id].marca = valor ? 1 : 0;
}

void DDX_Radio(CIntercambioDatos& dx, std::initializer_list<int> ids, int& valor)
{
    // The list must not be empty, because its first id is read here to stand for the whole group.
    dx.PrepararControl(*ids.begin());
    int indice = 0;
    if (dx.m_bSaveAndValidate) {
        valor = -1;
        for (int id : ids) {
            if (dx.m_controles[id].marca != 0) {
                valor = indice;
                break;
            }
            ++indice;
        }
        return;
    }
    // With three ids and valor 1 the marks become 0, 1, 0; with -1 no index matches and the whole
    // group is cleared.
    for (int id : ids)
        dx.m_controles[id].marca = indice++ == valor ? 1 : 0;
}

void DDV_MinMaxUInt(CIntercambioDatos& dx, std::uint32_t valor, std::uint32_t minimo, std::uint32_t maximo)
{
    if (!dx.m_bSaveAndValidate || (valor >= minimo && valor <= maximo))
        return;
    MostrarMensaje(ConLimites("Introduzca un número entero entre %1 y %2.", std::to_string(minimo),
                              std::to_string(maximo)));
    dx.Fail();
}

void DDV_MinMaxDouble(CIntercambioDatos& dx, double valor, double minimo, double maximo)
{
    if (!dx.m_bSaveAndValidate || (valor >= minimo && valor <= maximo))
        return;
    MostrarMensaje(ConLimites("Introduzca un número entre %1 y %2.", TextoReal(minimo), TextoReal(maximo)));
    dx.Fail();
}

} // namespace redes
